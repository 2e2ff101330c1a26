/*
 * Checks how the player character moves against walls, in water, as a ragdoll and when its feet
 * are placed on uneven ground. Each test builds its own MoveYard from JSON objects, sometimes with
 * settings for the hero, and stops at once if loading failed. It then sets the stick, the body or
 * the animator and advances the world in fixed steps. Results are read back from animator
 * parameters, the rigid body and the hero's fields. Order matters: input is set before the step
 * that should react to it, and some effects need a second step because they read what the previous
 * one left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MovementFixture.h"
#include "platform/animation/Model.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace movetest;
using game::BaseState;
using yk::Vec3;

namespace {

// Converts between seconds and step counts, as in int(0.7f / kStep), and gives the gravity gained
// in one step, 9.81 * kStep.
constexpr float kStep = yk::Time::kFixedStep;

json wall(const std::string& name, const Vec3& centre, const Vec3& size) {
    return {{"name", name},
            {"position", {centre.x, centre.y, centre.z}},
            {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}};
}

// Dropped from 3 m beside the walls given; returns once the ninja is airborne and moving.
void dropBeside(MoveYard& y) {
    // Callers set the stick before this, so the step below already sees it, and then step once
    // more before reading the wall run flags.
    y.body->setPosition(Vec3(0, 3, 0));
    y.step();
}

}  // namespace

// ---- Walls ahead on the ground -----------------------------------------------------------

TEST(WallGround, TheRaysAheadPickTheVaultHeight) {
    // A 1.2 wall stops the ray at 1 m but not the one at 1.4, so only the low flag is set. A 2.0
    // wall stops both, and then only the high flag is set. A 0.6 wall passes under both rays. In
    // the last case the wall is tall enough but a stick of 0.4 is too weak a push.
    struct Case {
        float wallHeight, stick;
        bool low, high;
    };
    // Rays at 1 m (0.45 long) and 1.4 m (0.48 long); the wall's face is 0.4 ahead.
    for (const Case& c : {Case{1.2f, 1, true, false}, Case{2.0f, 1, false, true},
                          Case{0.6f, 1, false, false}, Case{2.0f, 0.4f, false, false}}) {
        // Centring the box at half its height stands it on the ground at y = 0.
        MoveYard y(
            json::array({wall("Wall", Vec3(0, c.wallHeight / 2, 0.9f), Vec3(4, c.wallHeight, 1))}));
        ASSERT_TRUE(y.ok()) << y.error;
        y.setStick(0, c.stick);
        y.step(2);
        ASSERT_TRUE(y.hero->Grounded());
        EXPECT_EQ(y.param("WallLow"), c.low) << c.wallHeight << " " << c.stick;
        EXPECT_EQ(y.param("WallHigh"), c.high) << c.wallHeight << " " << c.stick;
    }
}

// ---- Wall runs ---------------------------------------------------------------------------

TEST(WallRun, ASideWallLiftsAtThreeAndCarriesForwardByTheStick) {
    // The wall's face is at x = -0.9 + 0.5 = -0.4, and it reaches from y = 0 to 10, so it covers
    // the 3 m drop.
    MoveYard y(json::array({wall("Left", Vec3(-0.9f, 5, 0), Vec3(1, 10, 10))}));
    ASSERT_TRUE(y.ok()) << y.error;
    y.setStick(0, 0.5f);
    dropBeside(y);
    y.step();
    EXPECT_TRUE(y.param("WallRunL"));
    EXPECT_FALSE(y.param("WallRunR"));
    // Set before the physics step, which then adds one step of gravity.
    const Vec3 v = y.body->velocity();
    // With a step of 0.02 s this is 3 - 0.196, about 2.80.
    EXPECT_NEAR(v.y, 3 - 9.81f * kStep, 0.01f);
    EXPECT_NEAR(v.z, 0.5f, 0.01f);
}

// The faces are at x = -0.4 and 0.4 with nothing ahead, so both side flags come on while the
// upward one stays off.
TEST(WallRun, WithWallsOnBothSidesTheLeftWinsAndBothFlagsAreSet) {
    MoveYard y(json::array({wall("Left", Vec3(-0.9f, 5, 0), Vec3(1, 10, 10)),
                            wall("Right", Vec3(0.9f, 5, 0), Vec3(1, 10, 10))}));
    ASSERT_TRUE(y.ok()) << y.error;
    y.setStick(0, 1);
    dropBeside(y);
    y.step();
    EXPECT_TRUE(y.param("WallRunL"));
    EXPECT_TRUE(y.param("WallRunR"));
    EXPECT_FALSE(y.param("WallRunUp"));
}

// A full stick gives 1 * 0.5 = 0.5 forward. Unlike the side wall there is no lift of 3 here: the
// vertical speed is just one step of gravity, about -0.196.
TEST(WallRun, AWallAheadRunsUpAtHalfTheForwardAxis) {
    MoveYard y(json::array({wall("Ahead", Vec3(0, 5, 0.9f), Vec3(10, 10, 1))}));
    ASSERT_TRUE(y.ok()) << y.error;
    y.setStick(0, 1);
    dropBeside(y);
    y.step();
    EXPECT_TRUE(y.param("WallRunUp"));
    const Vec3 v = y.body->velocity();
    EXPECT_NEAR(v.z, 0.5f, 0.01f);
    EXPECT_NEAR(v.y, -9.81f * kStep, 0.01f);
}

// canWallRun is the hero's own record of the cool-down: it goes false when a run has used up its
// time and true again 3 s later. The checks sit just either side of both limits, so a change to
// either duration needs new step counts here.
TEST(WallRun, LastsAtMost075SecondsThenCoolsDownFor3) {
    MoveYard y(json::array({wall("Left", Vec3(-0.9f, 50, 0), Vec3(1, 100, 100))}));
    ASSERT_TRUE(y.ok()) << y.error;
    y.setStick(0, 1);
    y.body->setPosition(Vec3(0, 60, 0));  // a long way to fall: airborne throughout
    y.step(2);
    ASSERT_TRUE(y.param("WallRunL"));
    // With the two steps above this is about 0.74 s into the run, just short of the 0.75 limit.
    y.step(int(0.7f / kStep));
    EXPECT_TRUE(y.hero->canWallRun);
    // Now about 0.84 s, past the limit: the run ends although the wall and the stick have not
    // changed.
    y.step(int(0.1f / kStep));
    EXPECT_FALSE(y.hero->canWallRun);
    EXPECT_FALSE(y.param("WallRunL"));
    // About 3.74 s in all. The cool-down that began near 0.75 s ends near 3.75 s, so it should
    // still hold here, and the next 0.2 s carries it past the end.
    y.step(int(2.9f / kStep));
    EXPECT_FALSE(y.hero->canWallRun);
    EXPECT_FALSE(y.param("WallRunL"));
    y.step(int(0.2f / kStep));
    EXPECT_TRUE(y.hero->canWallRun);
}

TEST(WallRun, NoRunWithTheStickBelowAFifthOrWhenSwitchedOff) {
    // Each pair blocks the run for one reason only: a stick of 0.1 is under 0.2 with runs allowed,
    // and a full stick is pushed with runs switched off.
    for (auto [stick, allowed] : {std::pair{0.1f, true}, std::pair{1.0f, false}}) {
        MoveYard y(json::array({wall("Left", Vec3(-0.9f, 5, 0), Vec3(1, 10, 10))}),
                   json{{"canWallRun", allowed}});
        ASSERT_TRUE(y.ok()) << y.error;
        y.setStick(0, stick);
        dropBeside(y);
        y.step();
        EXPECT_FALSE(y.param("WallRunL")) << stick;
    }
}

// ---- Water -------------------------------------------------------------------------------

namespace {

// A water volume whose surface is at y = 6, standing on the ground; the ninja stands in it at
// the origin.
json pool() {
    // The box is 7 high and centred at 2.5, so it spans y = -1 to 6, and x and z from -10 to 10.
    // View is a bare object pitched by 30 degrees, which tests hand to the hero as its camera.
    return json::array(
        {{{"name", "WaterTrigger"},
          {"position", {0, 2.5, 0}},
          {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {20, 7, 20}}}}}},
         {{"name", "View"}, {"rotation", {30, 0, 0}}}});
}

}  // namespace

// The ninja starts on the floor of the pool, so a single step is enough to enter the water. distY
// then holds the height of the surface, and gravity is off so that floating alone sets the height.
TEST(Swimming, EnteringTheWaterFloatsTheOrigin16BelowTheSurface) {
    MoveYard y(pool(), json{{"cam", {{"ref", "View"}}}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.step();
    ASSERT_EQ(y.hero->baseState, BaseState::Swim);
    EXPECT_FLOAT_EQ(y.field("distY").get<float>(), 6);
    EXPECT_FALSE(y.body->useGravity());
    // Eight seconds let the rise from the floor settle into a swing; the extremes are taken over
    // the next four.
    y.step(int(8 / kStep));
    // Starting from impossible extremes makes the first sample replace both values.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < int(4 / kStep); ++i) {
        y.step();
        low = std::min(low, y.ninja().position().y);
        high = std::max(high, y.ninja().position().y);
    }
    // The origin swings about 6 - 1.6 = 4.4.
    EXPECT_LT(low, 4.4f);
    EXPECT_GT(high, 4.4f);
    EXPECT_NEAR((low + high) / 2, 4.4f, 0.2f);
    // WaterLevel is the depth of the origin under the surface, about 1.6 when it floats at rest.
    EXPECT_NEAR(y.anim->getFloat("WaterLevel"), 6 - y.ninja().position().y, 0.05f);
    EXPECT_FLOAT_EQ(y.body->drag(), 1.4f);
}

// Only the forward axis is pushed, so any downward part of the velocity has to come from the pitch
// of the view.
TEST(Swimming, UnderWaterTheStickSwimsAlongTheCamerasView) {
    MoveYard y(pool(), json{{"cam", {{"ref", "View"}}}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.body->setPosition(Vec3(0, 2, 0));  // 4 below the surface
    y.step();
    ASSERT_EQ(y.hero->baseState, BaseState::Swim);
    y.setStick(0, 1);
    y.step();
    const Vec3 dir = glm::normalize(y.body->velocity());
    const Vec3 view = y.object("View")->transform().forward();
    EXPECT_NEAR(glm::dot(dir, view), 1, 1e-3f);
    // With the swimming drag of 1.4 a step of 0.02 s takes off about 2.5 * 0.028 = 0.07, which the
    // tolerance of 0.1 covers.
    EXPECT_NEAR(glm::length(y.body->velocity()), 2.5f, 0.1f);  // less one step of drag
}

TEST(Swimming, AtTheSurfacePushingForwardTurnsTheVelocityBackAndDown) {
    MoveYard y(pool(), json{{"cam", {{"ref", "View"}}}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.body->setPosition(Vec3(0, 5, 0));  // 1 below the surface, above the float depth
    y.step();
    y.setStick(0, 1);
    // Clears what the step of entering the water left, so the signs below come from the ten steps
    // that follow.
    y.body->setVelocity(Vec3(0));
    y.step(10);
    ASSERT_FALSE(y.hero->Grounded());
    EXPECT_LT(y.body->velocity().z, 0);
    EXPECT_LT(y.body->velocity().y, 0);
}

TEST(Swimming, LeavingTheWaterRestoresGravityDragAndTheOnFootController) {
    // A base drag of 0.3 differs from the 1.4 used in water, so the check below can tell that it
    // was put back.
    MoveYard y(pool(), json{{"baseDrag", 0.3}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.step(5);
    ASSERT_EQ(y.hero->baseState, BaseState::Swim);
    // The pool ends at x = 10, so 25 is well outside it.
    y.body->setPosition(Vec3(25, 0, 0));
    y.step(2);
    EXPECT_EQ(y.hero->baseState, BaseState::Base);
    EXPECT_TRUE(y.body->useGravity());
    EXPECT_FLOAT_EQ(y.body->drag(), 0.3f);
    EXPECT_EQ(y.anim->controller, y.hero->animCtrl.baseC);
    EXPECT_FLOAT_EQ(y.field("distY").get<float>(), 0);
}

TEST(Swimming, WithoutTheSwimmingControllerThePlayerOnlyLosesGravity) {
    MoveYard y(pool());
    ASSERT_TRUE(y.ok()) << y.error;
    // The controller is removed first, then the ninja is taken out of the pool and put back, so
    // the entry under test happens without it. Gravity still goes off, but the state stays Base.
    y.hero->animCtrl.swim = nullptr;
    y.body->setPosition(Vec3(25, 0, 0));
    y.step(2);
    y.body->setPosition(Vec3(0, 0, 0));
    y.step(2);
    EXPECT_EQ(y.hero->baseState, BaseState::Base);
    EXPECT_FALSE(y.body->useGravity());
}

// ---- Ragdoll -----------------------------------------------------------------------------

namespace {

// Both the Hips child and its parent object are used without a check, so the yard's ninja must
// have them.
yk::Rigidbody* hips(MoveYard& y) {
    return y.object("Ninja")->transform().find("Hips")->sceneObject().getComponent<yk::Rigidbody>();
}

}  // namespace

// Past 0.4 of the fall, in the air and falling fast, the ragdoll starts. Not on the ground
// (just after a ragdoll the state still reads as the fall it began in), nor while slow (a
// wall run's long flight stays on its feet).
TEST(Ragdoll, ALongFallWakesTheBonesAndHandsTheBodyToThem) {
    // The second row meets all the conditions. Each other row spoils it: too early in the fall,
    // too slow, or on the ground. Starting at 8, two steps of gravity add only about 0.4, so that
    // row stays slow.
    const struct {
        float t;
        bool airborne;
        float fallSpeed;
        bool starts;
    } cases[] = {{0.3f, true, 14, false},
                 {0.5f, true, 14, true},
                 {0.5f, true, 8, false},
                 {0.5f, false, 0, false}};
    for (const auto& [t, airborne, fallSpeed, starts] : cases) {
        SCOPED_TRACE(testing::Message()
                     << t << (airborne ? " in the air at " : " on the ground at ") << fallSpeed);
        MoveYard y(json::array());
        ASSERT_TRUE(y.ok()) << y.error;
        if (airborne) {
            y.body->setPosition(Vec3(0, 8, 0));
            y.step();  // lifted there: the body is held up, as by a floor, once
            y.body->setVelocity(Vec3(0, -fallSpeed, 0));
        }
        y.anim->play("Air.Fall", 0, t);
        y.step();
        y.step();  // the test reads the state of the previous step
        EXPECT_EQ(y.hero->baseState == BaseState::PhysX, starts);
        // The remaining checks are about the hand-over: the animator stops, the main body becomes
        // kinematic, and the bones turn dynamic with solid colliders.
        if (!starts) continue;
        EXPECT_FALSE(y.anim->enabled());
        EXPECT_TRUE(y.body->isKinematic());
        yk::Rigidbody* bone = hips(y);
        EXPECT_FALSE(bone->isKinematic());
        EXPECT_FALSE(bone->sceneObject().getComponent<yk::SphereCollider>()->isTrigger());
        EXPECT_TRUE(y.engine.module<yk::PhysicsWorld>()->getIgnoreLayerCollision(8, 8));
    }
}

TEST(Ragdoll, AtRestOnTheGroundTheStandUpFollowsTheHipsFacing) {
    // At pitch 0 the hips' forward axis is 90 degrees from up, and at -60 it is 30, both within
    // 100. At 90 it points straight down, 180 from up, and at 130 it is 140 from up, so those two
    // get variant 1.
    struct Case {
        float pitch;  // of the hips; 90 points their forward axis down
        int variant;
    };
    // Within 100 degrees of up: variant 0; further round: variant 1.
    for (const Case& c : {Case{0, 0}, Case{-60, 0}, Case{90, 1}, Case{130, 1}}) {
        MoveYard y(json::array());
        ASSERT_TRUE(y.ok()) << y.error;
        // The hips are turned before the ragdoll starts, so the bones begin to fall from this
        // pose.
        y.object("Ninja")->transform().find("Hips")->setEulerAngles(Vec3(c.pitch, 0, 0));
        y.hero->startRagdoll = true;
        y.step(2);
        ASSERT_EQ(y.hero->baseState, BaseState::PhysX);
        int steps = 0;
        // The limit of 500 steps, 10 s, turns a ragdoll that never comes to rest into a failed
        // check instead of an endless loop.
        while (y.hero->baseState == BaseState::PhysX && steps < 500) {
            y.step();
            ++steps;
        }
        EXPECT_EQ(y.hero->baseState, BaseState::Base) << c.pitch;
        EXPECT_EQ(y.anim->getInteger("RandomM"), c.variant) << c.pitch;
        EXPECT_TRUE(y.param("StandUp"));
        EXPECT_TRUE(y.anim->enabled());
        EXPECT_FALSE(y.body->isKinematic());
        EXPECT_TRUE(hips(y)->isKinematic());
        EXPECT_FALSE(y.hero->startRagdoll);
        // The player's origin came down with the hips.
        EXPECT_LT(y.ninja().position().y, 0.5f);
    }
}

TEST(Ragdoll, TheClimbButtonOrTheRequestGetsUpAtOnce) {
    for (bool byButton : {true, false}) {
        MoveYard y(json::array());
        ASSERT_TRUE(y.ok()) << y.error;
        // From 20 m up the ragdoll cannot have come to rest within a few steps, so getting up can
        // only be the answer to the button or the request.
        y.body->setPosition(Vec3(0, 20, 0));  // still falling when asked
        y.hero->startRagdoll = true;
        y.step(3);
        ASSERT_EQ(y.hero->baseState, BaseState::PhysX);
        if (byButton) {
            y.tap("Climb");
        } else {
            y.hero->endRagdoll = true;
            y.step();
        }
        EXPECT_EQ(y.hero->baseState, BaseState::Base) << byButton;
        EXPECT_EQ(y.anim->getInteger("RandomM"), 1) << byButton;
        // The request is used up by getting up; left set, it would cut the next ragdoll short.
        EXPECT_FALSE(y.hero->endRagdoll);
    }
}

// ---- Foot placement ----------------------------------------------------------------------

namespace {

// Gives the animator a real model to place feet with and makes the body kinematic, so that neither
// gravity nor contacts move it. It must return void, since ASSERT_TRUE leaves a function with a
// plain return.
void withModel(MoveYard& y) {
    std::string error;
    auto model =
        yk::Model::loadFile(std::string(YK_SOURCE_DIR) + "/assets/models/ninja.glb", error);
    ASSERT_TRUE(model) << error;
    y.anim->setModel(model);
    y.body->setKinematic(true);
    y.step();
}

}  // namespace

// On the move the weight loses 0.02 + 0.2 = 0.22 a step, so it goes from 1 to 0.78 and reaches 0
// on the fifth step, where it is held. At rest it gains 0.02 + 0.1 = 0.12 a step.
TEST(FeetPlacement, TheLayerFadesOutOnTheMoveAndBackInAtRest) {
    MoveYard y(json::array());
    ASSERT_TRUE(y.ok()) << y.error;
    withModel(y);
    ASSERT_FLOAT_EQ(y.anim->layerWeight(1), 1);
    y.setStick(0, 1);
    y.step();
    EXPECT_NEAR(y.anim->layerWeight(1), 1 - (kStep + 0.2f), 1e-5f);
    y.step(10);
    EXPECT_FLOAT_EQ(y.anim->layerWeight(1), 0);
    y.setStick(0, 0);
    y.step();
    EXPECT_NEAR(y.anim->layerWeight(1), kStep + 0.1f, 1e-5f);
}

TEST(FeetPlacement, SwitchedOffTheLayerWeightDropsToZero) {
    MoveYard y(json::array(), json{{"useIdleFeetPlacement", false}});
    ASSERT_TRUE(y.ok()) << y.error;
    withModel(y);
    y.step();
    // Two steps have run, counting the one in withModel. A fade of 0.22 a step would still leave
    // 0.56, so zero means an immediate drop.
    EXPECT_FLOAT_EQ(y.anim->layerWeight(1), 0);
}

TEST(FeetPlacement, FeetGoOntoUnevenGroundOnlyBeyondAQuarterMetre) {
    for (auto [stepHeight, placed] : {std::pair{0.3f, true}, std::pair{0.2f, false}}) {
        // A step under the right foot only (the feet rays are 0.22 either side).
        MoveYard y(
            json::array({wall("Step", Vec3(0.6f, stepHeight / 2, 0), Vec3(0.9f, stepHeight, 2))}));
        ASSERT_TRUE(y.ok()) << y.error;
        withModel(y);
        y.body->setPosition(Vec3(0, 0, 0));
        y.step(2);
        const Vec3 right = y.anim->footGoal(yk::Animator::Foot::Right);
        const Vec3 left = y.anim->footGoal(yk::Animator::Foot::Left);
        if (placed) {
            EXPECT_NEAR(right.y, stepHeight + 0.09f, 1e-3f);
            EXPECT_NEAR(left.y, 0.09f, 1e-3f);
            EXPECT_NEAR(right.x, 2 / 9.0f, 1e-3f);
        } else {
            EXPECT_NE(right.y, stepHeight + 0.09f);
        }
    }
}
