// Joints on Bullet's constraints: what each kind lets its body do, and where its limits hold.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

using namespace yk;
using yk::test::PhysicsFixture;

namespace {

struct JointTest : PhysicsFixture {
    // A dynamic bar of 1 m along `length` (a unit axis), centred at `centre`.
    Rigidbody& bar(const std::string& name, const Vec3& centre, const Vec3& length) {
        SceneObject& o = object(name, centre);
        o.addComponent<BoxCollider>()->setSize(Vec3(0.1f) + glm::abs(length) * 0.9f);
        return *o.addComponent<Rigidbody>();
    }
    static float degreesBetween(const Vec3& a, const Vec3& b) { return math::angle(a, b); }
};

// ---- Hinge -------------------------------------------------------------------------------

// A bar pointing along +z from a hinge on x at (0, 5, 0) drops under gravity: a positive turn
// about x takes +z toward -y, so the fall drives the angle up. Free, it swings far past the
// vertical; limited, it stops at the upper limit; held outside its range at the start, it is
// brought inside.
TEST_F(JointTest, AHingeTurnsOnlyAboutItsAxisAndStopsAtItsLimits) {
    struct Case {
        const char* name;
        bool limited;
        float lower, upper;
        float atLeast, atMost;  // the largest angle reached
        float restsNear;        // the angle after 4 s (NAN: still swinging)
    };
    const Case cases[] = {
        {"free", false, -45, 45, 150, 181, NAN},
        // Bullet's limit gives a few degrees when the bar strikes it.
        {"up to 30", true, 0, 30, 27, 35, 30},
        {"up to 80", true, -20, 80, 77, 86, 80},
        // Starts at 0, outside [-45, -10]: put back inside, where gravity leans it on -10.
        {"below -10", true, -45, -10, -12, 2, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = object(std::string("Bar ") + c.name, Vec3(0, 5, 0.5f));
        o.addComponent<BoxCollider>()->setSize(Vec3(0.1f, 0.1f, 1));
        auto* rb = o.addComponent<Rigidbody>();
        rb->setAngularDrag(0);
        auto* hinge = o.addComponent<HingeJoint>();
        hinge->setAnchor(Vec3(0, 0, -0.5f));
        hinge->setAxis(Vec3(1, 0, 0));
        hinge->setUseLimits(c.limited);
        hinge->setLimits(c.lower, c.upper);
        float largest = -1e9f;
        for (int i = 0; i < 200; ++i) {
            step();
            ASSERT_TRUE(hinge->isActive());
            largest = std::max(largest, hinge->angle());
            // The pivot stays where it was, and the bar keeps its x axis.
            const Vec3 pivot =
                o.transform().position() + o.transform().rotation() * Vec3(0, 0, -0.5f);
            ASSERT_NEAR(glm::distance(pivot, Vec3(0, 5, 0)), 0, 0.05f) << "step " << i;
            ASSERT_NEAR(degreesBetween(o.transform().right(), Vec3(1, 0, 0)), 0, 1.0f);
        }
        EXPECT_GE(largest, c.atLeast);
        EXPECT_LE(largest, c.atMost);
        if (std::isnan(c.restsNear)) {
            engine.destroy(o);
            step();
            continue;
        }
        EXPECT_NEAR(hinge->angle(), c.restsNear, 2.5f);
        // The angle is the bar's own turn: at -10 its free end is above the pivot.
        const Vec3 along = o.transform().forward();
        const float pitchDown = std::asin(std::clamp(-along.y, -1.0f, 1.0f)) * math::kRadToDeg;
        EXPECT_NEAR(pitchDown, c.restsNear, 2.5f);
        engine.destroy(o);
        step();
    }
}

// Turning a hinge's connected body turns the angle the other way: the angle is the own body's
// turn against the body it hangs on, whichever of them moved.
TEST_F(JointTest, AHingeAngleIsTheOwnBodyAgainstTheConnectedOne) {
    Rigidbody& frame = bar("Frame", Vec3(0, 5, 0), Vec3(1, 0, 0));
    frame.setKinematic(true);
    Rigidbody& door = bar("Door", Vec3(0, 5, 0.5f), Vec3(0, 0, 1));
    door.setUseGravity(false);
    auto* hinge = door.sceneObject().addComponent<HingeJoint>();
    hinge->connectedBody = &frame;
    hinge->setAnchor(Vec3(0, 0, -0.5f));
    hinge->setAxis(Vec3(1, 0, 0));
    step();
    ASSERT_TRUE(hinge->isActive());
    EXPECT_NEAR(hinge->angle(), 0, 0.5f);
    // The frame turns -25 degrees about x; the door, left behind, reads +25 against it.
    for (int i = 1; i <= 25; ++i) {
        frame.transform().setRotation(glm::angleAxis(-float(i) * math::kDegToRad, Vec3(1, 0, 0)));
        step();
    }
    step(30);
    EXPECT_NEAR(hinge->angle(), 25, 3);
}

// ---- Cone twist --------------------------------------------------------------------------

// A bar hangs from a ball joint at its top; a sideways pull (gravity turned) swings it until
// the cone holds it: at `swingLimit1` about the second axis (x, swinging toward z), at
// `swingLimit2` about the third (z, swinging toward x).
TEST_F(JointTest, AConeTwistSwingsWithinItsEllipticalCone) {
    struct Case {
        const char* name;
        Vec3 pull;
        float swing1, swing2;
        float expected;
    };
    const Case cases[] = {
        {"toward z, swing 1 of 20", {0, -3, 9.3f}, 20, 50, 20},
        {"toward x, swing 2 of 50", {9.3f, -3, 0}, 20, 50, 50},
        {"toward x, swing 2 of 15", {9.3f, -3, 0}, 70, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->setGravity(Vec3(0, -9.81f, 0));
        Rigidbody& rb = bar(std::string("Arm ") + c.name, Vec3(0, 4.5f, 0), Vec3(0, 1, 0));
        auto* joint = rb.sceneObject().addComponent<ConeTwistJoint>();
        joint->setAnchor(Vec3(0, 0.5f, 0));
        joint->setAxis(Vec3(0, -1, 0));
        joint->setSecondaryAxis(Vec3(1, 0, 0));
        joint->setLimits(c.swing1, c.swing2, 10);
        step();
        world->setGravity(c.pull);
        seconds(3);
        ASSERT_TRUE(joint->isActive());
        const Vec3 down = rb.transform().rotation() * Vec3(0, -1, 0);
        EXPECT_NEAR(degreesBetween(down, Vec3(0, -1, 0)), c.expected, 3);
        // It swung the way it was pulled, and the top end stayed on the pivot.
        EXPECT_GT(glm::dot(Vec3(down.x, 0, down.z), Vec3(c.pull.x, 0, c.pull.z)), 0);
        const Vec3 top = rb.transform().position() + rb.transform().rotation() * Vec3(0, 0.5f, 0);
        EXPECT_NEAR(glm::distance(top, Vec3(0, 5, 0)), 0, 0.02f);
        engine.destroy(rb.sceneObject());
        step();
    }
}

// Spun about itself, a hanging bar twists no further than the twist limit either way.
TEST_F(JointTest, AConeTwistTwistsNoFurtherThanItsLimit) {
    for (float limit : {15.0f, 40.0f}) {
        SCOPED_TRACE(limit);
        Rigidbody& rb = bar("Arm", Vec3(0, 4.5f, 0), Vec3(0, 1, 0));
        rb.setAngularDrag(0);
        auto* joint = rb.sceneObject().addComponent<ConeTwistJoint>();
        joint->setAnchor(Vec3(0, 0.5f, 0));
        joint->setAxis(Vec3(0, -1, 0));
        joint->setLimits(30, 30, limit);
        step();
        rb.setAngularVelocity(Vec3(0, 4, 0));
        float largest = 0;
        for (int i = 0; i < 100; ++i) {
            step();
            const Vec3 side = rb.transform().right();
            largest = std::max(largest, degreesBetween(Vec3(side.x, 0, side.z), Vec3(1, 0, 0)));
        }
        // Bullet's limit gives a little before it holds.
        EXPECT_GT(largest, limit - 3);
        EXPECT_LT(largest, limit + 6);
        engine.destroy(rb.sceneObject());
        step();
    }
}

// ---- Fixed ---------------------------------------------------------------------------------

// Welded to the world, a box hangs in the air; welded to a falling box, another tumbles with
// it in the same pose to it.
TEST_F(JointTest, AFixedJointKeepsTheRestPose) {
    floor();
    Rigidbody& hung = dynamicBox("Hung", Vec3(-5, 3, 0));
    hung.sceneObject().addComponent<FixedJoint>();

    Rigidbody& a = dynamicBox("A", Vec3(0, 3, 0));
    a.setAngularVelocity(Vec3(2, 0, 3));
    SceneObject& bObject = object("B", Vec3(0.8f, 3.9f, 0.3f));
    bObject.transform().setRotation(glm::angleAxis(0.5f, glm::normalize(Vec3(1, 1, 0))));
    bObject.addComponent<BoxCollider>()->setSize(Vec3(0.5f));
    bObject.addComponent<Rigidbody>();
    bObject.addComponent<FixedJoint>()->connectedBody = &a;
    auto relative = [&] {
        const Transform& ta = a.transform();
        const Transform& tb = bObject.transform();
        return std::pair(glm::inverse(ta.rotation()) * (tb.position() - ta.position()),
                         glm::inverse(ta.rotation()) * tb.rotation());
    };
    const auto before = relative();
    seconds(3);
    EXPECT_NEAR(glm::distance(hung.position(), Vec3(-5, 3, 0)), 0, 0.02f);
    EXPECT_LT(a.position().y, 1.5f) << "the pair fell";
    const auto after = relative();
    EXPECT_NEAR(glm::distance(after.first, before.first), 0, 0.03f);
    EXPECT_NEAR(math::angle(after.second * Vec3(0, 0, 1), before.second * Vec3(0, 0, 1)), 0, 2);
    EXPECT_NEAR(math::angle(after.second * Vec3(0, 1, 0), before.second * Vec3(0, 1, 0)), 0, 2);
}

// ---- Rest and life -------------------------------------------------------------------------

// The rest is the pose the joint was first made in. A body posed elsewhere while kinematic (as
// an animation poses a ragdoll's bones) and then let go is brought back within the limits of
// that rest, not given a new rest where it was let go.
TEST_F(JointTest, TheRestSurvivesAKinematicSpell) {
    SceneObject& o = object("Shin", Vec3(0, 5, 0.5f));
    o.addComponent<BoxCollider>()->setSize(Vec3(0.1f, 0.1f, 1));
    auto* rb = o.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    auto* hinge = o.addComponent<HingeJoint>();
    hinge->setAnchor(Vec3(0, 0, -0.5f));
    hinge->setAxis(Vec3(1, 0, 0));
    hinge->setUseLimits(true);
    hinge->setLimits(-5, 5);
    step();
    ASSERT_TRUE(hinge->isActive());

    rb->setKinematic(true);
    step();
    EXPECT_FALSE(hinge->isActive()) << "nothing to hold between a kinematic body and the world";
    // Posed 60 degrees round the pivot.
    const Quat turned = glm::angleAxis(60 * math::kDegToRad, Vec3(1, 0, 0));
    o.transform().setPositionAndRotation(Vec3(0, 5, 0) + turned * Vec3(0, 0, 0.5f), turned);
    step();
    rb->setKinematic(false);
    seconds(1);
    ASSERT_TRUE(hinge->isActive());
    EXPECT_LE(std::abs(hinge->angle()), 5.5f);
    EXPECT_LT(degreesBetween(o.transform().forward(), Vec3(0, 0, 1)), 6.5f);
}

// A joint whose connected body goes away lets its own body fall free; one whose own body is
// switched off waits and holds again from a new rest once it is back.
TEST_F(JointTest, AJointOutlivesItsBodies) {
    Rigidbody& top = dynamicBox("Top", Vec3(0, 5, 0), Vec3(0.3f));
    top.sceneObject().addComponent<FixedJoint>();
    Rigidbody& below = dynamicBox("Below", Vec3(0, 4, 0), Vec3(0.3f));
    auto* link = below.sceneObject().addComponent<ConeTwistJoint>();
    link->connectedBody = &top;
    link->setAnchor(Vec3(0, 0.5f, 0));
    link->setAxis(Vec3(0, -1, 0));
    seconds(0.5f);
    EXPECT_EQ(world->activeJointCount(), 2u);
    EXPECT_NEAR(below.position().y, 4, 0.05f);

    below.setEnabled(false);
    step();
    EXPECT_EQ(world->activeJointCount(), 1u);
    below.transform().setPosition(Vec3(0, 3.5f, 0));
    below.setEnabled(true);
    seconds(0.5f);
    EXPECT_EQ(world->activeJointCount(), 2u);
    EXPECT_NEAR(below.position().y, 3.5f, 0.05f) << "held from its new rest";

    engine.destroy(top.sceneObject());
    seconds(0.5f);
    EXPECT_EQ(world->activeJointCount(), 0u);
    EXPECT_LT(below.position().y, 3.0f) << "falls once what held it is gone";
}

}  // namespace
