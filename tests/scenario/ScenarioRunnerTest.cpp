/*
 * Plays small scenarios against a real headless Engine and checks what the steps did, what the
 * events recorded and how the run ended. Most tests go through play(), which builds a
 * one-behaviour scene, parses the scenario, adds a ScenarioRunner and runs frames until the app
 * asks to quit. Dummy is the counterpart of the steps: it counts the controls it sees and offers
 * fields and operations for them to reach by path. The later tests run the whole GameApp for
 * reports, exit codes and chains of scenarios, where state on disk matters, so a save folder is
 * cleared where an old one could change the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../common/TestDirs.h"
#include "GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/SceneObject.h"
#include "platform/scenario/ScenarioRunner.h"

using namespace yk;
using nlohmann::json;

namespace {
// A small behaviour that reads the controls, draws random numbers and logs.
class Dummy : public Behaviour {
public:
    int health = 100;
    float speed = 0;
    int jumps = 0;
    // Counts fixed steps while the button is held, not presses, so it measures how long a hold
    // lasted.
    int holdSteps = 0;
    int punches = 0;
    float lastAxis = 0;
    void onFixedStep() override {
        // Asks for presses of this fixed step, so one press adds one jump however many steps the
        // run takes.
        if (virtualInput().buttonDownThisStep("Jump")) ++jumps;
        if (virtualInput().buttonHeld("Punch")) ++holdSteps;
        lastAxis = virtualInput().axis("Vertical");
    }
    void onUpdate() override {
        // The random number in the line makes the log depend on the seed. Two runs with different
        // draws would then log different text.
        if (input().keyDown(Key::Escape))
            Log::info("back " + std::to_string(random().range(0, 1000)));
    }
    void GotHit(int damage) { health -= damage; }
    void click() { ++punches; }
    // The names given here are the ones scenario paths use, as in "Ninja/Dummy.health". A member
    // that is not listed cannot be reached and makes the step fail with "has no member".
    static void reflect(FieldList<Dummy>& f) {
        f.field("health", &Dummy::health)
            .field("speed", &Dummy::speed)
            .field("jumps", &Dummy::jumps)
            .field("holdSteps", &Dummy::holdSteps)
            .field("punches", &Dummy::punches)
            .field("lastAxis", &Dummy::lastAxis)
            .operation("GotHit", &Dummy::GotHit)
            .operation("click", &Dummy::click);
    }
};

// Holds copies, because the engine and the runner are gone by the time play() returns.
struct RunResult {
    ScenarioRunner::Outcome outcome;
    std::string failure;
    std::vector<nlohmann::ordered_json> events;
};

// maxFrames bounds a scenario that never comes to an end. To choose the save folder a caller has
// to give it as well.
RunResult play(const json& scenarioDoc, int maxFrames = 2000,
               const std::string& saveDir = ::testing::TempDir() + "/scn") {
    Engine e({.headless = true, .saveDir = saveDir});
    e.events().setEnabled(true);
    // The type has to be registered before the scene is loaded, since the scene names "Dummy" as a
    // component to create.
    e.types().add<Dummy>("Dummy");
    e.types().addStatic("Shared", [](FieldList<StaticMembers>&) {});
    std::string error;
    // Hand and Foot are children 0 and 1 of Ninja, so "Ninja/1" and "Ninja/Foot" are the same
    // object. Ring has no components, which makes it a target for moves and a bad one for clicks.
    const json scene = {{"objects",
                         {{{"name", "Ninja"},
                           {"tag", "Player"},
                           {"components", {{{"type", "Dummy"}}}},
                           {"children", {{{"name", "Hand"}}, {{"name", "Foot"}}}}},
                          {{"name", "Ring"}, {"position", {3, 0, 4}}}}}};
    // These checks do not stop the function, because it returns a value and a fatal assertion
    // could not leave it.
    EXPECT_TRUE(e.scenes().loadFromJson("Yard", scene, error)) << error;
    Scenario s;
    EXPECT_TRUE(Scenario::parse(scenarioDoc, s, error)) << error;
    // Log lines go into the same event list as the scenario's own, in order. The listener holds a
    // reference to the engine, so it must be removed before the engine is destroyed at the end of
    // this function.
    const int id = Log::addListener([&e](Log::Level, std::string_view line) {
        e.events().record("log", {{"line", line}});
    });
    auto& runner = e.addModule(std::make_unique<ScenarioRunner>(e, s));
    // Uses the scenario's own frame time, so the times in its steps mean the same here as in a
    // game run.
    for (int i = 0; i < maxFrames && !e.app().quitRequested(); ++i) e.runFrame(s.frameTime);
    Log::removeListener(id);
    return {runner.outcome(), runner.failure(), e.events().events()};
}
}  // namespace

TEST(ScenarioSteps, ControlsActForTheirDurations) {
    // The hold lasts 0.5 s, which is 25 steps of 0.02 s. The axis is set from 0.2 s to 1.2 s, so
    // it reads 0.75 at 0.5 s and is back to 0 at 1.5 s.
    const auto r = play(json::parse(R"({ "frameTime": 0.02, "steps": [
        { "at": 0.1, "press": "Jump" },
        { "at": 0.2, "hold": "Punch", "for": 0.5 },
        { "at": 0.2, "axis": "Vertical", "value": 0.75, "for": 1.0 },
        { "at": 0.5, "expect": { "Ninja/Dummy.lastAxis": 0.75, "Ninja/Dummy.jumps": 1 } },
        { "at": 1.5, "expect": { "Ninja/Dummy.lastAxis": 0, "Ninja/Dummy.holdSteps": 25 } },
        { "at": 1.6, "quit": true } ] })"));
    EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Finished) << r.failure;
}

// Foot moves with Ninja: (1, 2, 3) at the origin, then Ninja goes to the ring at (3, 0, 4).
TEST(ScenarioSteps, SetCallMoveAndPaths) {
    // "#Player" finds Ninja by its tag and "@Dummy" by its component, so both calls hit the same
    // object: 100 - 25 - 5 = 70. Moving Ninja to "@Dummy" is a move onto itself and leaves it at
    // the origin. There is no quit step; the run finishes after the last one.
    const auto r = play(json::parse(R"({ "steps": [
        { "at": 0, "set": "Ninja/Dummy.speed", "value": 2.5 },
        { "at": 0, "call": "#Player/Dummy.GotHit", "args": [25] },
        { "at": 0, "call": "@Dummy.GotHit", "args": [5] },
        { "at": 0, "move": "Ninja", "to": "@Dummy" },
        { "at": 0, "move": "Ninja/1", "to": [1, 2, 3] },
        { "at": 0, "click": "Ninja" },
        { "at": 0.1, "move": "Ninja", "to": "Ring" },
        { "at": 0.2, "expect": { "Ninja/Dummy.speed": 2.5, "Ninja/Dummy.health": 70,
                                  "Ninja/transform.position": [3, 0, 4],
                                  "Ninja/Foot/transform.position": [4, 2, 7],
                                  "Ninja/Dummy.punches": 1, "Time.timeScale": 1 } },
        { "at": 0.3, "set": "Ninja/1/active", "value": false },
        { "at": 0.3, "expect": { "Ninja/Foot/active": false } } ] })"));
    EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Finished) << r.failure;
}

// What a scenario saves is in the store a later launch reads; an unsaved change is not.
TEST(ScenarioSteps, ScenariosSetAndSaveThePreferences) {
    const std::string dir = ::testing::TempDir() + "/scn-prefs";
    // A store left by an earlier run might already hold the 6, and the test would pass without
    // saving anything.
    std::filesystem::remove_all(dir);
    const auto r = play(json::parse(R"({ "steps": [
        { "at": 0, "call": "Preferences.setInt", "args": ["unlockedLevel_ep", 6] },
        { "at": 0, "call": "Preferences.save" },
        { "at": 0.1, "call": "Preferences.setInt", "args": ["unlockedLevel_ep", 7] },
        { "at": 0.2, "quit": true } ] })"),
                        2000, dir);
    EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Finished) << r.failure;
    // Opens the file afresh, as a later launch would, after the engine has been destroyed. Reading
    // 6 shows that shutting down did not write the 7 either; -1 would mean the key was never
    // stored.
    EXPECT_EQ(Preferences(dir + "/preferences.json").getInt("unlockedLevel_ep", -1), 6);
}

TEST(ScenarioSteps, FailuresNameTheStepAndWhy) {
    struct Case {
        const char* steps;
        const char* why;
    };
    const Case cases[] = {
        {R"([{ "at": 0, "expect": { "Ninja/Dummy.health": 99 } }])",
         "expected Ninja/Dummy.health = 99, got 100"},
        {R"([{ "at": 0, "set": "Ghost/Dummy.health", "value": 1 }])", "no object \"Ghost\""},
        {R"([{ "at": 0, "call": "Ninja/Dummy.Fly" }])", "Dummy has no member \"Fly\""},
        {R"([{ "at": 0, "click": "Ring" }])", "\"Ring\" is not a button"},
        {R"([{ "at": 0, "key": "Hyper" }])", "no key named \"Hyper\""},
        {R"([{ "at": 0.5, "set": "Ninja/Dummy.health", "value": "x" }])",
         "expected a whole number"},
    };
    // Each scenario has a single step, so the message must name step 0 along with the reason. The
    // closing "end" event has to be there after a failure too, since it is what a report finishes
    // with.
    for (const Case& c : cases) {
        const auto r = play(json::parse(std::string("{\"steps\": ") + c.steps + "}"));
        EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Failed) << c.steps;
        EXPECT_NE(r.failure.find(c.why), std::string::npos) << r.failure;
        EXPECT_NE(r.failure.find("scenario step 0"), std::string::npos) << r.failure;
        EXPECT_EQ(r.events.back()["kind"], "end");
    }
    const auto r =
        play(json::parse(R"({"steps": [{ "at": 0, "expect": { "Ninja/Dummy.health": 99 } }]})"));
    // Without this flag a run that recorded no "expect" event at all would pass, as the checks in
    // the loop would never run.
    bool sawExpect = false;
    for (auto& e : r.events)
        if (e["kind"] == "expect") {
            sawExpect = true;
            EXPECT_EQ(e["ok"], false);
            EXPECT_EQ(e["path"], "Ninja/Dummy.health");
            EXPECT_EQ(e["expected"], 99);
            EXPECT_EQ(e["actual"], 100);
        }
    EXPECT_TRUE(sawExpect);
}

TEST(ScenarioSteps, MalformedScenariosAreRejected) {
    // In order: a step with no time, a step with no action, a step with two actions, a frame time
    // of zero, a touch given one number, and a preference given as text.
    for (const char* text : {R"({"steps": [{"press": "Jump"}]})", R"({"steps": [{"at": 1}]})",
                             R"({"steps": [{"at": 1, "press": "Jump", "quit": true}]})",
                             R"({"frameTime": 0})", R"({"steps": [{"at": 1, "touch": [1]}]})",
                             R"({"start": {"prefs": {"unlockedLevel_ep": "3"}}})"}) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(Scenario::parse(json::parse(text), s, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScenarioSteps, KeysLastOneFrameAndStepsAtOneTimeRunInFileOrder) {
    // Four steps share the time 0.5. The two dumps stand on either side of the hit, so they read
    // 100 and 99 only if the steps keep the order of the file.
    const auto r = play(json::parse(R"({ "seed": 3, "steps": [
        { "at": 0.5, "key": "Escape" },
        { "at": 0.5, "dump": ["Ninja/Dummy.health"] },
        { "at": 0.5, "call": "Ninja/Dummy.GotHit", "args": [1] },
        { "at": 0.5, "dump": ["Ninja/Dummy.health"] },
        { "at": 1.0, "quit": true } ] })"));
    ASSERT_EQ(r.outcome, ScenarioRunner::Outcome::Finished) << r.failure;
    std::vector<int> healths;
    int backs = 0;
    for (auto& e : r.events) {
        if (e["kind"] == "dump") healths.push_back(e["values"]["Ninja/Dummy.health"]);
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with "back". Two such lines would mean that Escape was seen as pressed in more than one
        // frame.
        if (e["kind"] == "log" && e["line"].get<std::string>().rfind("back", 0) == 0) ++backs;
    }
    EXPECT_EQ(healths, (std::vector<int>{100, 99}));
    EXPECT_EQ(backs, 1);
}

TEST(Reports, TheSameSeedAndScenarioGiveTheSameReportByteForByte) {
    namespace fs = std::filesystem;
    // A folder of this run's own: the temporary folder is shared with other test runs.
    const std::string dir = testrun::freshTestDir("report-det").string();
    fs::create_directories(dir);
    const std::string scenario = dir + "/s.json";
    std::ofstream(scenario) << R"({ "seed": 7, "start": { "prefs": { "unlockedLevel_ep": 3 } },
        "steps": [ { "at": 0.2, "key": "Escape" }, { "at": 0.5, "dump": ["Time.timeScale"] },
                   { "at": 1.0, "quit": true } ] })";
    auto runOnce = [&](const std::string& report) {
        // Both runs must start from an empty store, or the second would begin with the preferences
        // the first one saved.
        fs::remove_all(dir + "/save");
        game::AppOptions o;
        o.headless = true;
        o.scenarioFile = scenario;
        o.reportFile = report;
        o.saveDir = dir + "/save";
        o.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
        return game::GameApp(o).run();
    };
    ASSERT_EQ(runOnce(dir + "/a.json"), 0);
    ASSERT_EQ(runOnce(dir + "/b.json"), 0);
    std::ifstream a(dir + "/a.json"), b(dir + "/b.json");
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string ta((std::istreambuf_iterator<char>(a)), {}),
        tb((std::istreambuf_iterator<char>(b)), {});
    EXPECT_FALSE(ta.empty());
    EXPECT_EQ(ta, tb);
    const json doc = json::parse(ta);
    EXPECT_EQ(doc["seed"], 7);
    EXPECT_EQ(doc["events"].back()["kind"], "end");
    EXPECT_EQ(doc["events"].back()["reason"], "quit");
    // The preset preference was saved before the first scene.
    std::ifstream prefs(dir + "/save/preferences.json");
    EXPECT_EQ(json::parse(prefs)["unlockedLevel_ep"], 3);
}

// A scenario file that does not exist and a scene nobody knows are both reported by exit code 2.
// The last part checks that a level out of range is already refused when the options are read,
// with the option named in the message.
TEST(Reports, BadOptionsAndScenariosExitWithTwo) {
    game::AppOptions o;
    o.headless = true;
    o.scenarioFile = "/nonexistent/scenario.json";
    o.saveDir = ::testing::TempDir() + "/bad-opts";
    EXPECT_EQ(game::GameApp(o).run(), 2);
    game::AppOptions p;
    p.headless = true;
    p.scene = "NoSuchScene";
    p.saveDir = o.saveDir;
    p.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    EXPECT_EQ(game::GameApp(p).run(), 2);
    // parse() takes char**, so the arguments are writable arrays and not string literals.
    char prog[] = "yamikage", bad[] = "--level", val[] = "12";
    char* argv[] = {prog, bad, val};
    game::AppOptions q;
    std::string error;
    EXPECT_FALSE(game::AppOptions::parse(3, argv, q, error));
    EXPECT_NE(error.find("--level"), std::string::npos);
}

// A scenario started when one ends plays on its own clock, from the frame after; a failure
// reaches the handler too, and the run quits once the handler starts nothing more.
TEST(ScenarioChain, TheNextScenarioCountsItsTimeFromItsStart) {
    Engine e({.headless = true, .saveDir = ::testing::TempDir() + "/scn-chain"});
    e.events().setEnabled(true);
    e.types().add<Dummy>("Dummy");
    std::string error;
    ASSERT_TRUE(e.scenes().loadFromJson(
        "Yard", {{"objects", {{{"name", "Ninja"}, {"components", {{{"type", "Dummy"}}}}}}}},
        error));
    auto scenario = [](const char* text) {
        Scenario s;
        std::string why;
        EXPECT_TRUE(Scenario::parse(json::parse(text), s, why)) << why;
        return s;
    };
    // The hold would last until 5.3 s, but the scenario quits at 0.5 s. That leaves it running at
    // the end, so the test can see whether the end lets go of it.
    auto& runner =
        e.addModule(std::make_unique<ScenarioRunner>(e, scenario(R"({ "frameTime": 0.1, "steps": [
            { "at": 0.3, "hold": "Punch", "for": 5 }, { "at": 0.5, "quit": true } ] })")));
    std::vector<ScenarioRunner::Outcome> ends;
    std::vector<double> endTimes;
    runner.setEndHandler([&](ScenarioRunner::Outcome outcome) {
        ends.push_back(outcome);
        endTimes.push_back(e.time().unscaledTime());
        // Only the first end starts another scenario. At the second end the handler starts
        // nothing, and that is what lets the app quit.
        if (ends.size() == 1)
            runner.start(scenario(R"({ "steps": [
                { "at": 0.4, "dump": ["Ninja/Dummy.health"] },
                { "at": 0.4, "expect": { "Ninja/Dummy.health": 1 } } ] })"));
    });
    // The limit of 100 frames, 10 s, ends the loop even if the chain never does.
    for (int i = 0; i < 100 && !e.app().quitRequested(); ++i) e.runFrame(0.1);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], ScenarioRunner::Outcome::Finished);
    EXPECT_EQ(ends[1], ScenarioRunner::Outcome::Failed);
    EXPECT_TRUE(e.app().quitRequested());
    // The hold of the first scenario ended with it.
    EXPECT_FALSE(e.virtualInput().buttonHeld("Punch"));
    double dumpAt = -1;
    for (auto& ev : e.events().events())
        if (ev["kind"] == "dump") dumpAt = ev["t"].get<double>();
    // If the first scenario ended at 0.5 s, the second one's clock starts a frame later at 0.6 s,
    // and its step at 0.4 runs at 1.0 s. That is 0.5 s after the end.
    EXPECT_NEAR(dumpAt - endTimes[0], 0.4 + 0.1, 1e-3);  // 0.4 s after the frame it began in
}

// A chained game run: each scenario from its own start, the shared state as at launch.
TEST(ScenarioChain, AGameRunPlaysScenariosOneAfterAnother) {
    namespace fs = std::filesystem;
    const std::string dir = ::testing::TempDir() + "/game-chain";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Leaves two traces in shared state, level 4 and the dungeon flag. The second scenario expects
    // 0 and false, so it fails if the game does not reset them between scenarios.
    std::ofstream(dir + "/first.json") << R"({ "start": { "scene": "Loading", "level": 4 },
        "steps": [ { "at": 0.1, "set": "GameConstants.isDungeonModeActivated", "value": true },
                   { "at": 0.2, "quit": true } ] })";
    game::AppOptions o;
    o.headless = true;
    o.scenarioFile = dir + "/first.json";
    o.saveDir = dir + "/save";
    o.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    game::GameApp app(o);
    std::vector<std::string> ends;
    // Called at the end of each scenario. Returning true plays what was put into `next`; returning
    // false ends the run.
    app.setScenarioChain(
        [&](ScenarioRunner::Outcome outcome, const std::string& failure, Scenario& next) {
            // Keeps the failure text in place of a plain word, so the comparison at the end prints
            // the reason when a scenario fails.
            ends.push_back(outcome == ScenarioRunner::Outcome::Finished ? "finished" : failure);
            if (ends.size() > 1) return false;
            std::string error;
            // Returns the result of the parse, so a mistake in this text would end the chain early
            // and leave only one entry in `ends`.
            return Scenario::parse(json::parse(R"({ "start": { "scene": "Loading",
            "prefs": { "RateUS": 1 } }, "steps": [ { "at": 0.1, "expect": {
                "GameConstants.isDungeonModeActivated": false, "GameConstants.currentLevel": 0 } },
            { "at": 0.2, "quit": true } ] })"),
                                   next, error);
        });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(ends, (std::vector<std::string>{"finished", "finished"}));
    std::ifstream prefs(dir + "/save/preferences.json");
    // The preference comes from the second scenario's start, so this shows that a chained
    // scenario's preset preferences are written to the save folder as well.
    EXPECT_EQ(json::parse(prefs)["RateUS"], 1);
}
