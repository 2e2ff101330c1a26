/*
 * Runs the hero controller in small headless yards and checks what each physics step leaves in its
 * input snapshot, rigidbody, agent, footstep source and animator flags. A test builds a HeroYard,
 * confirms ok() before using the yard's pointers, sets controls, state or position, runs whole
 * steps and reads the results. The yard's constructor has already run one step, so set-up is over
 * when a test body goes on. Input has to be set before the step that is to see it, and timings are
 * counted in steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "camera/HeroCamera.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace herotest;
using game::GameConstants;
using game::GameState;
using yk::Vec3;

// ---- Set-up on first activation ----------------------------------------------------------

TEST(HeroSetUp, PreparesBodyBonesLayersAndLinks) {
    HeroYard y(json{{"currentHealth", 80}});
    ASSERT_TRUE(y.ok()) << y.error;
    EXPECT_EQ(y.field("totalHealth"), 80);
    EXPECT_FLOAT_EQ(y.body->mass(), 3);
    EXPECT_TRUE(y.body->freezeRotation());
    EXPECT_FALSE(y.body->isKinematic());
    auto* physics = y.engine.module<yk::PhysicsWorld>();
    // The ragdoll bone is on layer 8 and the beam on layer 9; that pair is ignored, while layer 8
    // still meets layer 0.
    EXPECT_TRUE(physics->getIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(physics->getIgnoreLayerCollision(8, 0));

    // The ragdoll bone is passive; the character's own capsule stays solid.
    yk::SceneObject* hips = y.object("Ninja/Hips");
    ASSERT_NE(hips, nullptr);
    EXPECT_TRUE(hips->getComponent<yk::Rigidbody>()->isKinematic());
    EXPECT_TRUE(hips->getComponent<yk::SphereCollider>()->isTrigger());
    EXPECT_FALSE(y.object("Ninja")->getComponent<yk::CapsuleCollider>()->isTrigger());
    EXPECT_EQ(y.field("boneCount"), 2);

    // Layer 1 is FeetPlacement, which testController() declares with weight 0, so the 1 read here
    // was set at run time. Reordering the layers there breaks this check.
    EXPECT_FLOAT_EQ(y.anim->layerWeight(1), 1);
    EXPECT_FLOAT_EQ(y.hero->liftVector.y, 2);
    EXPECT_FLOAT_EQ(y.field("cacheDist").get<float>(), 3);
    // The hero's JSON links only the HUD and the root bone; the stick is reached through the HUD's
    // own leftStick link.
    EXPECT_EQ(y.hero->leftStick.get(), y.object("Stick")->getComponent<yk::Joystick>());
    EXPECT_EQ(y.hero->getHUD()->mMapTarget.get(), y.object("Ninja"));
}

// A null rootBone replaces the link that testScene() gives by default. The mass check at the end
// shows that set-up went on past the missing bone.
TEST(HeroSetUp, AMissingRootBoneIsLoggedOnceAndSetUpGoesOn) {
    std::vector<std::string> lines;
    // Listening has to start before the yard exists, because its constructor already runs the step
    // that does the set-up.
    const int id = yk::Log::addListener(
        [&](yk::Log::Level, std::string_view line) { lines.emplace_back(line); });
    HeroYard y(json{{"rootBone", nullptr}});
    y.step(3);
    // The listener refers to the local lines, so it is removed before an ASSERT can leave the
    // function.
    yk::Log::removeListener(id);
    ASSERT_TRUE(y.ok()) << y.error;
    int count = 0;
    for (auto& l : lines)
        if (l ==
            "Root Bone not assigned! -  Please assign your character's root bone to the "
            "Root Bone field")
            ++count;
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(y.body->mass(), 3);
}

// The stick value still reaches v, since the snapshot is taken first, but the step stops before
// the ground ray. Grounded() therefore stays false although the ninja stands on the ground.
TEST(HeroSetUp, WithoutAControllerTheStepEndsAfterTheInputSnapshot) {
    HeroYard y(json::object(), false);
    ASSERT_TRUE(y.ok()) << y.error;
    y.setStick(0, 1);
    y.step(3);
    EXPECT_FLOAT_EQ(y.hero->v, 1);
    EXPECT_FALSE(y.hero->Grounded());  // the ground ray never ran
}

// ---- Input snapshot and footsteps --------------------------------------------------------

TEST(HeroInput, OutsideGamePlayFootstepsAreMutedAndTheSnapshotIsKept) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    auto& controls = y.engine.virtualInput();
    y.setStick(0.25f, 0.75f);
    controls.pressButton("Punch");
    y.step();
    EXPECT_FLOAT_EQ(y.hero->v, 0.75f);
    EXPECT_TRUE(y.hero->doAtk1);
    EXPECT_FALSE(y.footsteps->mute());

    // Each round starts from a snapshot of h 0.25, v 0.75 and Punch held, then offers a centred
    // stick, no Punch and a Jump press. The old values surviving and doJumpDown staying false show
    // that the new controls were not read.
    for (GameState other : {GameState::LevelPaused, GameState::LevelObjective,
                            GameState::LevelCompleted, GameState::LevelFailed}) {
        SCOPED_TRACE(int(other));
        GameConstants::currentGameState = other;
        y.setStick(0, 0);
        controls.releaseButton("Punch");
        y.tap("Jump");
        EXPECT_TRUE(y.footsteps->mute());
        EXPECT_FLOAT_EQ(y.hero->v, 0.75f);
        EXPECT_FLOAT_EQ(y.hero->h, 0.25f);
        EXPECT_TRUE(y.hero->doAtk1);
        EXPECT_FALSE(y.hero->doJumpDown);
        EXPECT_FALSE(y.param("Jump"));  // no mode step ran
        EXPECT_TRUE(y.agent->enabled());
        // Back in play for one step with the same controls as before.
        GameConstants::currentGameState = GameState::GamePlay;
        // The controls are put back before the step, because a step in play overwrites the
        // snapshot; otherwise the next round would compare with zeros.
        controls.pressButton("Punch");
        y.setStick(0.25f, 0.75f);
        y.step();
        EXPECT_FALSE(y.footsteps->mute());
    }

    // The first step in play rewrites the whole snapshot.
    y.setStick(0, 0);
    controls.releaseButton("Punch");
    y.step();
    EXPECT_FLOAT_EQ(y.hero->v, 0);
    EXPECT_FLOAT_EQ(y.hero->h, 0);
    EXPECT_FALSE(y.hero->doAtk1);
}

TEST(HeroInput, ButtonsAndDevelopmentKeysFillTheSnapshot) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.engine.input().pressKey(yk::Key::Digit2);
    y.engine.virtualInput().pressButton("SelectWeapon");
    y.engine.virtualInput().pressButton("CamControl");
    y.step();
    EXPECT_TRUE(y.hero->doAtk2Down);
    EXPECT_TRUE(y.hero->doAtk2);
    EXPECT_TRUE(y.hero->doCombat);
    EXPECT_FALSE(y.hero->doClimb);
    y.step();  // pressed lasts one step, held goes on
    EXPECT_FALSE(y.hero->doAtk2Down);
    EXPECT_TRUE(y.hero->doAtk2);
    // SelectWeapon has not been released, yet doCombat drops: it follows the press, while doAtk2
    // follows the hold.
    EXPECT_FALSE(y.hero->doCombat);
    y.engine.input().releaseKey(yk::Key::Digit2);
    y.step();
    EXPECT_FALSE(y.hero->doAtk2);
}

TEST(HeroInput, FootstepPitchFollowsTheSumOfBothAxes) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    struct Case {
        float h, v, pitch;
    };
    // The pitch is (|h| + |v|) / 1.8, so signs do not matter: -0.5 and 0.25 give 0.75 / 1.8, about
    // 0.417. At rest it is 0 and the source stays unmuted.
    const Case cases[] = {{0, 0, 0},
                          {0, 1, 1 / 1.8f},
                          {0, -1, 1 / 1.8f},
                          {1, 0, 1 / 1.8f},
                          {0.6f, 0.6f, 1.2f / 1.8f},  // diagonal: faster than straight
                          {-0.5f, 0.25f, 0.75f / 1.8f},
                          {-1, -1, 2 / 1.8f}};
    for (const Case& c : cases) {
        y.setStick(c.h, c.v);
        y.step();
        EXPECT_NEAR(y.footsteps->pitch(), c.pitch, 1e-5f) << c.h << ", " << c.v;
        EXPECT_FALSE(y.footsteps->mute());
    }
}

// ---- Jump and the ground -----------------------------------------------------------------

TEST(HeroJump, RefusedInJumpAndLandStatesAndWithoutUpwardSpeedInALedgeJump) {
    struct Case {
        const char* state;
        bool canJump;
        bool starts;         // the jump starts: the agent is off for the jump delay
        bool upwardSpeed;    // the body is launched
        bool jumpFlagAfter;  // "Jump" after the step; a state tagged "LedgeJump" clears it again
    };
    // LedgeJump is the mixed case: the jump starts and turns the agent off, yet the body gets no
    // launch speed and the flag is cleared in the same step. The Jump and Land states refuse
    // outright, as does canJump false.
    const Case cases[] = {
        {"MoveTree.Tree", true, true, true, true},     {"Air.Jump", true, false, false, false},
        {"Air.Land", true, false, false, false},       {"Air.LedgeJump", true, true, false, false},
        {"MoveTree.Tree", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.canJump ? "" : ", canJump false"));
        HeroYard y(json{{"canJump", c.canJump}});
        ASSERT_TRUE(y.ok()) << y.error;
        y.step(10);  // settled on the ground
        ASSERT_TRUE(y.hero->Grounded());
        y.anim->play(c.state);
        y.tap("Jump");
        EXPECT_EQ(!y.agent->enabled(), c.starts);
        EXPECT_EQ(y.param("Jump"), c.jumpFlagAfter);
        if (c.upwardSpeed)
            EXPECT_NEAR(y.body->velocity().y, 4, 0.5f);
        else
            EXPECT_LT(y.body->velocity().y, 0.5f);
    }
}

TEST(HeroJump, AirborneJumpDoesNothingAndTheAgentComesBackAfterTheDelay) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.holdAt(Vec3(0, 5, 0));
    y.step();
    ASSERT_FALSE(y.hero->Grounded());
    y.tap("Jump");
    EXPECT_TRUE(y.agent->enabled());
    EXPECT_FALSE(y.param("Jump"));

    y.holdAt(Vec3(0, 0, 0));
    y.step();
    y.tap("Jump");
    EXPECT_FALSE(y.agent->enabled());
    // tap() took one step itself, so 1 + 55 = 56 steps make 1.12 s. Six more make 62 steps, or
    // 1.24 s, just past the delay.
    y.step(55);  // 1.12 s
    EXPECT_FALSE(y.agent->enabled());
    y.step(6);  // past 1.2 s
    EXPECT_TRUE(y.agent->enabled());
}

TEST(HeroGround, HorizontalVelocityIsCancelledOnTheGroundOnly) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.step(10);
    ASSERT_TRUE(y.hero->Grounded());
    y.body->setVelocity(Vec3(3, 0, -2));  // a push from outside
    y.step();
    EXPECT_NEAR(y.body->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(y.body->velocity().z, 0, 1e-4f);
    // Left alone, a speed of 3 would carry the ninja 0.6 units in ten steps of 0.02 s, far outside
    // the 0.01 allowed.
    const Vec3 before = y.object("Ninja")->transform().position();
    y.step(10);
    const Vec3 after = y.object("Ninja")->transform().position();
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.z, before.z, 0.01f);

    // In the air the push carries on.
    y.body->setPosition(Vec3(0, 20, 0));
    // The body is placed without holdAt(), which would make it kinematic; here physics has to go
    // on moving it.
    y.body->setVelocity(Vec3(3, 0, 0));
    y.step();
    ASSERT_FALSE(y.hero->Grounded());
    EXPECT_NEAR(y.body->velocity().x, 3, 0.05f);
}

TEST(HeroGround, BalancingOnLayerNineOnly) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    // The beam is 0.5 high around y 0.25, so its top is at 0.5 and the ninja stands on layer 9
    // there. At the origin only the ground is below it.
    y.holdAt(Vec3(10, 0.5f, 0));  // on the beam
    y.step();
    ASSERT_TRUE(y.hero->Grounded());
    EXPECT_TRUE(y.param("Balancing"));
    y.holdAt(Vec3(0, 0, 0));
    y.step();
    EXPECT_FALSE(y.param("Balancing"));
}

// ---- Walk toggle, turn, flags cleared by states ------------------------------------------

TEST(HeroWalk, KeyXAlternatesWalkingByTheStatePlaying) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.tapKey(yk::Key::X);
    EXPECT_TRUE(y.param("Walking"));
    y.tapKey(yk::Key::X);  // still running: the state is not the walk tree
    EXPECT_TRUE(y.param("Walking"));
    // The test controller has no transition driven by Walking, so the walk state is entered by
    // hand. In it a press clears the flag; in the run tree a press sets it, even when already set.
    y.anim->play("WalkTree.TreeW");
    y.tapKey(yk::Key::X);
    EXPECT_FALSE(y.param("Walking"));
    y.step(3);
    EXPECT_FALSE(y.param("Walking"));  // only a press changes it
}

TEST(HeroTurn, TurnStepFollowsMouseXAndCanRotate) {
    struct Case {
        float mX;
        bool canRotate;
        float degreesPerStep;
    };
    // The turn is 0.9 degrees per step for each unit of mX: -2 gives -1.8 per step and -18 over
    // ten steps. With canRotate false, mX has no effect.
    for (const Case& c :
         {Case{0, true, 0}, Case{1, true, 0.9f}, Case{-2, true, -1.8f}, Case{1, false, 0}}) {
        HeroYard y(json{{"mX", c.mX}, {"canRotate", c.canRotate}});
        ASSERT_TRUE(y.ok()) << y.error;
        y.holdAt(Vec3(0, 0, 0));
        y.step();
        const float before = y.object("Ninja")->transform().eulerAngles().y;
        y.step(10);
        float turned = y.object("Ninja")->transform().eulerAngles().y - before;
        // Angles wrap at a full turn, so a turn from 355 to 4 degrees first reads as -351 and
        // becomes 9.
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        EXPECT_NEAR(turned, c.degreesPerStep * 10, 0.05f) << c.mX << " " << c.canRotate;
    }
}

TEST(HeroStates, FlagsClearedByTheStatePlaying) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.anim->setBool("Jump", true);
    y.anim->play("Air.Jump");
    y.step();
    EXPECT_FALSE(y.param("Jump"));

    y.anim->setBool("Jump", true);
    y.anim->play("Air.LedgeJump");
    y.step();
    EXPECT_FALSE(y.param("Jump"));

    y.anim->setBool("Jump", true);
    y.anim->play("MoveTree.Tree");
    y.step();
    EXPECT_TRUE(y.param("Jump"));
}

// ---- Landing timer -----------------------------------------------------------------------

class HeroLanding : public ::testing::Test {
protected:
    HeroYard y;
    // The timer tests need a known start: CanLand set, the ninja on the ground and groundTime at
    // 0. GoogleTest makes a new fixture object for each test, so no timer value carries over.
    void SetUp() override {
        ASSERT_TRUE(y.ok()) << y.error;
        y.anim->setBool("CanLand", true);
        y.holdAt(Vec3(0, 0, 0));
        y.step();
        ASSERT_TRUE(y.hero->Grounded());
        ASSERT_FLOAT_EQ(y.field("groundTime").get<float>(), 0);
    }
    void airborne(int steps) {
        y.holdAt(Vec3(0, 5, 0));
        y.step(steps);
    }
    void grounded(int steps) {
        y.holdAt(Vec3(0, 0, 0));
        y.step(steps);
    }
    float groundTime() { return y.field("groundTime").get<float>(); }
};

// In the air the timer grows by 0.02 per step, so the checks at 0.18 and 0.22 lie on both sides of
// the 0.2 limit.
TEST_F(HeroLanding, InTheAirCanLandTurnsOnAtPointTwoAndTheTimerStopsPastPointThree) {
    airborne(9);  // 0.18 s
    EXPECT_FALSE(y.param("CanLand"));
    airborne(2);  // 0.22 s
    EXPECT_TRUE(y.param("CanLand"));
    airborne(20);
    EXPECT_TRUE(y.param("CanLand"));
    EXPECT_GT(groundTime(), 0.3f);
    // The 31 airborne steps would add up to 0.62 s. The timer stops at the first value past 0.3,
    // so it may exceed the limit by one step of 0.02, plus 0.001 for rounding.
    EXPECT_LE(groundTime(), 0.3f + 0.021f);
    // A real flight lands with the flag set, and the timer is held at 0 on the ground.
    grounded(1);
    EXPECT_FLOAT_EQ(groundTime(), 0);
    EXPECT_TRUE(y.param("CanLand"));
}

// While CanLand is off, the timer also runs on the ground: 5 steps in the air and 13 on the ground
// give 18 x 0.02 = 0.36, still under 0.4. Three more give 0.42, by which time the flag is back,
// and the next grounded step holds the timer at 0.
TEST_F(HeroLanding, AShortDropLandsWithoutTheFlagWhichReturnsAtPointFour) {
    airborne(5);  // 0.1 s: too short for a landing
    EXPECT_FALSE(y.param("CanLand"));
    grounded(13);  // the timer runs on from 0.1 to 0.36
    EXPECT_FALSE(y.param("CanLand"));
    EXPECT_NEAR(groundTime(), 0.36f, 1e-3f);
    grounded(3);  // 0.42
    EXPECT_TRUE(y.param("CanLand"));
    grounded(1);
    EXPECT_FLOAT_EQ(groundTime(), 0);
}

// ---- Camera toggle (late step) -----------------------------------------------------------

TEST(HeroCameraToggle, CamControlSwitchesThirdAndFirstPersonButNotOrbit) {
    using State = game::HeroCamera::CameraState;
    HeroYard y(
        json::object(), true,
        json::array(
            {{{"type", "HeroCamera"}, {"hero", {{"ref", "Ninja"}}}, {"useIdleOrbit", false}}}));
    ASSERT_TRUE(y.ok()) << y.error;
    auto* camera = y.object("Ninja")->getComponent<game::HeroCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->camState, State::ThirdPerson);
    y.tap("CamControl");
    EXPECT_EQ(camera->camState, State::FirstPerson);
    EXPECT_FALSE(y.hero->changeCamState);  // taken by the late step
    y.step(3);
    EXPECT_EQ(camera->camState, State::FirstPerson);
    y.tap("CamControl");
    EXPECT_EQ(camera->camState, State::ThirdPerson);

    camera->camState = State::Orbit;
    y.tap("CamControl");
    // In Orbit the request is used up without effect, so it cannot switch the view later.
    EXPECT_EQ(camera->camState, State::Orbit);
    EXPECT_FALSE(y.hero->changeCamState);
}

// A slow frame runs several physics steps before the late step; a press in it still toggles
// the view, once.
TEST(HeroCameraToggle, APressInAFrameOfSeveralStepsTogglesOnce) {
    using State = game::HeroCamera::CameraState;
    // With steps of 0.02 s these frames hold one, two and about five steps. Two is the telling
    // case: a toggle in each step would cancel out and leave ThirdPerson.
    for (float frame : {0.02f, 0.05f, 0.1f}) {
        SCOPED_TRACE(frame);
        HeroYard y(
            json::object(), true,
            json::array(
                {{{"type", "HeroCamera"}, {"hero", {{"ref", "Ninja"}}}, {"useIdleOrbit", false}}}));
        ASSERT_TRUE(y.ok()) << y.error;
        auto* camera = y.object("Ninja")->getComponent<game::HeroCamera>();
        ASSERT_EQ(camera->camState, State::ThirdPerson);
        y.engine.virtualInput().pressButton("CamControl");
        y.engine.runFrame(frame);
        y.engine.virtualInput().releaseButton("CamControl");
        EXPECT_EQ(camera->camState, State::FirstPerson);
        EXPECT_FALSE(y.hero->changeCamState);
        // A second frame without the press shows that no request is left over.
        y.engine.runFrame(frame);
        EXPECT_EQ(camera->camState, State::FirstPerson);
    }
}

// ---- Order of the Base step --------------------------------------------------------------

// A weapon press that leaves the player unarmed, or a climb press while climbing is not
// allowed, ends the step before the jump; a climb press that finds nothing goes on.
TEST(HeroBaseOrder, AnActionThatEndsTheStepSkipsTheJump) {
    struct Case {
        const char* button;
        bool canClimb;
        bool jumps;
    };
    for (const Case& c : {Case{"SelectWeapon", true, false}, Case{"Climb", false, false},
                          Case{"Climb", true, true}, Case{"Throw", true, true}}) {
        SCOPED_TRACE(std::string(c.button) + (c.canClimb ? "" : ", canClimb false"));
        HeroYard y(json{{"canClimb", c.canClimb}});
        ASSERT_TRUE(y.ok()) << y.error;
        y.step(10);
        auto& controls = y.engine.virtualInput();
        // The button goes down before tap() and up after it, so both presses fall in the same step
        // and their order inside that step decides the result.
        controls.pressButton(c.button);
        y.tap("Jump");
        controls.releaseButton(c.button);
        EXPECT_EQ(y.param("Jump"), c.jumps);
        EXPECT_EQ(!y.agent->enabled(), c.jumps);
    }
}

// Flags a playing state clears at the end of the Base step, unless layer 0 is blending.
TEST(HeroStates, TheCurrentStateClearsItsFlags) {
    // The flags in before are written to the animator ahead of the step, and after lists what must
    // be left; other flags are not checked.
    struct Case {
        const char* state;
        float normalizedTime;
        const char* heldButton;  // "" for none
        std::vector<std::pair<const char*, bool>> before, after;
    };
    const std::vector<Case> cases = {
        {"Air.Jump", 0, "", {{"Jump", true}}, {{"Jump", false}}},
        {"Air.LedgeJump", 0, "", {{"Jump", true}}, {{"Jump", false}}},
        {"MoveTree.Tree", 0, "", {{"Jump", true}}, {{"Jump", true}}},
        {"Actions.Throw", 0, "", {{"Throw", true}}, {{"Throw", false}}},
        {"Actions.StandUp", 0, "", {{"StandUp", true}}, {{"StandUp", false}}},
        // A tap gives one punch: the flag drops past 0.7 of the first; holding keeps it.
        {"PunchCombo.Punch1", 0.5f, "", {{"Attack1", true}}, {{"Attack1", true}}},
        {"PunchCombo.Punch1", 0.75f, "", {{"Attack1", true}}, {{"Attack1", false}}},
        {"PunchCombo.Punch1", 0.75f, "Punch", {{"Attack1", true}}, {{"Attack1", true}}},
        {"PunchCombo.Punch2", 0.1f, "Punch", {{"Attack1", true}}, {{"Attack1", false}}},
        {"KickCombo.Kick1", 0.75f, "", {{"Attack2", true}}, {{"Attack2", false}}},
        {"KickCombo.Kick1", 0.75f, "Kick", {{"Attack2", true}}, {{"Attack2", true}}},
        {"KickCombo.Kick2", 0.1f, "Kick", {{"Attack2", true}}, {{"Attack2", false}}},
        {"Actions.WallRun",
         0,
         "",
         {{"WallRunL", true}, {"WallRunR", true}, {"WallRunUp", true}},
         {{"WallRunL", false}, {"WallRunR", false}, {"WallRunUp", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.normalizedTime) + " " +
                     c.heldButton);
        HeroYard y;
        ASSERT_TRUE(y.ok()) << y.error;
        // A held button keeps the flag only in the first punch or kick; the second state of a
        // combo clears it even then, as early as 0.1.
        if (*c.heldButton) y.engine.virtualInput().pressButton(c.heldButton);
        y.anim->play(c.state, 0, c.normalizedTime);
        for (auto& [name, value] : c.before) y.anim->setBool(name, value);
        y.step();
        for (auto& [name, value] : c.after) EXPECT_EQ(y.param(name), value) << name;
        // Going through std::string compares the text, where two const char pointers would compare
        // addresses. StandUp also writes RandomM, which testController() declares without a
        // default.
        if (std::string(c.state) == "Actions.StandUp") {
            EXPECT_EQ(y.anim->getInteger("RandomM"), 3);
        }
    }
}

TEST(HeroStates, NothingIsClearedWhileLayerZeroBlends) {
    HeroYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.anim->play("Air.Jump");
    y.anim->setBool("Blend", true);
    y.step();  // the blend toward the run starts after this step
    ASSERT_TRUE(y.anim->isInTransition(0));
    // Jump is set only now: the step before still ran with Air.Jump unblended and would have
    // cleared it.
    y.anim->setBool("Jump", true);
    y.step();
    EXPECT_TRUE(y.param("Jump"));
}
