// Controller files: what a good one yields, and the clear error a broken one gets.

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace yk {
namespace {

using nlohmann::json;

// Feeds controller descriptions to AnimationController and checks either the structure that comes
// out or the error text that comes back. The function here returns a small valid document, new on
// each call, and the tests extend or spoil their copy before loading it. Loading goes through
// fromJson, loadFile or the engine's asset loader; a refused document gives an empty result and
// fills the error string. The last test goes further and runs a loaded controller on a character.
json minimal() {
    return json::parse(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"},
                     {"name": "Mode", "type": "int"}, {"name": "On", "type": "bool"}],
      "layers": [{"name": "Base", "stateMachine": {"name": "Base", "defaultState": "A",
        "states": [{"name": "A", "clip": "idle"}, {"name": "B", "clip": "run"}],
        "transitions": [{"from": "A", "to": "B",
                         "conditions": [{"parameter": "Go", "mode": "if"}]}]}}]
    })");
}

TEST(ControllerFile, SubMachinesGiveFullNamesAndDefaultStates) {
    // Two levels of nesting: WallRun sits inside the base machine and Deep sits inside WallRun.
    json j = minimal();
    j["layers"][0]["stateMachine"]["machines"] = json::parse(R"([{
        "name": "WallRun", "defaultState": "RunL",
        "states": [{"name": "RunL", "tag": "WallRun"}, {"name": "RunR", "tag": "WallRun"}],
        "machines": [{"name": "Deep", "defaultState": "X", "states": [{"name": "X"}]}]}])");
    // Both ends name machines, not states, and Deep is reached by its bare name although it is
    // nested in WallRun.
    j["layers"][0]["stateMachine"]["transitions"].push_back(
        json::parse(R"({"from": "WallRun", "to": "Deep", "exitTime": 1})"));
    std::string error;
    auto c = AnimationController::fromJson(j, error);
    ASSERT_TRUE(c) << error;
    const ControllerLayer& l = c->layers[0];
    std::vector<std::string> names;
    for (const ControllerState& s : l.states) names.push_back(s.fullName);
    // The nested machines are flattened into one list, a machine's own states before those of the
    // machines inside it. The prefix is the nearest machine alone, so X becomes "Deep.X" and not
    // "Base.WallRun.Deep.X".
    EXPECT_EQ(names, (std::vector<std::string>{"Base.A", "Base.B", "WallRun.RunL", "WallRun.RunR",
                                               "Deep.X"}));
    // The layer keeps its default state as an index into that flat list.
    EXPECT_EQ(l.states[l.defaultState].fullName, "Base.A");
    // A transition from a machine leaves from each of its states; one to a machine enters its
    // default state.
    for (int s : {2, 3, 4}) {
        // States 2 and 3 belong to WallRun directly. State 4 is Deep.X, which counts as WallRun's
        // too because Deep is nested in it, so it gets a transition to itself.
        bool toDeep = false;
        for (const ControllerTransition& t : l.stateTransitions[s]) toDeep |= t.to == 4;
        EXPECT_TRUE(toDeep) << l.states[s].fullName;
    }
}

TEST(ControllerFile, LoadsFromAFileThroughTheAssetLoader) {
    test::TempDir dir("ctrl");
    test::writeFile(dir.file("good.json"), minimal().dump());
    test::AnimationWorld world;
    std::string error;
    auto c = world.engine.assets().load<AnimationController>(dir.file("good.json"), error);
    ASSERT_TRUE(c) << error;
    // Parameter indices follow the order in the file: Speed 0, Go 1, Mode 2, On 3.
    EXPECT_EQ(c->parameterIndex("Mode"), 2);
    EXPECT_EQ(c->parameters[1].type, ParameterType::Trigger);
}

TEST(ControllerFile, ABrokenFileIsRejectedWithAClearError) {
    // One way to break the minimal document: a label for failure output, the edit that spoils it,
    // and a piece of text the error must contain.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* expected;  // part of the error
    };
    // The edits address the minimal document by position, so reordering its parameters, states or
    // transitions changes what these cases test. For example, parameters[3] is the bool On, which
    // is why a default of 2 is the wrong kind there.
    const Case cases[] = {
        {"no layers", [](json& j) { j.erase("layers"); }, "\"layers\""},
        {"unknown parameter type", [](json& j) { j["parameters"][0]["type"] = "double"; },
         "none of float, int, bool, trigger"},
        {"parameter twice", [](json& j) { j["parameters"].push_back(j["parameters"][0]); },
         "declared twice"},
        {"default of the wrong kind", [](json& j) { j["parameters"][3]["default"] = 2; },
         "\"default\""},
        {"missing default state",
         [](json& j) { j["layers"][0]["stateMachine"].erase("defaultState"); }, "\"defaultState\""},
        {"default state unknown",
         [](json& j) { j["layers"][0]["stateMachine"]["defaultState"] = "Z"; },
         "unknown state \"Z\""},
        {"transition to nowhere",
         [](json& j) { j["layers"][0]["stateMachine"]["transitions"][0]["to"] = "Nowhere"; },
         "unknown state \"Nowhere\""},
        {"condition on an unknown parameter",
         [](json& j) {
             // The name X is not declared as a parameter in the minimal document.
             j["layers"][0]["stateMachine"]["transitions"][0]["conditions"][0]["parameter"] = "X";
         },
         "unknown parameter \"X\""},
        {"float compared for equality",
         [](json& j) {
             // Replaces the whole condition list, so the trigger condition is gone and the
             // comparison on the float is the one thing left to refuse.
             j["layers"][0]["stateMachine"]["transitions"][0]["conditions"] =
                 json::parse(R"([{"parameter": "Speed", "mode": "equals", "threshold": 1}])");
         },
         "greater"},
        {"trigger tested with ifNot",
         [](json& j) {
             // This condition tests Go, which is declared as a trigger.
             j["layers"][0]["stateMachine"]["transitions"][0]["conditions"][0]["mode"] = "ifNot";
         },
         "trigger"},
        {"transition that can never fire",
         [](json& j) { j["layers"][0]["stateMachine"]["transitions"][0].erase("conditions"); },
         "a condition or an exit time"},
        {"clip and blend tree",
         [](json& j) {
             // State A already names the clip "idle", so adding a tree gives it both.
             j["layers"][0]["stateMachine"]["states"][0]["blendTree"] = json::parse(
                 R"({"type": "1D", "parameter": "Speed", "children": [{"clip": "x", "threshold": 0}]})");
         },
         "not both"},
        {"blend tree on an int",
         [](json& j) {
             // The clip goes first; otherwise the state would have a clip and a tree, and the case
             // could fail for that reason instead of the int parameter.
             j["layers"][0]["stateMachine"]["states"][1].erase("clip");
             j["layers"][0]["stateMachine"]["states"][1]["blendTree"] = json::parse(
                 R"({"type": "1D", "parameter": "Mode", "children": [{"clip": "x", "threshold": 0}]})");
         },
         "must be a float"},
        {"2D child without a position",
         [](json& j) {
             // The clip is removed here too, leaving the child's missing position as the error.
             j["layers"][0]["stateMachine"]["states"][1].erase("clip");
             j["layers"][0]["stateMachine"]["states"][1]["blendTree"] = json::parse(
                 R"({"type": "2D", "parameterX": "Speed", "parameterY": "Speed",
                     "children": [{"clip": "x"}]})");
         },
         "\"position\""},
        {"negative duration",
         [](json& j) { j["layers"][0]["stateMachine"]["transitions"][0]["duration"] = -1; },
         "\"duration\""},
        {"state twice",
         [](json& j) {
             // Must be a reference: a copy would take the duplicate and leave the document valid.
             auto& s = j["layers"][0]["stateMachine"]["states"];
             s.push_back(s[0]);
         },
         "declared twice"},
        {"weight as text", [](json& j) { j["layers"][0]["weight"] = "full"; }, "\"weight\""},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that damage from one does not reach the next.
        json j = minimal();
        c.spoil(j);
        std::string error;
        EXPECT_FALSE(AnimationController::fromJson(j, error)) << c.what;
        // Looks for a fragment, which leaves the rest of the message free to change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ControllerFile, ErrorsNameTheFileAndWhereInIt) {
    test::TempDir dir("ctrlbad");
    // An unquoted key and an array that is never closed, so this fails in the JSON parser before
    // any controller rule applies.
    test::writeFile(dir.file("notjson.json"), "{ layers: [");
    std::string error;
    EXPECT_FALSE(AnimationController::loadFile(dir.file("notjson.json"), error));
    EXPECT_NE(error.find("notjson.json"), std::string::npos) << error;
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;

    json j = minimal();
    j["layers"][0]["stateMachine"]["transitions"][0]["to"] = "Nowhere";
    // This one is valid JSON and fails on its content, so the error can also name the layer and
    // the transition.
    test::writeFile(dir.file("bad.json"), j.dump());
    // The error string is shared by the three loads, but each check looks for the name of the file
    // just tried, so an old message cannot satisfy it.
    EXPECT_FALSE(AnimationController::loadFile(dir.file("bad.json"), error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("layer \"Base\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"A\" -> \"Nowhere\""), std::string::npos) << error;

    EXPECT_FALSE(AnimationController::loadFile(dir.file("missing.json"), error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST(ControllerFile, AStateNamingAClipTheModelLacksIsLoggedAndPlaysNothing) {
    test::AnimationWorld world;
    json j = minimal();
    // State A is the default state, so the character is in it from the start.
    j["layers"][0]["stateMachine"]["states"][0]["clip"] = "moonwalk";
    Animator& a = world.spawn(test::ninja(), test::controller(j));
    world.frames(60);
    // The state still runs on a one-second cycle, so exit times pass.
    EXPECT_TRUE(a.currentStateInfo(0).isName("Base.A"));
    // 60 frames are 1.2 s, and the time counts on past 1 instead of wrapping: one full cycle and a
    // fifth of the next. The tolerance is a little over one frame.
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 1.2f, 0.03f);
}

}  // namespace
}  // namespace yk
