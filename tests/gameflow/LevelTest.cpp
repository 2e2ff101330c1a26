/*
 * Tests a level from several sides: ring goals, chains, gates, level set-up, real play,
 * reachability and generated data. The small tests write a tiny JSON scene, set the shared
 * GameConstants, call a ring or door directly and let a frame pass before looking at what is left.
 * The play tests instead turn a table row into a timed scenario, run the whole game on the real
 * assets and judge its report and its log. The last groups load the real levels to prove that
 * rings can be walked to and guards suffice, then compare the generators' output with the
 * committed files. GameConstants is shared state, so a test sets the level, counters and play
 * state itself before it enters a ring.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/RealGamePlay.h"
#include "../common/Regenerate.h"
#include "GameApp.h"
#include "GameflowFixture.h"
#include "LevelReach.h"
#include "PlatformSetup.h"
#include "gameflow/Door.h"
#include "gameflow/LevelLoader.h"
#include "gameflow/Ring.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"

using game::GameConstants;
using game::GameState;

namespace {

// Log lines at warning level and above while the test runs.
class LogCapture {
public:
    // Listening starts here, so a capture has to be made before the action whose log lines are
    // wanted.
    LogCapture() {
        // The listener holds this object's address, so the capture must stay where it was built
        // for as long as it listens. Each line arrives as a view and is stored as a string of its
        // own, which keeps it readable later.
        id_ = yk::Log::addListener([this](yk::Log::Level level, std::string_view line) {
            if (level != yk::Log::Level::Info) lines.emplace_back(line);
        });
    }
    // Unregistering here keeps the log from calling into a capture that has gone out of scope.
    ~LogCapture() { yk::Log::removeListener(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Base for the tests with hand-written scenes. A test picks the level, loads guards and rings,
// sets the counters and then enters a ring; the ring is looked up afresh by name each time because
// entering may have removed it.
class LevelFixture : public gameflow_test::GameflowFixture {
protected:
    // The base set-up comes first because the engine's type registry is used right after it. The
    // physics types are added so that scenes here may name components such as BoxCollider.
    void SetUp() override {
        GameflowFixture::SetUp();
        yk::registerPhysicsTypes(engine->types());
    }
    // A level of `guards` objects tagged "Enemy" and the given rings (JSON objects).
    void loadLevel(int guards, const std::string& rings = R"({ "name": "Ring",
        "components": [ { "type": "Ring" } ] })") {
        // Every guard's text ends in a comma, so the ring text must follow and must not be empty,
        // or the array would be broken JSON. With 0 guards the array holds the rings alone.
        std::string objects;
        for (int i = 0; i < guards; ++i)
            objects += R"({ "name": "Guard)" + std::to_string(i) + R"(", "tag": "Enemy" }, )";
        write("scenes/Level.json", R"({ "objects": [ )" + objects + rings + " ] }");
        load("Level");
        // Play is set after loading, since a ring answers only in GamePlay; a test that wants
        // another state changes it after this call.
        GameConstants::currentGameState = GameState::GamePlay;
    }
    // Gives null both when no object is found and when the object has no Ring. A removed or hidden
    // ring is not found by name, which is how the tests see that it has gone.
    game::Ring* ring(const std::string& name = "Ring") {
        yk::SceneObject* o = engine->find(name);
        return o ? o->getComponent<game::Ring>() : nullptr;
    }
    // The player walks into the ring; the frame then ends, carrying out removals.
    void enter(const std::string& name = "Ring") {
        // The ring's handler is called directly, so no physics contact is needed. A failed
        // assertion here leaves only this helper, and the calling test goes on.
        game::Ring* r = ring(name);
        ASSERT_NE(r, nullptr) << name;
        r->checkNextState(engine->find("Ninja"), nullptr);
        // The ring's removal is carried out at the end of the frame; without this a finished ring
        // would still be found by the checks that follow.
        frame();
    }
    // The three counters are independent numbers. A kill made by an arrow must be given in both
    // kills and arrows, as in the row with 4 kills and 4 arrow hits.
    void counters(int kills, int arrows, int shurikens) {
        GameConstants::EnemyDiedCounter = kills;
        GameConstants::EnemyDiedByArrowCounter = arrows;
        GameConstants::EnemyDiedBySurrikenCounter = shurikens;
    }
};

// ---- the goal of each level ----

struct GoalCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    // The guards are the objects put in the scene, the dead included: nothing is removed for a
    // kill. Those left are guards minus kills, so 5 guards and 3 kills leave 2.
    int level, guards, kills, arrows, shurikens;
    GameState expected;
    // True where the player may try again or the ring takes no part; false where the ring is gone
    // once the level has been completed or failed.
    bool ringStays;
};

// The level fixture has no parameter of its own, so the parameter interface is added beside it to
// give GetParam.
class RingGoal : public LevelFixture, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(RingGoal, EnteringTheRingEndsOrRemindsAsTheLevelAsks) {
    const GoalCase& c = GetParam();
    GameConstants::currentLevel = c.level;
    loadLevel(c.guards);
    counters(c.kills, c.arrows, c.shurikens);
    enter();
    EXPECT_EQ(GameConstants::currentGameState, c.expected);
    // Looked up again after the frame, since a pointer taken before entering might point to a
    // removed ring.
    EXPECT_EQ(ring() != nullptr, c.ringStays);
}

// The rows sit on both sides of each limit. Level 2 wants 4 arrow hits: with 2 made and 5 of 6
// guards dead, 2 + 1 = 3 is too few and it fails, while 4 dead gives 2 + 2 = 4 and only a
// reminder. Level 6 counts shuriken hits alone, so 9 arrow hits and one guard left give 0 + 1,
// short of 10. Level 3 reminds even when all 5 guards are dead and 6 kills are wanted.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, RingGoal,
    ::testing::Values(
        GoalCase{"level0_always", 0, 3, 0, 0, 0, GameState::LevelCompleted, false},
        GoalCase{"level1_two_arrow_hits", 1, 5, 2, 2, 0, GameState::LevelCompleted, false},
        GoalCase{"level1_four_of_five_dead_fails", 1, 5, 4, 0, 0, GameState::LevelFailed, false},
        GoalCase{"level1_three_of_five_dead_reminds", 1, 5, 3, 0, 0, GameState::LevelObjective,
                 true},
        GoalCase{"level1_one_hit_one_left_reminds", 1, 5, 4, 1, 0, GameState::LevelObjective, true},
        GoalCase{"level1_no_guards_fails", 1, 0, 0, 0, 0, GameState::LevelFailed, false},
        GoalCase{"level2_four_arrow_hits", 2, 6, 4, 4, 0, GameState::LevelCompleted, false},
        GoalCase{"level2_too_few_left", 2, 6, 5, 2, 0, GameState::LevelFailed, false},
        GoalCase{"level2_just_enough_left", 2, 6, 4, 2, 0, GameState::LevelObjective, true},
        GoalCase{"level3_five_kills_reminds", 3, 6, 5, 0, 0, GameState::LevelObjective, true},
        GoalCase{"level3_all_dead_short_still_reminds", 3, 5, 5, 0, 0, GameState::LevelObjective,
                 true},
        GoalCase{"level3_six_kills", 3, 6, 6, 0, 0, GameState::LevelCompleted, false},
        GoalCase{"level5_eight_kills_reminds", 5, 9, 8, 0, 0, GameState::LevelObjective, true},
        GoalCase{"level5_nine_kills", 5, 9, 9, 0, 0, GameState::LevelCompleted, false},
        GoalCase{"level6_ten_shuriken_hits", 6, 10, 10, 0, 10, GameState::LevelCompleted, false},
        GoalCase{"level6_arrows_do_not_count", 6, 10, 9, 9, 0, GameState::LevelFailed, false},
        GoalCase{"level6_nine_hits_one_left", 6, 10, 9, 0, 9, GameState::LevelObjective, true},
        GoalCase{"level7_four_arrow_hits", 7, 5, 4, 4, 0, GameState::LevelCompleted, false},
        GoalCase{"level7_too_few_left", 7, 5, 3, 1, 0, GameState::LevelFailed, false},
        GoalCase{"level9_waves_end_it", 9, 3, 3, 3, 3, GameState::GamePlay, true},
        GoalCase{"level_out_of_range", -1, 3, 0, 0, 0, GameState::GamePlay, true}),
    [](const auto& info) { return std::string(info.param.what); });

// All 5 guards are dead and the goal is 6 kills, so it can no longer be met; repeated entries must
// still neither fail the level nor use up the ring.
TEST_F(LevelFixture, Level3RemindsEveryTimeAndNeverFails) {
    GameConstants::currentLevel = 3;
    loadLevel(5);
    counters(5, 0, 0);
    for (int i = 0; i < 4; ++i) {
        enter();
        EXPECT_EQ(GameConstants::currentGameState, GameState::LevelObjective);
        GameConstants::currentGameState = GameState::GamePlay;  // the objective is closed
    }
    EXPECT_NE(ring(), nullptr);
}

TEST_F(LevelFixture, ARingDoesNothingOutsidePlay) {
    GameConstants::currentLevel = 0;
    loadLevel(1);
    // Each state is set just before entering, so an answer from the ring would show as a changed
    // state or a missing ring. Level 0 is used because there an entry in play would complete at
    // once.
    for (GameState s : {GameState::LevelObjective, GameState::LevelPaused, GameState::LevelFailed,
                        GameState::LevelCompleted}) {
        GameConstants::currentGameState = s;
        enter();
        EXPECT_EQ(GameConstants::currentGameState, s);
        EXPECT_NE(ring(), nullptr);
    }
}

// Level 0 is current with challenge mode on top. No guard is killed, so completion comes from
// entering alone.
TEST_F(LevelFixture, AChallengeRingCompletesLikeLevel0) {
    GameConstants::currentLevel = 0;
    GameConstants::isDungeonModeActivated = true;
    GameConstants::currentDungeonLevel = 1;
    loadLevel(4);
    enter();
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
}

TEST_F(LevelFixture, ASecondContactInTheSameStepIsIgnored) {
    GameConstants::currentLevel = 4;
    // Level 4 goes by a chain of rings, and the second starts hidden, so being shown is the
    // visible sign that the first was passed.
    loadLevel(0, R"({ "name": "Ring1", "components": [ { "type": "Ring",
                        "nextRing": { "ref": "Ring2" } } ] },
                    { "name": "Ring2", "active": false, "components": [ { "type": "Ring" } ] })");
    game::Ring* first = ring("Ring1");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->nextRing);
    // Called without a frame in between, unlike enter(), so the first ring still exists for the
    // second contact and its pointer stays valid. Both arguments are null: a chain step needs
    // neither.
    first->checkNextState(nullptr, nullptr);
    yk::SceneObject& second = *first->nextRing;
    ASSERT_TRUE(second.activeSelf());
    second.setActive(false);  // were it passed twice, it would be shown again
    first->checkNextState(nullptr, nullptr);
    EXPECT_FALSE(second.activeSelf());
    // A ring with a next one only hands over; the level itself must still be in play.
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
}

// ---- the guards of the level, counted once ----

TEST_F(LevelFixture, TheGuardsAreCountedOnceWhenTheFailTestFirstNeedsThem) {
    GameConstants::currentLevel = 1;
    loadLevel(5);
    counters(2, 0, 0);
    enter();  // 5 - 2 = 3 left: remind
    ASSERT_EQ(GameConstants::currentGameState, GameState::LevelObjective);
    // The count is kept on the ring itself, where the second entry below finds it again.
    EXPECT_EQ(ring()->totalEnemies, 5);
    // Two guards leave the scene; the ring still reckons with five.
    engine->destroy(object("Guard0"));
    // One guard is destroyed and one only hidden, so both ways of dropping out of a count are
    // covered. The frame that follows carries out the removal.
    object("Guard1").setActive(false);
    frame();
    GameConstants::currentGameState = GameState::GamePlay;
    counters(3, 0, 0);
    enter();  // 5 - 3 = 2 left: still a remind (a recount would give 3 - 3 = 0 and fail)
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelObjective);
    EXPECT_EQ(ring()->totalEnemies, 5);
}

TEST_F(LevelFixture, AMetGoalDoesNotCountTheGuards) {
    GameConstants::currentLevel = 3;
    // Two rings are needed because the second half wants one that has not been entered. Neither
    // ring counts as part of a chain, since no next ring is named.
    loadLevel(6, R"({ "name": "Ring", "components": [ { "type": "Ring" } ] },
                    { "name": "RingB", "components": [ { "type": "Ring" } ] })");
    counters(5, 0, 0);
    enter();
    EXPECT_EQ(ring()->totalEnemies, -1);  // level 3 never fails: nothing to count
    // The level is changed without reloading: the ring reads the current level when it is entered.
    // Two kills would not do for level 3, so completion shows that level 1's goal of two arrow
    // hits was used.
    GameConstants::currentLevel = 1;
    GameConstants::currentGameState = GameState::GamePlay;
    counters(2, 2, 0);
    enter("RingB");
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
}

// A count already in the scene data takes the place of counting. Reckoned from the 2 guards
// present, 4 kills would leave less than nothing and the level would fail.
TEST_F(LevelFixture, AGuardCountGivenByTheLevelIsKept) {
    GameConstants::currentLevel = 1;
    loadLevel(2, R"({ "name": "Ring", "components": [ { "type": "Ring", "totalEnemies": 8 } ] })");
    counters(4, 0, 0);
    enter();  // 8 - 4 = 4 left, not 2 - 4
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelObjective);
    EXPECT_EQ(ring()->totalEnemies, 8);
}

// ---- chains ----

TEST_F(LevelFixture, AChainOfThreeRingsEndsAtItsLastRing) {
    // Each entry must remove its own ring, show just the next one and leave the game in play,
    // until a ring without a next one completes the level. Rings 2 and 3 start hidden, so they
    // have to be entered in order.
    GameConstants::currentLevel = 4;
    loadLevel(2, R"({ "name": "Ring1", "components": [ { "type": "Ring",
                        "nextRing": { "ref": "Ring2" } } ] },
                    { "name": "Ring2", "active": false, "components": [ { "type": "Ring",
                        "nextRing": { "ref": "Ring3" } } ] },
                    { "name": "Ring3", "active": false, "components": [ { "type": "Ring" } ] })");
    enter("Ring1");
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_EQ(engine->find("Ring1"), nullptr);
    EXPECT_NE(engine->find("Ring2"), nullptr);
    EXPECT_EQ(engine->find("Ring3"), nullptr);  // still hidden
    enter("Ring2");
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_EQ(engine->find("Ring2"), nullptr);
    EXPECT_NE(engine->find("Ring3"), nullptr);
    enter("Ring3");
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
    EXPECT_EQ(engine->find("Ring3"), nullptr);
}

// The lone ring names no next ring and so is the end of its chain. All three guards are alive and
// no kill is counted, yet it completes.
TEST_F(LevelFixture, AChainStepIgnoresTheCounters) {
    GameConstants::currentLevel = 8;
    loadLevel(3);
    counters(0, 0, 0);
    enter();
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
    EXPECT_EQ(ring(), nullptr);
}

// ---- delayed completion ----

TEST_F(LevelFixture, DelayedCompletionStopsTheSpinShowsChild2AndCompletes15sLater) {
    GameConstants::currentLevel = 3;  // a level whose goal is not met: only the routine ends it
    // The order of the children matters: the first holds the clip player that is stopped, and the
    // third, at index 2, is the one shown. The plain middle child keeps those positions apart.
    loadLevel(0, R"({ "name": "Ring", "components": [ { "type": "Ring" } ], "children": [
                      { "name": "Spin", "components": [ { "type": "ClipPlayer" } ] },
                      { "name": "Glow" },
                      { "name": "Reward", "active": false } ] })");
    // Starts the timed routine directly, without the player entering. Times below run from this
    // call: checks fall at 1.9, 2.1, 14.9 and 15.2 seconds, on either side of the changes at 2 and
    // 15.
    ring()->setLevelCompleteState();
    auto* spin = object("Ring/Spin").getComponent<yk::ClipPlayer>();
    runFor(1.9);
    EXPECT_TRUE(spin->enabled());
    EXPECT_FALSE(active("Ring/Reward"));
    runFor(0.2);
    EXPECT_FALSE(spin->enabled());
    EXPECT_TRUE(active("Ring/Reward"));
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    runFor(12.8);
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    runFor(0.3);
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
}

TEST_F(LevelFixture, DelayedCompletionOfARingWithoutChildrenStillCompletes) {
    GameConstants::currentLevel = 3;
    loadLevel(0);
    ring()->setLevelCompleteState();
    runFor(15.2);
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
}

// ---- lock-up gates ----

class GateFixture : public LevelFixture {
protected:
    // Builds a gate with or without its key. It starts turned by 10 degrees, so a gate left alone
    // (10) can be told from one swung open (90).
    game::Door* gate(bool key) {
        // The solid box is written before the trigger box, and the tests index them in that order:
        // 0 is the bar, 1 the trigger volume.
        write("scenes/Gate.json", R"({ "objects": [ { "name": "LockupGate", "rotation": [0, 10, 0],
              "components": [ { "type": "BoxCollider", "size": [2, 3, 0.2] },
                              { "type": "BoxCollider", "isTrigger": true, "size": [3, 3, 2] },
                              { "type": "Door", "isKeyExist": )" +
                                      std::string(key ? "true" : "false") + " } ] } ] }");
        load("Gate");
        return engine->find("LockupGate")->getComponent<game::Door>();
    }
    // Fetched anew at each call, in component order, so the enabled flags are read after the door
    // has acted.
    std::vector<yk::BoxCollider*> boxes() {
        std::vector<yk::BoxCollider*> out;
        engine->find("LockupGate")->getComponents<yk::BoxCollider>(out);
        return out;
    }
};

// Repeated tries must leave all three signs alone: the flag, the solid box and the rotation.
TEST_F(GateFixture, AGateWithoutItsKeyNeverOpens) {
    game::Door* door = gate(false);
    for (int i = 0; i < 3; ++i) door->OpenDoor(nullptr);
    EXPECT_FALSE(door->isGateOpen);
    EXPECT_TRUE(boxes()[0]->enabled());
    EXPECT_NEAR(door->transform().localEulerAngles().y, 10, 1e-3);
}

TEST_F(GateFixture, AGateWithItsKeySwingsOpenAndStaysOpen) {
    game::Door* door = gate(true);
    // The second pass opens a gate that is already open. The angle must still be 90, so the door
    // goes to a fixed rotation and does not add a turn each time: from 10, a turn of 80 made twice
    // would end at 170.
    for (int i = 0; i < 2; ++i) {
        door->OpenDoor(nullptr);
        EXPECT_TRUE(door->isGateOpen);
        EXPECT_FALSE(boxes()[0]->enabled());  // the solid bar
        EXPECT_TRUE(boxes()[1]->enabled());   // its trigger volume stays
        const yk::Vec3 e = door->transform().localEulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3);
        EXPECT_NEAR(e.y, 90, 1e-3);
        EXPECT_NEAR(e.z, 0, 1e-3);
    }
}

// ---- level set-up ----

class LoaderFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Each template has a position and rotation away from zero, so finding the built level at
        // the origin proves that the loader resets them.
        for (int i = 0; i < 3; ++i)
            write("templates/levels/L" + std::to_string(i) + ".json",
                  R"({ "object": { "name": "Level)" + std::to_string(i) +
                      R"(", "position": [5, 5, 5], "rotation": [0, 45, 0],
                      "children": [ { "name": "Ring", "components": [ { "type": "Ring" } ] } ] } })");
        // The values are chosen so that mistakes show. The poses' parent sits at x = 100, so using
        // the world position of P1 would give 103 instead of 3; the player starts at (9, 9, 9) and
        // turned by 30, so an unmoved player or an overwritten rotation can be seen.
        write("scenes/GamePlay.json", R"({ "objects": [
            { "name": "LevelLoader", "components": [ { "type": "LevelLoader",
                "levelsArray": [ { "template": "templates/levels/L0.json" },
                                 { "template": "templates/levels/L1.json" },
                                 { "template": "templates/levels/L2.json" } ],
                "currentPlayer": { "ref": "Ninja" }, "currentPlayerCam": { "ref": "Cam" },
                "playerPositionForEachLevel": { "ref": "Poses" } } ] },
            { "name": "Ninja", "tag": "Player", "position": [9, 9, 9], "rotation": [0, 30, 0] },
            { "name": "Cam", "rotation": [5, 5, 0] },
            { "name": "Poses", "position": [100, 0, 0], "children": [
                { "name": "P0", "position": [1, 0, 2], "rotation": [0, 0, 0] },
                { "name": "P1", "position": [3, 1, 4], "rotation": [10, 120, 0] },
                { "name": "P2", "position": [-5, 0, 6], "rotation": [0, -90, 0] } ] } ] })");
    }
    // Compares each axis within a thousandth, as poses pass through rotation arithmetic. Angles
    // are compared as plain numbers, so 0 and 360 would count as different.
    void expectNear(const yk::Vec3& a, const yk::Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
        EXPECT_NEAR(a.z, b.z, 1e-3);
    }
};

TEST_F(LoaderFixture, BuildsTheChosenLevelAtTheOriginAndPlacesPlayerAndCamera) {
    GameConstants::currentLevel = 1;
    load("GamePlay");
    yk::SceneObject* level = engine->find("Level1");
    ASSERT_NE(level, nullptr);
    // The level must stand at the root of the scene and not under the loader that built it.
    EXPECT_EQ(level->parent(), nullptr);
    expectNear(level->transform().position(), yk::Vec3(0));
    expectNear(level->transform().eulerAngles(), yk::Vec3(0));
    EXPECT_EQ(engine->find("Level0"), nullptr);
    EXPECT_EQ(engine->find("Level2"), nullptr);
    EXPECT_NE(engine->find("Level1")->transform().find("Ring"), nullptr);

    // Local pose of child 1: the player's position (not the pose's world position), the
    // camera's rotation; the player's own rotation is left as it was.
    yk::Transform& ninja = engine->find("Ninja")->transform();
    expectNear(ninja.localPosition(), yk::Vec3(3, 1, 4));
    expectNear(ninja.eulerAngles(), yk::Vec3(0, 30, 0));
    expectNear(engine->find("Cam")->transform().localEulerAngles(), yk::Vec3(10, 120, 0));
}

// The challenge number is 2, which also has a template and a pose here. Mistaking it for the level
// would build Level2 at (-5, 0, 6) instead of Level0 at (1, 0, 2).
TEST_F(LoaderFixture, ChallengeModePlaysInLevel0sSetUp) {
    GameConstants::currentLevel = 0;
    GameConstants::isDungeonModeActivated = true;
    GameConstants::currentDungeonLevel = 2;
    load("GamePlay");
    EXPECT_NE(engine->find("Level0"), nullptr);
    expectNear(engine->find("Ninja")->transform().localPosition(), yk::Vec3(1, 0, 2));
}

TEST_F(LoaderFixture, ALevelWithoutTemplateOrPoseLogsEachOnceAndBuildsNothing) {
    // One level past the last of the three templates and one below the first, so both ends of the
    // range are checked.
    for (int level : {3, -1}) {
        SCOPED_TRACE(level);
        GameConstants::currentLevel = level;
        // A fresh capture for each level, opened before the load whose messages it has to catch.
        LogCapture log;
        load("GamePlay");
        // One more frame after loading, so that a message repeated every frame would push the line
        // count above two.
        frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(engine->find("Level" + std::to_string(i)), nullptr);
        expectNear(engine->find("Ninja")->transform().localPosition(), yk::Vec3(9, 9, 9));
        ASSERT_EQ(log.lines.size(), 2u);  // the level and the pose
        EXPECT_NE(log.lines[0].find("no level template for level " + std::to_string(level)),
                  std::string::npos);
    }
}

}  // namespace

// ---- every level through the whole game ----

namespace {

struct LevelRun {
    // Holds a discarded value, not an object, when the report is missing or unreadable; check
    // is_object before indexing it.
    nlohmann::json report;
    std::vector<std::string> problems;  // warnings and errors logged during the run
    // Stays at -1 until the game's own result replaces it, so a run that was never made does not
    // look like success.
    int exitCode = -1;
};

// Plays a short scenario in "GamePlay" at `level`, headless, through the whole game.
LevelRun playLevel(int level, const nlohmann::json& steps) {
    namespace fs = std::filesystem;
    // One folder per test and process: runs of the same level, from this checkout or
    // another sharing the temporary folder, may go side by side.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a parameterised test contains a slash, which would otherwise split the folder
    // name into nested folders.
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("gameflow-level-run-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same test name and a reused process number may have
    // left, such as an old report or save.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The seed and the frame time are fixed so that runs repeat alike. At 0.02 seconds a frame,
    // the half second before the first check is 25 frames.
    const nlohmann::json scenario = {{"seed", 3},
                                     {"frameTime", 0.02},
                                     {"start", {{"scene", "GamePlay"}, {"level", level}}},
                                     {"steps", steps}};
    // The stream is a temporary, closed at the end of this statement, so the scenario is fully on
    // disk before the game opens it.
    std::ofstream(dir / "scenario.json") << scenario.dump(1);
    game::AppOptions o;
    o.headless = true;
    o.scenarioFile = (dir / "scenario.json").string();
    o.reportFile = (dir / "report.json").string();
    // Saves go into the run's own folder, so a run neither reads nor changes a player's progress,
    // while the data below is the real asset folder of the source tree.
    o.saveDir = (dir / "save").string();
    o.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    LevelRun run;
    {
        // The capture covers only the game's run. Its lines are copied out before the block ends
        // and takes the capture with it.
        LogCapture log;
        run.exitCode = game::GameApp(o).run();
        run.problems = log.lines;
    }
    {
        // Parsing is told not to throw: a missing or broken report gives a discarded value for the
        // test to reject. The block closes the file before its folder is removed.
        std::ifstream in(dir / "report.json");
        run.report = nlohmann::json::parse(in, nullptr, false);
    }
    fs::remove_all(dir);
    return run;
}

using Json = nlohmann::json;

// One run per level: it loads at its start pose without a problem logged, then the player
// steps onto the given points in turn (pick-ups, then a ring) and the level answers.
struct LevelPlay {
    int level;
    // Names below the level's own object: rings expected to be showing at the start, and rings of
    // a chain expected to be still hidden.
    std::vector<std::string> activeRings, hiddenRings;
    std::vector<Json> walkTo;        // points, or paths of the objects stepped onto
    Json afterwards;                 // expected once the player has stepped in
    Json counters = Json::object();  // shared counters set before he steps in
    // Effects played once he steps in: clip file name -> times.
    std::map<std::string, int> effects = {};
};

// Needs no engine fixture, because every run builds the whole game for itself in playLevel.
class GamePlayLevel : public ::testing::TestWithParam<LevelPlay> {};

// The player's start of a level, as the level scene gives it.
yk::Vec3 startPose(int level) {
    // Read from the same scene file that the game loads, so moving a start pose in the data needs
    // no change here.
    std::ifstream in(std::string(YK_SOURCE_DIR) + "/assets/scenes/GamePlay.json");
    const Json scene = Json::parse(in, nullptr, false);
    for (const Json& o : scene["objects"])
        if (o.value("name", "") == "PlayerStarts")
            for (const Json& pose : o["children"])
                if (pose["name"] == "Level" + std::to_string(level) + "Start") {
                    const Json& p = pose["position"];
                    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
                }
    // A function that returns a value cannot use the ASSERT macros, so the failure is recorded and
    // the origin is returned.
    ADD_FAILURE() << "no start pose for level " << level;
    return {};
}

TEST_P(GamePlayLevel, LoadsAtItsStartPoseAndAnswersThePlayer) {
    const LevelPlay& c = GetParam();
    const std::string level = "Level" + std::to_string(c.level);
    // Keys are object paths or shared fields. All of them are checked in one step at 0.5, before
    // anything has been touched.
    Json loaded = {{"GameConstants.currentLevel", c.level},
                   {"GameConstants.currentGameState", "GamePlay"},
                   {level + "/active", true}};
    for (const std::string& r : c.activeRings) loaded[level + "/" + r + "/active"] = true;
    for (const std::string& r : c.hiddenRings) loaded[level + "/" + r + "/active"] = false;
    // The position is noted at once and again at 0.5, to show that the player was placed rightly
    // and did not fall or slide away.
    Json steps = {{{"at", 0.0}, {"dump", {"Ninja/transform.position"}}},
                  {{"at", 0.5}, {"expect", loaded}},
                  {{"at", 0.5}, {"dump", {"Ninja/transform.position"}}}};
    // Counters go in at 0.55, after the untouched level has been checked and before the first step
    // at 0.6.
    for (auto& [path, value] : c.counters.items())
        steps.push_back({{"at", 0.55}, {"set", path}, {"value", value}});
    // Stops are 0.2 seconds apart. With two of them the player moves at 0.6 and 0.8, the answer is
    // checked at 1.2 and the game quits at 1.3.
    double at = 0.6;
    for (const auto& p : c.walkTo) {
        steps.push_back({{"at", at}, {"move", "Ninja"}, {"to", p}});
        at += 0.2;
    }
    // A row without an expected answer, as for level 9, adds no check here and only loads, stands
    // and quits.
    if (!c.afterwards.empty()) steps.push_back({{"at", at + 0.2}, {"expect", c.afterwards}});
    steps.push_back({{"at", at + 0.3}, {"quit", true}});

    const LevelRun run = playLevel(c.level, steps);
    ASSERT_EQ(run.exitCode, 0);
    // Must come before the lookups below, which need a real object and not the discarded value of
    // a failed parse.
    ASSERT_TRUE(run.report.is_object());
    // The last event must be the scenario's own quit, which shows that the run reached its end and
    // did not stop early for another reason.
    EXPECT_EQ(run.report["events"].back()["reason"], "quit");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(run.problems.empty()) << run.problems.front();

    // Placed at the start pose, and still standing there half a second later.
    std::vector<yk::Vec3> seen;
    for (const auto& e : run.report["events"])
        if (e["kind"] == "dump") {
            const auto& p = e["values"]["Ninja/transform.position"];
            seen.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
    // The two dump steps have to give exactly two positions, since both are indexed below.
    ASSERT_EQ(seen.size(), 2u);
    const yk::Vec3 start = startPose(c.level);
    EXPECT_LT(glm::length(seen[0] - start), 0.05f);
    // The later limit is wider, allowing a small drift of up to 0.25 while standing, where the
    // first placement must be within 0.05.
    EXPECT_LT(glm::length(seen[1] - start), 0.25f);

    for (const auto& [clip, times] : c.effects) {
        int played = 0;
        // The kind is tested first because only then are the audio fields looked up. Sounds up to
        // 0.55 seconds belong to loading and are left out, and only the effects source counts.
        for (const auto& e : run.report["events"])
            if (e["kind"] == "audio" && e["action"] == "play" && e["t"].get<double>() > 0.55 &&
                e["source"] == "SoundManager/SoundAudioSource" &&
                e["clip"] == "sounds/effects/" + clip)
                ++played;
        // A row may ask for 0 times, which proves silence; a clip that a row does not list is not
        // checked at all.
        EXPECT_EQ(played, times) << clip;
    }
}

// Levels 4 and 8 both begin with only their first chain ring showing; these three wait for their
// turn.
const std::vector<std::string> kChainHidden = {"ChainRing2", "ChainRing3", "ChainRing4"};
// The answer for a level whose goal is still open but can still be met. With no counters set,
// levels 2, 3, 5 and 7 give it.
const Json kReminded = {{"GameConstants.currentGameState", "LevelObjective"}};

// Each row gives the level, its rings, the stops, the answer, the counters and the sounds. In
// level 4 the stop at (0, 0, -30) takes the player away from the gate, so the next one is a new
// contact with it. Level 9 lists no ring and nothing to walk to, so only its loading and its start
// pose are checked.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, GamePlayLevel,
    ::testing::Values(
        LevelPlay{0,
                  {"GoalRing"},
                  {},
                  {"Level0/GoalRing"},
                  {{"GameConstants.currentGameState", "LevelCompleted"}},
                  Json::object(),
                  {{"itemPick.ogg", 1}}},
        // An arrow pick-up, then the ring: not met yet, so it reminds, keeps the player
        // still and stays for another try.
        LevelPlay{1,
                  {"GoalRing"},
                  {},
                  {"Level1/ArrowsPickUp1", "Level1/GoalRing"},
                  {{"GameConstants.currentGameState", "LevelObjective"},
                   {"Level1/GoalRing/active", true},
                   {"Ninja/Rigidbody.isKinematic", true},
                   {"Ninja/HeroCtrl.maxArrowContains", 15}},
                  Json::object(),
                  {{"itemPick.ogg", 1}}},  // the pick-up's; a reminding ring is silent
        LevelPlay{2, {"GoalRing"}, {}, {"Level2/GoalRing"}, kReminded},
        LevelPlay{3, {"GoalRing"}, {}, {"Level3/GoalRing"}, kReminded},
        // A locked cell stays shut however often the player reaches it.
        LevelPlay{4,
                  {"ChainRing1"},
                  kChainHidden,
                  {"Level4/CellE34/GateFront",
                   {0, 0, -30},
                   "Level4/CellE34/GateFront",
                   "Level4/ChainRing1"},
                  {{"GameConstants.currentGameState", "GamePlay"},
                   {"Level4/CellE34/LockupGate/Door.isGateOpen", false},
                   {"Level4/ChainRing2/active", true},
                   {"Level4/ChainRing3/active", false}},
                  Json::object(),
                  {{"itemPick.ogg", 1}, {"closedDoor.ogg", 0}}},
        LevelPlay{5, {"GoalRing"}, {}, {"Level5/GoalRing"}, kReminded},
        // A shuriken pick-up, then the ring with no hit made: the five captains could not
        // give the ten hits still wanted even at one hit a kill, so the level fails.
        LevelPlay{6,
                  {"GoalRing"},
                  {},
                  {"Level6/SurrikensPickUp1", "Level6/GoalRing"},
                  {{"GameConstants.currentGameState", "LevelFailed"},
                   {"Ninja/HeroCtrl.maxSurrikenContains", 15}}},
        LevelPlay{7, {"GoalRing"}, {}, {"Level7/GoalRing"}, kReminded},
        // The prisoner's gate (its key is there in this level), then the first ring.
        LevelPlay{8,
                  {"ChainRing1"},
                  kChainHidden,
                  {"Level8/PrisonCell/GateFront", "Level8/ChainRing1"},
                  {{"GameConstants.currentGameState", "GamePlay"},
                   {"Level8/ChainRing2/active", true},
                   {"Level8/PrisonCell/LockupGate/Door.isGateOpen", true}},
                  Json::object(),
                  {{"closedDoor.ogg", 1}, {"itemPick.ogg", 1}}},
        LevelPlay{9, {}, {}, {}, Json::object()},
        // Level 1's goal both ways: too few guards left to make it fails, two arrow hits win.
        LevelPlay{1,
                  {"GoalRing"},
                  {},
                  {"Level1/GoalRing"},
                  {{"GameConstants.currentGameState", "LevelFailed"}},
                  {{"GameConstants.EnemyDiedCounter", 4}},
                  {{"itemPick.ogg", 0}}},
        LevelPlay{
            1,
            {"GoalRing"},
            {},
            {"Level1/GoalRing"},
            {{"GameConstants.currentGameState", "LevelCompleted"}},
            {{"GameConstants.EnemyDiedCounter", 2}, {"GameConstants.EnemyDiedByArrowCounter", 2}},
            {{"itemPick.ogg", 1}}}),
    [](const auto& info) {
        // Level 1 appears three times, at index 1, 10 and 11, and test names must be unique, so
        // the last two are named by position. A row inserted before them shifts these numbers,
        // which must then be changed too.
        if (info.index == 10) return std::string("Level1TooFewGuardsLeftFails");
        if (info.index == 11) return std::string("Level1TwoArrowHitsComplete");
        return "Level" + std::to_string(info.param.level);
    });

}  // namespace

// ---- every goal of a level can be walked to ----

namespace {

using RealLevel = RealGamePlay;

// Every ring can be reached from the start: on foot, and by the level's own climbs and beams.
TEST_F(RealLevel, EveryRingCanBeReachedAndEveryGoalHasItsGuards) {
    // Guards a level must hold for its goal to be possible (kills or hits needed; a
    // shuriken's 50 takes two hits from a guard of 100, and each hit counts).
    const int needed[9] = {1, 2, 4, 6, 0, 9, 5, 4, 0};
    // Stops at level 8: level 9 has no ring in the table above, and the check below that rings
    // exist would fail for it.
    for (int level = 0; level < 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        loadLevel(level);
        const auto* nav = engine->module<yk::NavigationWorld>();
        ASSERT_NE(nav, nullptr);
        ASSERT_NE(nav->navMesh(), nullptr);
        yk::SceneObject* root = engine->find("Level" + std::to_string(level));
        ASSERT_NE(root, nullptr);

        std::vector<game::Ring*> rings;
        // The flag takes in inactive objects too. Without it the hidden rings of a chain would be
        // missed and only the first would be checked.
        root->getComponentsInChildren<game::Ring>(rings, true);
        ASSERT_FALSE(rings.empty());
        const auto* physics = engine->module<yk::PhysicsWorld>();
        ASSERT_NE(physics, nullptr);
        std::vector<levelreach::Crossing> crossings;
        // Gathered from the level's root downwards, with the physics world used to find the floor
        // below each climb.
        levelreach::collectCrossings(*root, *physics, crossings);
        std::vector<std::string> unlanded;
        // The walk begins where loading has put the player, and grows by each crossing whose start
        // can be walked to from somewhere already reached.
        const std::vector<yk::Vec3> reached = levelreach::reachedFrom(
            *nav, engine->find("Ninja")->transform().position(), crossings, &unlanded);
        // A crossing is listed only if its start was reached but no mesh lies near its far end;
        // one that is never reached is not reported.
        for (const std::string& what : unlanded) ADD_FAILURE() << what << " leads nowhere";
        for (game::Ring* ring : rings) {
            const yk::Vec3 goal = ring->transform().position();
            // A ring passes when a complete path from any reached place ends within 0.6 of it, so
            // it need not lie exactly on the mesh.
            EXPECT_TRUE(levelreach::walkable(*nav, reached, goal))
                << ring->sceneObject().name() << " at " << goal.x << ", " << goal.y << ", "
                << goal.z << " cannot be reached";
        }

        // Follow the chain from the active ring: every ring is on it once, the last has no next.
        std::vector<game::Ring*> active;
        for (game::Ring* r : rings)
            if (r->sceneObject().activeSelf()) active.push_back(r);
        // There must be one place to begin: with none showing the level could not be finished, and
        // with two the chain would have no single start.
        ASSERT_EQ(active.size(), 1u);
        size_t length = 0;
        // The length limit ends the walk if the chain runs in a circle: four rings in a loop stop
        // at 5, which differs from 4 and fails. A ring left out of the chain makes the length too
        // small.
        for (game::Ring* r = active[0]; r && length <= rings.size(); ++length) {
            yk::SceneObject* next = r->nextRing.get();
            r = next ? next->getComponent<game::Ring>() : nullptr;
        }
        EXPECT_EQ(length, rings.size());

        // The guards the ring will count: active, tagged "Enemy".
        std::vector<yk::SceneObject*> guards;
        // Counted in the freshly loaded scene, before any fight. Level 6 needs 5, since two
        // shuriken hits on each give the 10 its goal wants.
        engine->findAllWithTag("Enemy", guards);
        EXPECT_GE(int(guards.size()), needed[level]);
    }
}

}  // namespace

// ---- the committed level data is what its generators write ----

namespace {

TEST(LevelDataRegenerate, GeneratorsWriteTheCommittedFiles) {
    // The number returned must also be above 40, so a run that yields little or nothing fails
    // instead of passing for lack of anything to compare.
    EXPECT_GT(testrun::expectGeneratorsWriteTheCommittedFiles(
                  {"tools/levels/make-levels.py", "tools/textures/make-textures.py"},
                  "level-data-regenerate"),
              40);
}

}  // namespace
