/*
 * Drives the player's climbing step by step in a small yard built from JSON objects, following a
 * climb from the search through the approach to hanging, corners, pull-ups, walls and letting go.
 * Many tests jump straight to a phase by writing climbState, the body's position or the animator's
 * state, then step and read the result. Letting go takes two steps: climbState becomes None first,
 * and the following step restores baseState and the non-kinematic body. Hanging means 2.12 below
 * the edge and 0.2 in front of it, numbers that recur in the expected positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MovementFixture.h"

using namespace movetest;
using game::BaseState;
using game::ClimbState;
using yk::Vec3;

namespace {

// Turns the speeds per second in the tables below into the distance covered in one step.
constexpr float kStep = yk::Time::kFixedStep;

// A ledge 3 m up just in front of the ninja standing at the origin: the search capsule's top
// (2.12 + 0.4) is 0.38 below the slab, a short climb.
json ledgeAhead(const std::string& name = "climbObject", float yaw = 0) {
    // The edge is 4 wide and centred on x = 0, so it runs from -2 to 2, with its face at z = 0.3
    // when yaw is 0.
    return json::array({climbable(name, Vec3(0, 3, 0.3f), 4, yaw)});
}

}  // namespace

// ---- The search --------------------------------------------------------------------------

TEST(ClimbSearch, TheStickMustBeUpOrDownBeyondAFifth) {
    // 0.2 and -0.2 are in the list because the limit itself does not count as pushed. Each value
    // gets a new yard, so no earlier attempt can influence it.
    for (float v : {0.0f, 0.2f, -0.2f, 0.15f}) {
        MoveYard y(ledgeAhead());
        ASSERT_TRUE(y.ok()) << y.error;
        y.climb(v);
        EXPECT_EQ(y.hero->climbState, ClimbState::None) << v;
        EXPECT_EQ(y.hero->baseState, BaseState::Base) << v;
        EXPECT_FALSE(y.body->isKinematic()) << v;
    }
}

TEST(ClimbSearch, TheObjectsNameGivesTheKindAndItsFlags) {
    struct Case {
        const char* name;
        ClimbState state;
        bool top, overhang;
    };
    // The suffixes add up: Top sets isTop, Oh sets isOverhang, and TopOh sets both. The slab stays
    // the same in all cases, so the name alone makes the difference.
    for (const Case& c : {Case{"climbObject", ClimbState::Climb, false, false},
                          Case{"climbObjectOh", ClimbState::Climb, false, true},
                          Case{"climbObjectTop", ClimbState::Climb, true, false},
                          Case{"climbObjectTopOh", ClimbState::Climb, true, true},
                          Case{"climbWall", ClimbState::Wall, true, false},  // grounded
                          Case{"climbArea", ClimbState::Area, false, false}}) {
        MoveYard y(ledgeAhead(c.name));
        ASSERT_TRUE(y.ok()) << y.error;
        y.climb(1);
        EXPECT_EQ(y.hero->climbState, c.state) << c.name;
        EXPECT_EQ(y.hero->baseState, BaseState::Climb) << c.name;
        EXPECT_TRUE(y.body->isKinematic()) << c.name;
        EXPECT_EQ(y.anim->controller, y.hero->animCtrl.climb) << c.name;
        EXPECT_EQ(y.field("isTop"), c.top) << c.name;
        EXPECT_EQ(y.field("isOverhang"), c.overhang) << c.name;
        EXPECT_EQ(y.curT(), c.name);
        // The variant may differ from climb to climb, so only its range of 0 to 2 is checked.
        const int variant = y.anim->getInteger("RandomM");
        EXPECT_TRUE(variant >= 0 && variant <= 2) << variant;
    }
}

TEST(ClimbSearch, AnyOtherNameStartsNoClimbButMarksTheApproach) {
    MoveYard y(ledgeAhead("Shelf"));
    ASSERT_TRUE(y.ok()) << y.error;
    y.climb(1);
    EXPECT_EQ(y.hero->climbState, ClimbState::None);
    EXPECT_EQ(y.hero->baseState, BaseState::Base);
    EXPECT_FALSE(y.body->isKinematic());
    EXPECT_EQ(y.field("isClimb"), true);
}

TEST(ClimbSearch, WithoutTheClimbingControllerTheClimbIsNotEntered) {
    MoveYard y(ledgeAhead());
    ASSERT_TRUE(y.ok()) << y.error;
    // Removed after the yard is built, so the ledge is still there to be found. Both the mode and
    // the animator's controller must then stay as they were.
    y.hero->animCtrl.climb = nullptr;
    const auto onFoot = y.anim->controller;
    y.climb(1);
    EXPECT_EQ(y.hero->baseState, BaseState::Base);
    EXPECT_EQ(y.anim->controller, onFoot);
}

TEST(ClimbSearch, AnEdgeMoreThan60DegreesOffThePlayersRightIsRefused) {
    // 59 and 61 bracket the limit, and -59 shows that turning the other way is accepted just the
    // same.
    for (auto [yaw, taken] :
         {std::pair{0.0f, true}, std::pair{59.0f, true}, std::pair{-59.0f, true},
          std::pair{61.0f, false}, std::pair{120.0f, false}}) {
        MoveYard y(ledgeAhead("climbObject", yaw));
        ASSERT_TRUE(y.ok()) << y.error;
        y.climb(1);
        EXPECT_EQ(y.hero->baseState == BaseState::Climb, taken) << yaw;
        if (taken) {
            // Hanging takes the edge's heading.
            EXPECT_NEAR(yk::math::deltaAngle(y.ninja().eulerAngles().y, yaw), 0, 0.01f) << yaw;
        }
    }
}

TEST(ClimbSearch, InTheAirTheSearchReachesOnly04Up) {
    // The slab 0.98 above the capsule's top: found from the ground (3 m search); in the air
    // only once it is within 0.4.
    const json ledge = json::array({climbable("climbObject", Vec3(0, 3.6f, 0.3f))});
    // The slab's underside is at 3.5 and the capsule's top at 2.52 when standing, which gives the
    // gap of 0.98.
    MoveYard ground(ledge);
    ASSERT_TRUE(ground.ok()) << ground.error;
    ground.climb(1);
    EXPECT_EQ(ground.hero->climbState, ClimbState::Climb);
    EXPECT_FLOAT_EQ(ground.hero->climbCheckDistance, 3);

    MoveYard air(ledge);
    ASSERT_TRUE(air.ok()) << air.error;
    // A kinematic body is not pulled down by gravity, so it stays at the height set here while the
    // steps run. At 0.3 the capsule's top is at 2.82, still 0.68 below the slab.
    air.body->setKinematic(true);
    air.body->setPosition(Vec3(0, 0.3f, 0));  // the ground ray misses
    air.step();
    ASSERT_FALSE(air.hero->Grounded());
    air.climb(1);
    EXPECT_EQ(air.hero->climbState, ClimbState::None);
    EXPECT_FLOAT_EQ(air.hero->climbCheckDistance, 0.4f);

    // The capsule's top is now at 3.32, leaving a gap of 0.18.
    air.body->setPosition(Vec3(0, 0.8f, 0));  // now 0.4 reaches it
    air.step();
    air.climb(1);
    EXPECT_EQ(air.hero->climbState, ClimbState::Climb);
}

TEST(ClimbSearch, ARepeatedHitOnTheSameObjectKeepsTheFirstPoint) {
    MoveYard y(ledgeAhead());
    ASSERT_TRUE(y.ok()) << y.error;
    y.climb(1);
    const Vec3 first = y.nextPoint();
    EXPECT_NEAR(first.x, 0, 0.05f);

    // Searched again from a metre to the side: same object, same target.
    y.hero->baseState = BaseState::Base;
    // climbState was not reset, so the ledge still counts as the current target: searching from x
    // = 1 leaves the point near x = 0 where it was.
    y.body->setPosition(Vec3(1, 0, 0));
    y.step();
    y.climb(1);
    EXPECT_EQ(y.hero->baseState, BaseState::Climb);
    EXPECT_EQ(y.nextPoint(), first);

    // Once the climb has been left the next search takes its own point.
    y.hero->climbState = ClimbState::None;
    // This step sees climbState None, returns to Base and clears curT, so the same ledge counts as
    // new in the next search.
    y.step();
    EXPECT_EQ(y.hero->baseState, BaseState::Base);
    EXPECT_EQ(y.curT(), "");
    y.body->setPosition(Vec3(1, 0, 0));
    y.step();
    y.climb(1);
    EXPECT_NEAR(y.nextPoint().x, 1, 0.05f);
}

// ---- Approach ----------------------------------------------------------------------------

TEST(ClimbApproach, SetsTheFlagOfItsKind) {
    struct Case {
        float pivotY, stick;
        const char* flag;
    };
    // Up: the slab 0.38 or 1.58 above the capsule's top; down: 0.72 or 1.22 below its foot.
    for (const Case& c : {Case{3, 1, "ClimbShort"}, Case{4.2f, 1, "Climb"},
                          Case{1.0f, -1, "ClimbDownShort"}, Case{0.5f, -1, "ClimbDown"}}) {
        MoveYard y(json::array({climbable("climbObject", Vec3(0, c.pivotY, 0.3f))}));
        ASSERT_TRUE(y.ok()) << y.error;
        y.climb(c.stick);
        ASSERT_EQ(y.hero->climbState, ClimbState::Climb) << c.flag;
        y.step();
        // Looks at all four flags in each case, so a second flag raised beside the right one fails
        // too.
        for (const char* f : {"Climb", "ClimbShort", "ClimbDown", "ClimbDownShort"})
            EXPECT_EQ(y.param(f), std::string(f) == c.flag) << c.flag << " / " << f;
    }
}

TEST(ClimbApproach, WaitsForThePreparationThenMovesToTheHangPointAndHangs) {
    MoveYard y(ledgeAhead("climbObjectOh"));
    ASSERT_TRUE(y.ok()) << y.error;
    y.climb(1);
    y.anim->play("Hang.Prepare");
    y.step();
    const Vec3 start = y.ninja().position();
    // Starts the state again, so that the ten steps begin at the start of the preparation and not
    // partway through it.
    y.anim->play("Hang.Prepare");
    y.step(10);
    EXPECT_EQ(y.ninja().position(), start);

    y.anim->play("Hang.Idle");
    const Vec3 nextPoint = y.nextPoint();
    // With yaw 0 the wall lies toward +z, so stepping back from it means subtracting from z.
    const Vec3 target = nextPoint - Vec3(0, 2.12f, 0) - Vec3(0, 0, 0.2f);
    int steps = 0;
    // The cap makes a climb that never arrives fail at the check below instead of looping forever.
    // The other step loops in these tests are bounded for the same reason.
    while (y.hero->climbState == ClimbState::Climb && steps < 200) {
        y.step();
        ++steps;
    }
    EXPECT_EQ(y.hero->climbState, ClimbState::Edge);
    // Arriving within 0.1 is enough to start hanging; the distance matching at the edge removes
    // what is left.
    EXPECT_LE(glm::distance(y.ninja().position(), target), 0.1f);
    EXPECT_FALSE(y.param("ClimbShort"));
    EXPECT_TRUE(y.param("Overhang"));
}

// Pulled back on the ground, a climb up is let go; a climb down, which begins on the ground
// with the stick pulled back, goes on.
TEST(ClimbApproach, PullingBackOnTheGroundLetsGoOfAClimbUpOnly) {
    struct Case {
        const char* name;
        float pivotY, stick;
        bool letsGo;
    };
    for (const Case& c : {Case{"up", 3, 1, true}, Case{"down", 1.0f, -1, false}}) {
        SCOPED_TRACE(c.name);
        MoveYard y(json::array({climbable("climbObject", Vec3(0, c.pivotY, 0.3f))}));
        ASSERT_TRUE(y.ok()) << y.error;
        y.climb(c.stick);
        ASSERT_EQ(y.hero->climbState, ClimbState::Climb);
        // Holds the climb in its preparation, before the ninja has left the ground, so pulling
        // back is tested there.
        y.anim->play("Hang.Prepare");
        y.setStick(0, -1);
        y.step();
        EXPECT_EQ(y.hero->climbState == ClimbState::None, c.letsGo);
        y.step();
        // The mode, the physics body and the on-foot controller follow one step after climbState.
        EXPECT_EQ(y.hero->baseState == BaseState::Base, c.letsGo);
        EXPECT_EQ(!y.body->isKinematic(), c.letsGo);
        EXPECT_EQ(y.anim->controller == y.hero->animCtrl.baseC, c.letsGo);
    }
}

// ---- Hanging at an edge ------------------------------------------------------------------

namespace {

// Hanging from the ledge of ledgeAhead() at local x (the edge is 4 wide).
void hangAt(MoveYard& y, float localX) {
    // The real search comes first because it sets the target, the climbing controller and the
    // kinematic body; only the approach is skipped. localX is a fraction of the width: 0.45
    // becomes x = 1.8. It fits only a ledge at yaw 0 that is 4 wide.
    y.climb(1);
    y.hero->climbState = ClimbState::Edge;
    y.body->setPosition(Vec3(localX * 4, 3 - 2.12f, 0.3f - 0.2f));
    y.anim->play("Hang.Idle");
}

}  // namespace

TEST(ClimbEdge, TheEndsShowTheEndPoseAndBeyondHalfTheWidthThePlayerLetsGo) {
    struct Case {
        float x;
        bool hangL, hangR, letGo;
    };
    // The end pose begins between 0.43 and 0.45 of the width. The edge itself ends at 0.5, so
    // 0.51, which is x = 2.04, is past it: the pose flag is still set in the step that lets go.
    for (const Case& c : {Case{0, false, false, false}, Case{0.43f, false, false, false},
                          Case{0.45f, false, true, false}, Case{-0.45f, true, false, false},
                          Case{0.51f, false, true, true}, Case{-0.51f, true, false, true}}) {
        MoveYard y(ledgeAhead());
        ASSERT_TRUE(y.ok()) << y.error;
        hangAt(y, c.x);
        y.step();
        EXPECT_EQ(y.param("HangL"), c.hangL) << c.x;
        EXPECT_EQ(y.param("HangR"), c.hangR) << c.x;
        EXPECT_EQ(y.hero->climbState == ClimbState::None, c.letGo) << c.x;
        y.step();
        EXPECT_EQ(y.hero->baseState == BaseState::Base, c.letGo) << c.x;
        EXPECT_EQ(!y.body->isKinematic(), c.letGo) << c.x;
    }
}

TEST(ClimbEdge, ShimmyIsQuickInOneHalfOfTheCycleAndSlowInTheOther) {
    struct Case {
        float h, cycle, speed;
    };
    // Only the fraction of the cycle counts, so 2.2 behaves like 0.2. Going right is quick in the
    // first half and going left in the second.
    for (const Case& c : {Case{1, 0.2f, 0.9f}, Case{1, 0.7f, 0.3f}, Case{1, 2.2f, 0.9f},
                          Case{-1, 0.2f, -0.3f}, Case{-1, 0.7f, -0.9f}}) {
        MoveYard y(ledgeAhead());
        ASSERT_TRUE(y.ok()) << y.error;
        hangAt(y, 0);
        y.step(3);  // settled
        const float x = y.ninja().position().x;
        // Sets the point in the cycle directly, and a single step follows, so the speed belongs to
        // that half alone.
        y.anim->play("Hang.Shimmy", 0, c.cycle);
        y.setStick(c.h, 0);
        y.step();
        EXPECT_NEAR(y.ninja().position().x - x, c.speed * kStep, 1e-4f) << c.h << " at " << c.cycle;
    }
}

TEST(ClimbEdge, DistanceMatchingHoldsTheHangDepthAndTheGapToTheWall) {
    MoveYard y(ledgeAhead());
    ASSERT_TRUE(y.ok()) << y.error;
    hangAt(y, 0);
    // Starts at y = 0.5 and z = -0.3; the hang belongs at y = 0.88 and z = 0.1.
    y.body->setPosition(Vec3(0, 3 - 2.5f, 0.3f - 0.6f));  // too deep, too far out
    y.step(100);
    const Vec3 p = y.ninja().position();
    // Matching stops once the distance rounds to the wanted one, as 0.204 does to 0.2 in the
    // ClimbMatch test, so a small remainder is normal and the tolerance leaves room for it.
    EXPECT_NEAR(p.y, 3 - 2.12f, 0.006f);
    EXPECT_NEAR(p.z, 0.3f - 0.2f, 0.006f);
}

TEST(ClimbEdge, AClimbableObjectAtTheSideIsACornerToGoAround) {
    // A second edge round the right-hand corner, running along +z (yaw -90: into the wall
    // is -x). Either its span reaches out past the ledge's face, or it starts at the face as
    // a house's corner does: then the ninja, hanging in front of the face, is beyond the new
    // edge's near end when he takes it, and must not take that for its end and let go.
    struct Case {
        const char* name;
        Vec3 pivot;
        float width, hangX;
    };
    // The first side edge spans z -0.1 to 2.3, the second 0.3 to 4.3. Hanging at z = 0.1, the
    // ninja is at local x (0.1 - 2.3) / 4 = -0.55 on the second, where an ordinary edge lets go
    // beyond 0.5. Both hangX values put him 0.8 short of the new face: 0.375 * 4 = 1.5 against
    // 2.3, and 0.3 * 4 = 1.2 against 2.0.
    for (const Case& c : {Case{"reaching out", Vec3(2.3f, 3, 1.1f), 2.4f, 0.375f},
                          Case{"house corner", Vec3(2.0f, 3, 2.3f), 4, 0.3f}}) {
        SCOPED_TRACE(c.name);
        json objects = ledgeAhead();
        objects.push_back(climbable("climbObject", c.pivot, c.width, -90));
        // A name of its own lets curT and object() tell this edge from the ledge.
        objects[1]["name"] = "climbObjectSide";
        MoveYard y(objects);
        ASSERT_TRUE(y.ok()) << y.error;
        hangAt(y, c.hangX);
        y.setStick(1, 0);
        y.step();
        EXPECT_EQ(y.hero->climbState, ClimbState::Corner);
        EXPECT_EQ(y.curT(), "climbObjectSide");
        EXPECT_TRUE(y.param("CornerR"));
        // The stick is released to show that a corner, once begun, finishes without input.
        y.setStick(0, 0);
        int steps = 0;
        while (y.hero->climbState == ClimbState::Corner && steps < 400) {
            y.step();
            ++steps;
        }
        EXPECT_EQ(y.hero->climbState, ClimbState::Edge);
        EXPECT_FALSE(y.param("CornerR"));
        // A heading of -90 may be reported as 270; deltaAngle treats the two as equal.
        EXPECT_NEAR(yk::math::deltaAngle(y.ninja().eulerAngles().y, -90), 0, 0.05f);
        // Hanging in front of the new face, inside its span.
        y.step(50);
        EXPECT_EQ(y.hero->climbState, ClimbState::Edge);
        // In the edge's own frame x is a fraction of its width and negative z is in front of the
        // face, so one check serves both cases.
        const Vec3 local =
            y.object("climbObjectSide")->transform().inverseTransformPoint(y.ninja().position());
        EXPECT_GT(local.x, -0.44f);
        EXPECT_NEAR(local.z, -0.2f, 0.02f);
    }
}

// ---- Pull-up, jump, overhang -------------------------------------------------------------

TEST(ClimbTop, APressOnATopEdgePullsUpInThreePhasesThenLeaves) {
    MoveYard y(ledgeAhead("climbObjectTop"));
    ASSERT_TRUE(y.ok()) << y.error;
    hangAt(y, 0);
    y.step(3);
    y.tap("Climb");
    EXPECT_EQ(y.hero->climbState, ClimbState::Top);
    EXPECT_TRUE(y.param("Top"));

    struct Phase {
        float t;
        Vec3 move;  // per second
        bool kinematic;
    };
    for (const Phase& p :
         {Phase{0.2f, Vec3(0, 0.7f * 8, 0), true}, Phase{0.5f, Vec3(0, 0, 0.7f * 2.5f), true},
          Phase{0.8f, Vec3(0), false}}) {
        // Sets the pull-up's progress by hand, so the phases do not depend on the clip's length:
        // 0.2 rises at 5.6 per second and 0.5 moves forward at 1.75. At 0.8 the body is back with
        // the physics, so its movement is not compared.
        y.anim->play("Hang.Top", 0, p.t);
        const Vec3 before = y.ninja().position();
        y.step();
        if (p.kinematic) {
            const Vec3 moved = y.ninja().position() - before;
            EXPECT_NEAR(glm::distance(moved, p.move * kStep), 0, 1e-4f) << p.t;
        }
        EXPECT_EQ(y.body->isKinematic(), p.kinematic) << p.t;
        EXPECT_EQ(y.hero->climbState, ClimbState::Top) << p.t;
    }
    // Past 1 the animation is over, and that ends the pull-up.
    y.anim->play("Hang.Top", 0, 1.1f);
    y.step();
    EXPECT_EQ(y.hero->climbState, ClimbState::None);
    y.step();
    EXPECT_EQ(y.hero->baseState, BaseState::Base);
    EXPECT_FALSE(y.field("isTop").get<bool>());
}

TEST(ClimbTop, WhileATopIsHeldTheUpwardSearchDoesNothing) {
    json objects = ledgeAhead("climbObjectTop");
    objects.push_back(climbable("climbObject", Vec3(0, 4.5f, 0.3f)));
    objects[1]["name"] = "Higher";
    MoveYard y(objects);
    ASSERT_TRUE(y.ok()) << y.error;
    hangAt(y, 0);
    y.step(3);
    // Set by hand so that the result rests on the held top and not on this flag.
    y.hero->canClimb = true;
    y.setStick(0, 1);
    y.tap("Climb");  // with the top held this is the pull-up, and no search hits "Higher"
    EXPECT_EQ(y.curT(), "climbObjectTop");
}

TEST(ClimbJump, AJumpLetsGoAndAnimatesOnlyWithTheStickPushed) {
    for (float v : {0.0f, 1.0f}) {
        MoveYard y(ledgeAhead());
        ASSERT_TRUE(y.ok()) << y.error;
        hangAt(y, 0);
        y.step(3);
        y.setStick(0, v);
        y.tap("Jump");
        EXPECT_EQ(y.hero->climbState, ClimbState::None);
        // jumpOffNext carries the choice made at the tap over the change back to Base, so letting
        // go of the stick afterwards does not cancel the animation. It is used up when the jump
        // starts.
        EXPECT_EQ(y.field("jumpOffNext"), v != 0) << v;
        y.setStick(0, 0);
        y.step();
        EXPECT_EQ(y.hero->baseState, BaseState::Base);
        EXPECT_FALSE(y.body->isKinematic());
        y.step();  // airborne in Base: the jump animation, once
        EXPECT_EQ(y.param("Jump"), v != 0) << v;
        EXPECT_FALSE(y.field("jumpOffNext").get<bool>());
    }
}

TEST(ClimbOverhang, TheOverhangStateClearsItsFlags) {
    MoveYard y(ledgeAhead("climbObjectOh"));
    ASSERT_TRUE(y.ok()) << y.error;
    hangAt(y, 0);
    y.step();
    EXPECT_TRUE(y.param("Overhang"));
    // Puts the animator into the overhang state by hand; a single step there must clear both the
    // parameter and the player's own field.
    y.anim->play("Hang.Oh");
    y.step();
    EXPECT_FALSE(y.param("Overhang"));
    EXPECT_FALSE(y.field("isOverhang").get<bool>());
}

// ---- Climbing walls ----------------------------------------------------------------------

namespace {

// A climbing wall panel from 2.7 m up to its top at 8 m, its face at z = 0.3.
json climbingWall() {
    // The pivot is the top edge. A box 5.3 tall centred 2.65 below it reaches from the pivot down
    // to -5.3, which is y = 8 to 2.7, and the x scale makes it 3 wide.
    return json::array(
        {{{"name", "climbWall"},
          {"layer", 9},
          {"position", {0, 8, 0.3}},
          {"scale", {3, 1, 1}},
          {"components",
           {{{"type", "BoxCollider"}, {"size", {1, 5.3, 0.2}}, {"center", {0, -2.65, 0.08}}}}}}});
}

}  // namespace

TEST(ClimbWall, TheStickClimbsUpToTheTopWhereThePlayerHangs) {
    MoveYard y(climbingWall());
    ASSERT_TRUE(y.ok()) << y.error;
    y.climb(1);
    ASSERT_EQ(y.hero->climbState, ClimbState::Wall);
    y.setStick(0, 1);
    y.step();
    EXPECT_TRUE(y.param("WallClimb"));
    const float y0 = y.ninja().position().y;
    y.step();
    // Measured over the second step, after the first has started the wall climb: 0.7 * 1.3 = 0.91
    // per second.
    EXPECT_NEAR(y.ninja().position().y - y0, 0.7f * 1.3f * kStep, 1e-3f);
    int steps = 0;
    while (y.hero->climbState == ClimbState::Wall && steps < 1000) {
        y.step();
        ++steps;
    }
    EXPECT_EQ(y.hero->climbState, ClimbState::Edge);
    EXPECT_FALSE(y.param("WallClimb"));
    // The change to hanging comes at 8 - 2.332 = 5.668, a little below the hang height of 5.88;
    // matching at the edge covers the rest.
    EXPECT_NEAR(y.ninja().position().y, 8 - 1.1f * 2.12f, 0.05f);
}

TEST(ClimbWall, ClimbingDownPastTheWallsFootLetsGo) {
    MoveYard y(climbingWall());
    ASSERT_TRUE(y.ok()) << y.error;
    y.climb(1);
    // Starts beside the middle of the panel to show that holding the stick down does not let go by
    // itself; that takes a wall no longer in front.
    y.body->setPosition(Vec3(0, 4, 0.1f));
    y.setStick(0, -1);
    y.step(20);
    EXPECT_EQ(y.hero->climbState, ClimbState::Wall);  // the wall is in front
    y.body->setPosition(Vec3(0, 0.5f, 0.1f));         // below the panel's foot
    y.step();
    EXPECT_EQ(y.hero->climbState, ClimbState::None);
    y.step();
    EXPECT_EQ(y.hero->baseState, BaseState::Base);
}

// ---- Distance matching -------------------------------------------------------------------

TEST(ClimbMatch, StepsFastBeyondATenthSlowlyWithinAndNotAtAllWhenRoundedEqual) {
    struct Case {
        float dist;
        float perSecond;  // along +x (positive) or -x (negative)
    };
    // At the defaults: fast 0.7 * 2 * 2 = 2.8, slow 0.7 / (2 / 1.5) = 0.525 per second.
    for (const Case& c : {Case{0.2f, 0}, Case{0.204f, 0}, Case{0.25f, 0.525f}, Case{0.35f, 2.8f},
                          Case{0.15f, -0.525f}, Case{0.05f, -2.8f}}) {
        MoveYard y(json::array());
        ASSERT_TRUE(y.ok()) << y.error;
        y.body->setKinematic(true);
        y.step();
        const Vec3 before = y.ninja().position();
        // The arguments are the measured distance, the wanted one, the direction when too far and
        // the direction when too near. The position is read right after the call with no step
        // between, so the movement is MatchP's alone.
        y.hero->MatchP(c.dist, 0.2f, Vec3(1, 0, 0), Vec3(-1, 0, 0));
        EXPECT_NEAR(y.ninja().position().x - before.x, c.perSecond * kStep, 1e-5f) << c.dist;
    }
}
