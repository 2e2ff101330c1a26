/*
 * Checks the path from JSON text to live objects. Each test writes scene or template files into a
 * temporary data directory, loads them through the engine and inspects the resulting objects and
 * the fields of the Guard component. Guard and Mood are registered in SetUp, because the loader
 * finds component types and enum values by name. Further tests cover copying a template, calling
 * an operation by name, the messages for bad files, and replacing one scene with another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using namespace yk;

namespace {
// SetUp registers the names in the same order as these enumerators, so the two lists must change
// together.
enum class Mood { Calm, Angry };

// A struct nested inside a component, with its own reflect, so it is written in JSON as an object.
// It holds a reference too, which shows that references are resolved below the top level of a
// component.
struct Loadout {
    int arrows = 5;
    Ref<SceneObject> bow;
    static void reflect(FieldList<Loadout>& f) {
        f.field("arrows", &Loadout::arrows).field("bow", &Loadout::bow);
    }
};

// Carries one field for each kind the loader has to handle: numbers, a flag, text, a vector, an
// enum, references to objects and components, a list, a nested struct and a wait. The defaults
// differ from the values used in the files, so a field that was not loaded shows up.
class Guard : public Behaviour {
public:
    int health = 100;
    float speed = 1.5f;
    bool armed = false;
    std::string title = "guard";
    Vec3 home{0};
    Mood mood = Mood::Calm;
    Ref<SceneObject> weapon;  // inside the template: remapped on copy
    Ref<SceneObject> target;  // outside: kept
    // A file still names an object here; the reference resolves to the Guard component on that
    // object.
    Ref<Guard> buddy;
    std::vector<Ref<SceneObject>> waypoints;
    Loadout loadout;
    WaitSeconds pause{1.2f};
    int hits = 0;
    // Returns the running total, so a caller sees both the result and whether the call took place.
    int hit(int damage) { return hits += damage; }
    // The strings are the keys used in scene files and in error messages. A key that is not listed
    // here is reported as an unknown field, so renaming one breaks the files that use it.
    static void reflect(FieldList<Guard>& f) {
        f.field("health", &Guard::health)
            .field("speed", &Guard::speed)
            .field("armed", &Guard::armed)
            .field("title", &Guard::title)
            .field("home", &Guard::home)
            .field("mood", &Guard::mood)
            .field("weapon", &Guard::weapon)
            .field("target", &Guard::target)
            .field("buddy", &Guard::buddy)
            .field("waypoints", &Guard::waypoints)
            .field("loadout", &Guard::loadout)
            .field("pause", &Guard::pause)
            .operation("hit", &Guard::hit);
    }
};

struct SceneFiles : ::testing::Test {
    std::string dir = ::testing::TempDir() + "/scenefiles";
    // Takes its paths from dir, which therefore has to be declared first.
    Engine engine{{.headless = true, .dataDir = dir, .saveDir = dir + "/save"}};
    void SetUp() override {
        std::filesystem::create_directories(dir + "/scenes");
        std::filesystem::create_directories(dir + "/templates");
        engine.types().add<Guard>("Guard");
        engine.types().addEnum<Mood>("Mood", {"Calm", "Angry"});
    }
    // The folder in rel must already exist, since opening a file for writing does not create it;
    // SetUp makes scenes and templates.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir + "/" + rel) << text;
    }
    // Overwrites the same Bad.json on each call and returns the loader's message. The expectation
    // is not fatal, so a text that loads by mistake still returns, with whatever the message
    // holds.
    std::string loadError(const std::string& sceneText) {
        write("scenes/Bad.json", sceneText);
        std::string error;
        EXPECT_FALSE(engine.scenes().loadNow("Bad", error));
        return error;
    }
};

// References are paths that begin with the root object's own name, so Guard/Hand/Sword is the
// grandchild and plain Guard is the root itself.
const char* kGuardTemplate = R"({ "object": {
  "name": "Guard", "tag": "Enemy", "layer": 3,
  "components": [ { "type": "Guard", "health": 80, "weapon": {"ref": "Guard/Hand/Sword"},
                    "buddy": {"ref": "Guard"}, "waypoints": [{"ref": "Guard/Hand"}] } ],
  "children": [ { "name": "Hand", "position": [0.3, 1, 0],
                  "children": [ { "name": "Sword" } ] } ] } })";
}  // namespace

TEST_F(SceneFiles, EveryFieldKindLoadsFromAScene) {
    write("templates/Guard.json", kGuardTemplate);
    // The keys under set join a component type and a field with a dot and replace the template's
    // values. The instance is renamed G1, so its reference to its own hand is written G1/Hand,
    // while the references inside the template keep the name Guard.
    write("scenes/Yard.json", R"({ "objects": [
      { "name": "Ninja", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0] },
      { "template": "templates/Guard.json", "name": "G1", "position": [5, 0, 0],
        "set": { "Guard.mood": "Angry", "Guard.target": {"ref": "Ninja"}, "Guard.title": "captain",
                 "Guard.home": [1, 0, 1], "Guard.speed": 3, "Guard.armed": true,
                 "Guard.loadout": {"arrows": 9, "bow": {"ref": "G1/Hand"}}, "Guard.pause": 0.5 } } ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("Yard", error)) << error;
    SceneObject* g = engine.find("G1");
    ASSERT_NE(g, nullptr);
    Guard* guard = g->getComponent<Guard>();
    // Not listed under set, so this is the template's 80 and neither the class default of 100 nor
    // an override.
    EXPECT_EQ(guard->health, 80);
    EXPECT_EQ(guard->mood, Mood::Angry);
    EXPECT_EQ(guard->title, "captain");
    EXPECT_FLOAT_EQ(guard->speed, 3);
    EXPECT_TRUE(guard->armed);
    EXPECT_EQ(guard->home, Vec3(1, 0, 1));
    // A bare number in the file fills the seconds of the wait.
    EXPECT_FLOAT_EQ(guard->pause.seconds, 0.5f);
    EXPECT_EQ(guard->loadout.arrows, 9);
    // Must be the hand of this instance, which is found again here through its transform.
    EXPECT_EQ(guard->loadout.bow.get(), &g->transform().find("Hand")->sceneObject());
    EXPECT_EQ(guard->target.get(), engine.find("Ninja"));
    // Tag and layer come from the template, as the scene entry names neither.
    EXPECT_EQ(g->tag(), "Enemy");
    EXPECT_EQ(g->layer(), 3);
    const Vec3 f = engine.find("Ninja")->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);  // yaw 90 faces +X
}

TEST_F(SceneFiles, InstantiatedCopiesPointAtTheirOwnParts) {
    write("templates/Guard.json", kGuardTemplate);
    write("scenes/Empty.json", R"({ "objects": [ { "name": "Ninja" } ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("Empty", error)) << error;
    SceneObject* proto = engine.scenes().loader().loadTemplate("templates/Guard.json", error);
    ASSERT_NE(proto, nullptr) << error;
    // Points the prototype at an object outside itself, to contrast with weapon, buddy and
    // waypoints, which lie inside.
    proto->getComponent<Guard>()->target = engine.find("Ninja");

    SceneObject* a = engine.instantiate(*proto, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
    SceneObject* b = engine.instantiate(*proto, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
    Guard* ga = a->getComponent<Guard>();
    Guard* gb = b->getComponent<Guard>();
    // Each copy must own the sword it points at. If the references were copied as they are, both
    // guards would share the prototype's sword.
    EXPECT_EQ(ga->weapon.get(), &a->transform().find("Hand/Sword")->sceneObject());
    EXPECT_EQ(gb->weapon.get(), &b->transform().find("Hand/Sword")->sceneObject());
    EXPECT_EQ(ga->buddy.get(), ga);  // a component reference into the copy
    ASSERT_EQ(ga->waypoints.size(), 1u);
    EXPECT_EQ(ga->waypoints[0].get(), &a->transform().find("Hand")->sceneObject());
    EXPECT_EQ(ga->target.get(), engine.find("Ninja"));  // outside the template: kept
    EXPECT_EQ(ga->health, 80);
    // The copy stands at x = 1 and its hand is offset by 0.3, so the child followed the new root
    // position.
    EXPECT_NEAR(a->transform().find("Hand")->position().x, 1.3f, 1e-5);
    // The prototype itself is never woken and never found.
    EXPECT_FALSE(proto->activeInHierarchy());
    std::vector<SceneObject*> enemies;
    engine.findAllWithTag("Enemy", enemies);
    // Two, not three: the prototype has the same tag but is left out of the search.
    EXPECT_EQ(enemies.size(), 2u);
}

TEST_F(SceneFiles, ADestroyedTargetReadsAsEmpty) {
    write("scenes/Pair.json", R"({ "objects": [ { "name": "A" },
      { "name": "B", "components": [ { "type": "Guard", "target": {"ref": "A"} } ] } ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("Pair", error)) << error;
    Guard* g = engine.find("B")->getComponent<Guard>();
    // Proves that the reference was filled before the destruction; otherwise the empty result at
    // the end would mean nothing.
    ASSERT_TRUE(g->target);
    engine.destroy(*engine.find("A"));
    // One frame passes between the request to destroy and the check.
    engine.runFrame(0.016);
    EXPECT_FALSE(g->target);
}

TEST_F(SceneFiles, BadFilesAreRejectedWithTheFileTheLocationAndTheFault) {
    // The expected text is a fragment of the message, so the wording around it is free to change.
    struct Case {
        const char* text;
        const char* expected;
    };
    // Grouped by where the load fails: the JSON text itself, then types, fields, values and
    // references, then the template file and the root. Where a location is given, it is the path
    // of keys and array indexes down to the fault, so /objects/0/components/0/type is the type of
    // the first component of the first object.
    const Case cases[] = {
        {R"({ "objects": [ { "name": "A", } ] })", "parse error"},
        {R"({ "objects": [ { "name": "A", "position": [1e999, 0, 0] } ] })", "number overflow"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Ghost" } ] } ] })",
         "/objects/0/components/0/type: unknown component type \"Ghost\""},
        {R"({ "objects": [ { "components": [ { "type": "Guard", "helth": 1 } ] } ] })",
         "/objects/0/components/0/helth: unknown field \"helth\" of Guard"},
        {R"({ "objects": [ { "components": [ { "type": "Guard", "health": "lots" } ] } ] })",
         "/objects/0/components/0/health: Guard.health: expected a whole number"},
        {R"({ "objects": [ { "components": [ { "type": "Guard", "mood": "Sad" } ] } ] })",
         "unknown value \"Sad\""},
        {R"({ "objects": [ { "components": [ { "type": "Guard", "target": {"ref": "Nobody"} } ] } ] })",
         "/objects/0/components/0/target: reference to \"Nobody\", which does not exist"},
        {R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
         "/objects/0/position: expected an array of 3 numbers"},
        {R"({ "objects": [ { "template": "templates/Missing.json" } ] })", "/objects/0/template: "},
        {R"({ "objecs": [] })", "expected an object with an \"objects\" array"},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.text);
        EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
    // No load in this test succeeded, so any active scene would be the remains of a failed one.
    EXPECT_EQ(engine.scenes().activeScene(), nullptr);  // nothing half-built was started
}

TEST_F(SceneFiles, AMissingSceneKeepsTheRunningOne) {
    write("scenes/Good.json", R"({ "objects": [ { "name": "Keep" } ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("Good", error));
    engine.scenes().loadScene("Nowhere");
    // The request by name returns no result here; the frame gives the engine the chance to act on
    // it and fail.
    engine.runFrame(0.016);
    EXPECT_NE(engine.find("Keep"), nullptr);
}

TEST_F(SceneFiles, OperationsAreCalledByNameWithCheckedArguments) {
    write("scenes/Op.json",
          R"({ "objects": [ { "name": "G", "components": [ { "type": "Guard" } ] } ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("Op", error));
    Guard* g = engine.find("G")->getComponent<Guard>();
    const TypeInfo* type = engine.types().find("Guard");
    const OperationInfo* op = type->findOperation("hit");
    ASSERT_NE(op, nullptr);
    // Passed to invoke for resolving arguments; plain numbers and text are all that these calls
    // use.
    NullContext ctx(engine.assets());
    Json result;
    ASSERT_TRUE(op->invoke(type->self(g), Json::array({25}), ctx, result, error)) << error;
    // The count starts at 0, so one hit of 25 returns 25.
    EXPECT_EQ(result, 25);
    EXPECT_FALSE(op->invoke(type->self(g), Json::array({}), ctx, result, error));
    EXPECT_NE(error.find("takes 1 argument"), std::string::npos);
    EXPECT_FALSE(op->invoke(type->self(g), Json::array({"x"}), ctx, result, error));
    // Still 25 after the call with no argument and the call with text: a refused call must not
    // reach the method.
    EXPECT_EQ(g->hits, 25);
}

TEST_F(SceneFiles, BackgroundLoadsReportProgressAndReplaceTheScene) {
    write("scenes/First.json", R"({ "objects": [ { "name": "Old" } ] })");
    write("scenes/Second.json", R"({ "objects": [ { "name": "New" } ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("First", error));
    // Created inside the first scene and then marked to survive, so it would vanish along with Old
    // if the mark had no effect.
    SceneObject& keeper = engine.scenes().activeScene()->createObject("Keeper");
    engine.dontDestroyOnLoad(keeper);
    auto progress = engine.scenes().loadSceneAsync("Second");
    // The file is read on another thread: give it real time, not just frames.
    for (int i = 0; i < 2000 && !progress->isDone; ++i) {
        engine.runFrame(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(progress->isDone);
    EXPECT_FALSE(progress->failed);
    EXPECT_FLOAT_EQ(progress->progress, 1.0f);
    // Together the three lookups show a replacement, not an addition: the old object is gone, the
    // new one is there and the marked one remains.
    EXPECT_EQ(engine.find("Old"), nullptr);
    EXPECT_NE(engine.find("New"), nullptr);
    EXPECT_NE(engine.find("Keeper"), nullptr);
}
