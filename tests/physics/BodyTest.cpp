/*
 * Runs rigid bodies through a simulated world and checks where they end up: falling and resting,
 * kinematic pushing, forces and drag, teleporting, shared bodies of child colliders, and sleepers
 * that must wake. A test builds its objects, lets steps of 0.02 s pass with step() or seconds(),
 * then compares positions and velocities with values worked out by hand. The floor's top is at y =
 * 0, so a resting unit cube has its centre at 0.5. Where a test is about waking, it first asserts
 * that the body sleeps, since an awake one would react anyway.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace yk;
using yk::test::PhysicsFixture;

namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, DroppedBoxLandsAndRestsOnStaticBox) {
    floor();
    Rigidbody& box = dynamicBox("Crate", Vec3(0, 4, 0));
    seconds(0.5f);
    EXPECT_LT(box.position().y, 4.0f) << "gravity pulls the box down";
    seconds(3);
    EXPECT_NEAR(box.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(box.velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(box.position().x, 0.0f, 1e-3f);
    // Lying still is not yet sleeping: the body gets three more seconds at rest before it has to
    // be asleep.
    seconds(3);
    EXPECT_TRUE(box.isSleeping());
}

TEST_F(BodyTest, CentreOffsetRestsTheShapeNotTheOrigin) {
    floor();
    SceneObject& o = object("Guard", Vec3(0, 3, 0));
    auto* box = o.addComponent<BoxCollider>();
    box->setCenter(Vec3(0, 1, 0));
    box->setSize(Vec3(1, 2, 1));
    auto* rb = o.addComponent<Rigidbody>();
    seconds(3);
    // The box spans origin .. origin + 2, so the origin comes to rest on the floor.
    EXPECT_NEAR(rb->position().y, 0.0f, 0.03f);
    // The centre of mass follows the collider's centre, 1 m above the origin, and not the object's
    // origin.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.0f, 0.03f);
    EXPECT_NEAR(box->bounds().min.y, 0.0f, 0.03f);
}

// A capsule laid along a direction of its object rests on its side along it, on a body and
// as a static obstacle alike.
TEST_F(BodyTest, ACapsuleLiesAlongItsDirection) {
    floor();
    for (const Vec3& direction : {Vec3(1, 0, 0), Vec3(0, 0, 1)}) {
        SceneObject& o = object("Log", Vec3(0, 2, 0));
        auto* capsule = o.addComponent<CapsuleCollider>();
        capsule->setRadius(0.2f);
        capsule->setHeight(2);
        capsule->setDirection(direction);
        auto* rb = o.addComponent<Rigidbody>();
        // Keeps the capsule from rolling or tipping, so that its bounds can be compared with the
        // direction it was given.
        rb->setFreezeRotation(true);
        seconds(2);
        EXPECT_NEAR(rb->position().y, 0.2f, 0.03f);
        const Bounds b = capsule->bounds();
        // The height is the whole length with the round ends included: 2 m along the direction,
        // and twice the radius, 0.4 m, across it.
        EXPECT_NEAR(glm::dot(b.max - b.min, direction), 2, 0.02f);
        EXPECT_NEAR(b.max.y - b.min.y, 0.4f, 0.02f);
        engine.destroy(o);
        // Lets the destroyed capsule leave the world before the next one is dropped on the same
        // spot.
        step();
    }
    // As a static rail along z, a ray along z meets it at its near end.
    SceneObject& wall = object("Rail", Vec3(0, 0.2f, 3));
    auto* rail = wall.addComponent<CapsuleCollider>();
    rail->setRadius(0.2f);
    rail->setHeight(4);
    rail->setDirection(Vec3(0, 0, 1));
    RaycastHit hit;
    // The rail is 4 m long around z = 3, so it reaches from z = 1 to z = 5 and the ray meets it at
    // 1. An upright capsule would be met at 3 - 0.2 = 2.8 instead.
    ASSERT_TRUE(world->raycast(Vec3(0, 0.2f, -3), Vec3(0, 0, 1), hit, 10));
    EXPECT_NEAR(hit.point.z, 1, 0.02f);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityAndPushesDynamicOne) {
    floor();
    Rigidbody& pusher = dynamicBox("Pusher", Vec3(-3, 0.6f, 0), Vec3(1, 1.2f, 3));
    pusher.setKinematic(true);
    Rigidbody& crate = dynamicBox("Crate", Vec3(0, 0.5f, 0));
    seconds(0.5f);
    const float crateStart = crate.position().x;
    // 150 steps of 0.03 m move the pusher 4.5 m, from x = -3 to 1.5. Its front reaches the crate
    // after 2 m, so the remaining 2.5 m push the crate along.
    for (int i = 0; i < 150; ++i) {
        pusher.transform().setPosition(pusher.position() + Vec3(0.03f, 0, 0));
        step();
    }
    EXPECT_NEAR(pusher.position().y, 0.6f, 1e-4f) << "a kinematic body does not fall";
    // Nobody sets this velocity: it comes from the moves, 0.03 m in 0.02 s, or 1.5 m/s.
    EXPECT_NEAR(pusher.velocity().x, 0.03f / 0.02f, 1e-3f) << "its speed is that of its moves";
    EXPECT_NEAR(pusher.position().x, -3 + 150 * 0.03f, 1e-3f);
    EXPECT_GT(crate.position().x, crateStart + 1.0f) << "the crate was pushed along";
    // Touching cubes have their centres 0.5 + 0.5 = 1 m apart; 0.9 allows for a slight overlap in
    // the contact.
    EXPECT_GT(crate.position().x, pusher.position().x + 0.9f) << "and not passed through";
}

TEST_F(BodyTest, SwitchingKinematicStopsAndRestartsTheFall) {
    Rigidbody& body = dynamicBox("Body", Vec3(0, 10, 0));
    seconds(0.5f);
    // By now the body falls at about 4.9 m/s, and that speed must not come back when it is let go.
    body.setKinematic(true);
    const float heldAt = body.position().y;
    seconds(1);
    EXPECT_FLOAT_EQ(body.position().y, heldAt);
    body.setKinematic(false);
    // Read before any step, as gravity would already have added about 0.2 m/s after one.
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f) << "let go from rest";
    seconds(0.5f);
    // Half a second of free fall from rest covers about 1.2 m, well beyond the 0.5 m asked for.
    EXPECT_LT(body.position().y, heldAt - 0.5f);
}

TEST_F(BodyTest, GravityCanBeSwitchedOffPerBody) {
    Rigidbody& floating = dynamicBox("Floating", Vec3(0, 5, 0));
    floating.setUseGravity(false);
    Rigidbody& falling = dynamicBox("Falling", Vec3(5, 5, 0));
    seconds(1);
    EXPECT_NEAR(floating.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.1f);
}

TEST_F(BodyTest, VelocityWrittenIsVelocityFlown) {
    Rigidbody& body = dynamicBox("Body", Vec3(0, 5, 0));
    body.setUseGravity(false);
    body.setVelocity(Vec3(2, 0, -1));
    // Read back before a step runs, so the written value must be visible at once and exactly.
    EXPECT_EQ(body.velocity(), Vec3(2, 0, -1));
    seconds(1);
    EXPECT_NEAR(body.position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.position().z, -1.0f, 1e-3f);
}

TEST_F(BodyTest, DragSlowsByOneOverOnePlusDragTimesStep) {
    struct Case {
        float drag;
    };
    for (Case c : {Case{0}, Case{1.4f}, Case{5}}) {
        SCOPED_TRACE(c.drag);
        // The drag also spaces the bodies out, at x = 0, 14 and 50. Each one travels 2 m at most
        // in the ten steps, so they never touch.
        Rigidbody& body = dynamicBox("Body" + std::to_string(c.drag), Vec3(c.drag * 10, 5, 0));
        body.setUseGravity(false);
        body.setDrag(c.drag);
        body.setVelocity(Vec3(10, 0, 0));
        step(10);
        // Each step divides the speed by 1 + drag * 0.02. With a drag of 5 that is 1.1, and after
        // ten steps 10 / 1.1^10 is about 3.86 m/s; without drag it stays 10.
        const float expected = 10 * std::pow(1 / (1 + c.drag * 0.02f), 10.0f);
        EXPECT_NEAR(body.velocity().x, expected, 0.02f);
    }
}

TEST_F(BodyTest, FreezeRotationKeepsATippingBoxUpright) {
    floor();
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        // Balanced on one edge, the box falls over unless its rotation is frozen.
        Rigidbody& box = dynamicBox(frozen ? "Frozen" : "Free", Vec3(frozen ? 5 : -5, 1.2f, 0));
        box.transform().setRotation(math::euler(0, 0, 40));
        box.setFreezeRotation(frozen);
        // The frozen box gets the same spin as the free one, so freezing must also hold against an
        // angular velocity set from outside.
        box.setAngularVelocity(Vec3(0, 0, 3));
        seconds(3);
        const float turned = math::angle(box.rotation(), math::euler(0, 0, 40));
        if (frozen)
            EXPECT_LT(turned, 0.01f);
        else
            EXPECT_GT(turned, 5.0f);
    }
}

TEST_F(BodyTest, ConstantLocalForceAcceleratesAlongTheBodysAxis) {
    Rigidbody& arrow = dynamicBox("Arrow", Vec3(0, 10, 0), Vec3(0.1f, 0.1f, 1));
    arrow.setUseGravity(false);
    arrow.setMass(2);
    arrow.transform().setRotation(math::euler(0, 90, 0));  // forward now points along +X
    arrow.setConstantLocalForce(Vec3(0, 0, 10));
    seconds(1);
    const Vec3 v = arrow.velocity();
    // 10 N on 2 kg give 5 m/s², so 5 m/s after one second. The force is given along local z and
    // has to be turned with the body to show up along world x.
    EXPECT_NEAR(v.x, 5.0f, 0.05f) << "a = F / m along the arrow's forward axis";
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(BodyTest, ForceModesMatchTheirMeaning) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // after one step, mass 2, vector (4, 0, 0)
    };
    // Force and Acceleration act over the step of 0.02 s, while Impulse and VelocityChange act in
    // full at once; Force and Impulse are divided by the mass, the other two are not. This gives
    // 0.04, 0.08, 2 and 4 m/s.
    const Case cases[] = {{ForceMode::Force, 4 / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 4 * 0.02f},
                          {ForceMode::Impulse, 4 / 2.0f},
                          {ForceMode::VelocityChange, 4}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Rigidbody& body = dynamicBox("Body" + std::to_string(n), Vec3(n * 5.0f, 5, 0));
        ++n;
        body.setUseGravity(false);
        body.setMass(2);
        body.addForce(Vec3(4, 0, 0), c.mode);
        step();
        EXPECT_NEAR(body.velocity().x, c.expectedVelocity, 1e-4f);
    }
}

TEST_F(BodyTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    floor();
    Rigidbody& body = dynamicBox("Body", Vec3(0, 0.5f, 0));
    seconds(1);
    body.setPosition(Vec3(10, 3, 0));
    step();
    EXPECT_NEAR(body.position().x, 10.0f, 1e-3f);
    // One step of gravity lowers the body by only about 4 mm, so it must still be close to the 3 m
    // it was put at.
    EXPECT_GT(body.position().y, 2.9f);
    seconds(2);
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f) << "it falls again from the new place";
}

TEST_F(BodyTest, RootMotionStyleWritesMoveABodyEachFrame) {
    floor();
    SceneObject& o = object("Ninja", Vec3(0, 0, 0));
    auto* capsule = o.addComponent<CapsuleCollider>();
    capsule->setCenter(Vec3(0, 1, 0));
    auto* rb = o.addComponent<Rigidbody>();
    rb->setFreezeRotation(true);
    seconds(0.5f);
    // 100 writes of 0.05 m make 5 m. Each starts from the body's current position, so what gravity
    // and the floor do to the height between writes is kept, and the feet must stay on the floor.
    for (int i = 0; i < 100; ++i) {
        rb->setPosition(rb->position() + Vec3(0, 0, 0.05f));
        step();
    }
    EXPECT_NEAR(rb->position().z, 5.0f, 0.05f);
    EXPECT_NEAR(rb->position().y, 0.0f, 0.05f);
}

TEST_F(BodyTest, DisabledBodyLeavesItsCollidersStatic) {
    floor();
    Rigidbody& body = dynamicBox("Body", Vec3(0, 3, 0));
    body.setEnabled(false);
    seconds(1);
    EXPECT_FLOAT_EQ(body.position().y, 3.0f);
    // With its body disabled the collider belongs to no body, although both components are still
    // on the object.
    EXPECT_EQ(body.sceneObject().getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    body.setEnabled(true);
    seconds(2);
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, ChildCollidersJoinTheAncestorBody) {
    floor();
    SceneObject& root = object("Root", Vec3(0, 3, 0));
    // The root has a body but no shape of its own. The colliders added to its children later find
    // it up the hierarchy, and they do so before any step has run.
    auto* rb = root.addComponent<Rigidbody>();
    SceneObject& left = object("Left", Vec3(-1, 3, 0), &root);
    SceneObject& right = object("Right", Vec3(1, 3, 0), &root);
    auto* l = left.addComponent<BoxCollider>();
    auto* r = right.addComponent<BoxCollider>();
    EXPECT_EQ(l->attachedRigidbody(), rb);
    EXPECT_EQ(r->attachedRigidbody(), rb);
    seconds(3);
    // The two cubes land together as one body and stay level.
    EXPECT_NEAR(left.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right.transform().position().x - left.transform().position().x, 2.0f, 1e-3f);
}

TEST_F(BodyTest, SleepingBodyFallsWhenItsSupportGoesAway) {
    struct Case {
        const char* how;
        std::function<void(BoxCollider& ledge, PhysicsWorld& world, Engine& engine)> remove;
    };
    const Case cases[] = {
        {"disabled", [](BoxCollider& l, PhysicsWorld&, Engine&) { l.setEnabled(false); }},
        {"deactivated",
         [](BoxCollider& l, PhysicsWorld&, Engine&) { l.sceneObject().setActive(false); }},
        {"destroyed", [](BoxCollider& l, PhysicsWorld&, Engine& e) { e.destroy(l.sceneObject()); }},
        {"made a trigger", [](BoxCollider& l, PhysicsWorld&, Engine&) { l.setTrigger(true); }},
        {"moved away", [](BoxCollider& l, PhysicsWorld&,
                          Engine&) { l.transform().setPosition(Vec3(0, -0.5f, 50)); }},
        {"layer ignored",
         [](BoxCollider& l, PhysicsWorld& w, Engine&) {
             l.sceneObject().setLayer(9);
             w.ignoreLayerCollision(0, 9);
         }},
    };
    // Each case gets an engine of its own, because the changes, such as an ignored pair of layers,
    // would otherwise carry over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine engine2{{.headless = true, .saveDir = test::uniqueDir("physics-support")}};
        auto& world2 = engine2.addModule(std::make_unique<PhysicsWorld>());
        Scene& scene2 = engine2.persistentScene();
        SceneObject& ledgeObject = scene2.createObject("Ledge");
        ledgeObject.transform().setPosition(Vec3(0, -0.5f, 0));
        auto* ledge = ledgeObject.addComponent<BoxCollider>();
        ledge->setSize(Vec3(4, 1, 4));
        SceneObject& crateObject = scene2.createObject("Crate");
        crateObject.transform().setPosition(Vec3(0, 0.5f, 0));
        crateObject.addComponent<BoxCollider>();
        auto* crate = crateObject.addComponent<Rigidbody>();
        // Five seconds on the ledge, whose top is at y = 0, to let the crate fall asleep.
        for (int i = 0; i < 250; ++i) engine2.runFrame(Time::kFixedStep);
        ASSERT_TRUE(crate->isSleeping());
        c.remove(*ledge, world2, engine2);
        for (int i = 0; i < 25; ++i) engine2.runFrame(Time::kFixedStep);
        // 25 steps are half a second, in which a free fall covers about 1.2 m: from 0.5 to roughly
        // -0.7. The crate gets below -0.5 only if it wakes at once or nearly so.
        EXPECT_LT(crate->position().y, -0.5f);
    }
}

TEST_F(BodyTest, ColliderSwitchedOnInsideASleeperPushesItOut) {
    floor();
    Rigidbody& crate = dynamicBox("Crate", Vec3(0, 0.5f, 0));
    seconds(3);
    ASSERT_TRUE(crate.isSleeping());
    // The gate is 0.5 m wide around x = 0.7, so its near face is at 0.45, while the crate reaches
    // to 0.5. The new collider has to wake the sleeper, or the overlap would stay.
    SceneObject& gate = object("Gate", Vec3(0.7f, 1, 0));
    gate.addComponent<BoxCollider>()->setSize(Vec3(0.5f, 2, 3));
    seconds(1);
    // The two overlapped by 5 cm.
    EXPECT_LT(crate.position().x, -0.04f) << "pushed out of the gate's way";
}

TEST_F(BodyTest, RescaledBodyCollidesWithItsNewSize) {
    floor();
    Rigidbody& crate = dynamicBox("Crate", Vec3(0, 0.5f, 0));
    seconds(1);
    crate.transform().setLocalScale(Vec3(2));
    // Lifted so that the grown cube, now reaching 1 m below its centre, starts clear of the floor
    // and does not get pushed out of it.
    crate.setPosition(Vec3(0, 3, 0));
    seconds(2);
    // A 2 m cube rests with its centre at 1; with the old shape it would sink to 0.5.
    EXPECT_NEAR(crate.position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate.sceneObject().getComponent<BoxCollider>()->bounds().size().x, 2.0f, 0.01f);
}

TEST_F(BodyTest, UpperCrateFallsWhenTheLowerBodyGoesAway) {
    floor();
    Rigidbody& lower = dynamicBox("Lower", Vec3(3, 0.5f, 0), Vec3(1, 1, 1));
    Rigidbody& upper = dynamicBox("Upper", Vec3(3, 1.5f, 0));
    seconds(5);
    ASSERT_TRUE(upper.isSleeping());
    engine.destroy(lower.sceneObject());
    // The upper crate has 1 m to fall, which takes about 0.45 s, so one second is enough for it to
    // land where the lower one stood.
    seconds(1);
    EXPECT_NEAR(upper.position().y, 0.5f, 0.03f);
}

}  // namespace
