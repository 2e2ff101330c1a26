/*
 * Checks how the matrix of ignored layer pairs decides which colliders meet, for solid contacts
 * and for triggers. Scenes change the matrix or an object's layer, before or during the
 * simulation, and then judge by where bodies come to rest and by which callbacks were logged.
 * Layers appear both as names and as numbers: kDefault is 0, kRagdoll is 8 and kClimbable is 9.
 * The matrix belongs to the world, so a pair stays ignored for the rest of a test until it is
 * switched back.
 */
#include <algorithm>

#include "PhysicsFixture.h"

using namespace yk;
using yk::test::CallbackLog;
using yk::test::PhysicsFixture;

namespace {

struct LayerTest : PhysicsFixture {
    // A static ledge on `layer`, its top at y = 0.
    SceneObject& ledge(const std::string& name, int layer, const Vec3& at) {
        // The box is 1 m thick, so its centre goes half a metre below the asked-for top. Its 3 m
        // sides reach 1.5 m from the centre.
        SceneObject& o = object(name, at - Vec3(0, 0.5f, 0));
        o.setLayer(layer);
        o.addComponent<BoxCollider>()->setSize(Vec3(3, 1, 3));
        o.addComponent<CallbackLog>()->out = &log;
        return o;
    }
    // Here the position is the centre of a 1 m box, unlike in ledge(): at y = 0.5 it starts out
    // resting on a ledge whose top is at 0.
    Rigidbody& faller(const std::string& name, int layer, const Vec3& at) {
        Rigidbody& rb = dynamicBox(name, at);
        rb.sceneObject().setLayer(layer);
        rb.sceneObject().addComponent<CallbackLog>()->out = &log;
        return rb;
    }
};

TEST_F(LayerTest, MatrixIsSymmetricAndStartsFull) {
    EXPECT_FALSE(world->getIgnoreLayerCollision(8, 9));
    world->ignoreLayerCollision(8, 9);
    EXPECT_TRUE(world->getIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(world->getIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(world->getIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(world->getIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(world->getIgnoreLayerCollision(8, 0));
    // Undone with the layers swapped, which must clear the same entry that (8, 9) set.
    world->ignoreLayerCollision(9, 8, false);
    EXPECT_FALSE(world->getIgnoreLayerCollision(8, 9));
}

TEST_F(LayerTest, PlayerOnEightFallsThroughClimbableNineButLandsOnDefault) {
    world->ignoreLayerCollision(layers::kRagdoll, layers::kClimbable);
    ledge("Climbable", layers::kClimbable, Vec3(0, 0, 0));
    ledge("Ground", layers::kDefault, Vec3(10, 0, 0));
    Rigidbody& onClimbable = faller("Ninja", layers::kRagdoll, Vec3(0, 2, 0));
    Rigidbody& onGround = faller("Other", layers::kRagdoll, Vec3(10, 2, 0));
    // The crate spans x = 0.7 to 1.7. That clears the ninja, which ends at 0.5, and keeps the
    // crate's centre over the ledge, which ends at 1.5, so it does not tip off.
    Rigidbody& crate = faller("Crate", layers::kDefault, Vec3(1.2f, 2, 0));
    seconds(1.5f);
    EXPECT_LT(onClimbable.position().y, -2.0f) << "8 passes through 9";
    EXPECT_NEAR(onGround.position().y, 0.5f, 0.03f) << "8 still lands on 0";
    EXPECT_NEAR(crate.position().y, 0.5f, 0.03f) << "0 still lands on 9";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ninja collide Climbable"), 0);
}

TEST_F(LayerTest, IgnoringLayersStopsPairsAlreadyTouchingAndUndoingRestoresThem) {
    ledge("Ledge", layers::kClimbable, Vec3(0));
    Rigidbody& ninja = faller("Ninja", layers::kRagdoll, Vec3(0, 0.5f, 0));
    seconds(3);
    ASSERT_NEAR(ninja.position().y, 0.5f, 0.03f);
    // Sleep is a precondition here: a sleeping body is not moved by the simulation, so the fall
    // below shows that changing the matrix also wakes it.
    ASSERT_TRUE(ninja.isSleeping());

    world->ignoreLayerCollision(8, 9);
    seconds(0.5f);
    EXPECT_LT(ninja.position().y, -0.3f) << "resting contact dropped, even for a sleeper";

    world->ignoreLayerCollision(8, 9, false);
    ninja.setPosition(Vec3(0, 1, 0));
    // Without this the body would keep the speed it gained while falling through the ledge.
    ninja.setVelocity(Vec3(0));
    seconds(1);
    EXPECT_NEAR(ninja.position().y, 0.5f, 0.03f) << "they collide again";
}

TEST_F(LayerTest, MovingAnObjectToAnotherLayerTakesEffect) {
    world->ignoreLayerCollision(8, 9);
    ledge("Ledge", layers::kClimbable, Vec3(0));
    Rigidbody& crate = faller("Crate", layers::kDefault, Vec3(0, 0.5f, 0));
    SceneObject& zone = object("Zone", Vec3(5, 0, 0));
    zone.setLayer(layers::kClimbable);
    auto* volume = zone.addComponent<BoxCollider>();
    volume->setSize(Vec3(2));
    volume->setTrigger(true);
    // Starts inside the zone and has no gravity, so it never leaves by moving. The exit checked
    // later can only come from the change of layer.
    Rigidbody& ball = faller("Ball", layers::kDefault, Vec3(5, 0, 0));
    ball.setUseGravity(false);
    seconds(3);
    ASSERT_TRUE(crate.isSleeping());
    ASSERT_EQ(std::count(log.begin(), log.end(), "Ball enter Zone"), 1);

    log.clear();
    crate.sceneObject().setLayer(layers::kRagdoll);
    ball.sceneObject().setLayer(layers::kRagdoll);
    seconds(0.5f);
    EXPECT_LT(crate.position().y, -0.3f) << "now on 8, it passes through 9";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ball exit Zone"), 1);

    // And the static side: the ledge moved onto a layer the crate collides with again.
    crate.setPosition(Vec3(0, 1, 0));
    crate.setVelocity(Vec3(0));
    ledge("Other", layers::kDefault, Vec3(20, 0, 0));  // unrelated, joins in between
    log.clear();
    SceneObject* l = engine.find("Ledge");
    // The crate is on 8 by now, and 8 with 0 was never ignored, so this alone makes the ledge
    // solid for it again.
    l->setLayer(layers::kDefault);
    seconds(1);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.03f);
}

TEST_F(LayerTest, EachPartOfABodyMeetsOthersByItsOwnLayer) {
    // A guard on layer 0 whose sword, on a child object, sits on layer 9; the player on 8
    // ignores 9. The sword passes through the player, the guard's own capsule does not.
    world->ignoreLayerCollision(8, 9);
    SceneObject& player = object("Ninja", Vec3(0, 0, 0));
    player.setLayer(layers::kRagdoll);
    player.addComponent<BoxCollider>()->setSize(Vec3(1, 2, 4));
    player.addComponent<Rigidbody>()->setKinematic(true);
    player.addComponent<CallbackLog>()->out = &log;

    SceneObject& guard = object("Guard", Vec3(-4, 0, 0));
    guard.addComponent<CapsuleCollider>()->setRadius(0.3f);
    auto* rb = guard.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    SceneObject& sword = object("Sword", Vec3(-3, 0, 0), &guard);
    sword.setLayer(layers::kClimbable);
    // The sword's half length of 0.7, centred 1 m ahead of the guard, puts its tip 1.7 m in front
    // of the guard's position.
    sword.addComponent<BoxCollider>()->setSize(Vec3(1.4f, 0.1f, 0.1f));
    guard.addComponent<CallbackLog>()->out = &log;

    // In 2 s the guard could travel 4 m, from x = -4 to 0. It needs only 1.6 s to bring its
    // capsule to the player at -0.8.
    rb->setVelocity(Vec3(2, 0, 0));
    seconds(2);
    // The sword's tip would meet the player's face (x = -0.5) with the guard at -2.2; its
    // capsule meets it with the guard at -0.8.
    EXPECT_GT(guard.transform().position().x, -1.1f) << "the sword went through";
    ASSERT_EQ(std::count(log.begin(), log.end(), "Guard collide Ninja"), 1);
    auto* guardLog = guard.getComponent<CallbackLog>();
    ASSERT_EQ(guardLog->collisions.size(), 1u);
    for (const ContactPoint& p : guardLog->collisions[0].contacts)
        EXPECT_EQ(p.thisCollider, guard.getComponent<CapsuleCollider>()) << "never the sword";

    // Moving the sword onto layer 0 lets it hit again.
    rb->setPosition(Vec3(-4, 0, 0));
    // The step lets the old contact end at the new position before the records are cleared, so
    // that nothing left from the first run is counted in the second.
    step();
    log.clear();
    // The component's own list is separate from the shared log and has to be emptied too, or the
    // size check below would see both runs.
    guardLog->collisions.clear();
    sword.setLayer(layers::kDefault);
    rb->setVelocity(Vec3(2, 0, 0));
    seconds(2);
    ASSERT_EQ(guardLog->collisions.size(), 1u);
    EXPECT_EQ(guardLog->collisions[0].contacts[0].thisCollider, sword.getComponent<BoxCollider>());
    // The stop is expected near -2.2, where the tip meets the face; the capsule would have stopped
    // it only at -0.8.
    EXPECT_LT(guard.transform().position().x, -1.5f) << "stopped by its sword";
}

TEST_F(LayerTest, RagdollBonesOnEightStopCollidingWithEachOther) {
    // Two overlapping bones on layer 8 push apart until 8 with 8 is ignored.
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored);
        world->ignoreLayerCollision(8, 8, ignored);
        // The first pair is still in the world during the second pass, so the pairs are kept 10 m
        // apart in z.
        const float z = ignored ? 5.0f : -5.0f;
        Rigidbody& a = faller(ignored ? "ArmA" : "LegA", 8, Vec3(0, 3, z));
        // Centres 0.5 m apart make two 1 m boxes overlap by half. Solved as a contact they end
        // about 1 m apart; ignored, they keep the 0.5.
        Rigidbody& b = faller(ignored ? "ArmB" : "LegB", 8, Vec3(0.5f, 3, z));
        a.setUseGravity(false);
        b.setUseGravity(false);
        seconds(0.5f);
        const float gap = b.position().x - a.position().x;
        if (ignored)
            EXPECT_NEAR(gap, 0.5f, 1e-3f);
        else
            EXPECT_GT(gap, 0.9f);
    }
}

TEST_F(LayerTest, TriggersObeyTheMatrixToo) {
    world->ignoreLayerCollision(8, 9);
    SceneObject& zone = object("Zone", Vec3(0));
    zone.setLayer(9);
    auto* box = zone.addComponent<BoxCollider>();
    box->setSize(Vec3(2));
    box->setTrigger(true);
    zone.addComponent<CallbackLog>()->out = &log;
    Rigidbody& ninja = faller("Ninja", 8, Vec3(0));
    Rigidbody& crate = faller("Crate", 0, Vec3(0.2f, 0, 0));
    ninja.setUseGravity(false);
    crate.setUseGravity(false);
    // Both boxes begin inside the zone, so a single step is enough to report an enter.
    step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone enter Ninja"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone enter Crate"), 1);
}

TEST_F(LayerTest, RagdollBonesWakeFromPassiveAndFallAsOneChain) {
    // The player's set-up: its own body and capsule on layer 8, bones below it with passive
    // (kinematic) bodies and trigger colliders. The ragdoll makes the player's body kinematic,
    // ignores 8 with 8, and lets the bones go.
    floor();
    SceneObject& ninja = object("Ninja", Vec3(0, 0, 0));
    ninja.setLayer(layers::kRagdoll);
    auto* capsule = ninja.addComponent<CapsuleCollider>();
    capsule->setCenter(Vec3(0, 1, 0));
    auto* body = ninja.addComponent<Rigidbody>();
    body->setFreezeRotation(true);
    std::vector<Rigidbody*> bones;
    std::vector<Collider*> boneColliders;
    SceneObject* parent = &ninja;
    for (int i = 0; i < 3; ++i) {
        // Each bone is a child of the one before, at heights 1.5, 1.1 and 0.7.
        SceneObject& bone = object("Bone" + std::to_string(i), Vec3(0, 1.5f - 0.4f * i, 0), parent);
        bone.setLayer(layers::kRagdoll);
        auto* sphere = bone.addComponent<SphereCollider>();
        sphere->setRadius(0.15f);
        sphere->setTrigger(true);
        auto* rb = bone.addComponent<Rigidbody>();
        rb->setKinematic(true);
        bones.push_back(rb);
        boneColliders.push_back(sphere);
        parent = &bone;
    }
    seconds(1);
    EXPECT_NEAR(ninja.transform().position().y, 0.0f, 0.03f) << "the bones do not hold it up";
    // The player's body is still dynamic at this point, so a kinematic answer shows that each
    // collider belongs to its bone's own body and not to the one further up.
    for (Collider* c : boneColliders) EXPECT_EQ(c->attachedRigidbody()->isKinematic(), true);

    body->setKinematic(true);
    // The bones start in line with the player's solid capsule and are about to become solid
    // themselves. With this pair ignored, neither the capsule nor the other bones can push them
    // aside.
    world->ignoreLayerCollision(layers::kRagdoll, layers::kRagdoll);
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i]->setKinematic(false);
        boneColliders[i]->setTrigger(false);
        // Set once the body is dynamic, since a kinematic one is placed by its transform.
        bones[i]->setVelocity(Vec3(0, -3, 0));
    }
    seconds(2);
    for (Rigidbody* rb : bones) {
        SCOPED_TRACE(rb->sceneObject().name());
        // All three end at their radius above the floor. If they still met each other they could
        // not share one spot, and would pile up or roll apart. A child must not pick up its
        // parent's fall on top of its own either.
        EXPECT_NEAR(rb->position().y, 0.15f, 0.03f) << "each bone rests on the floor";
        EXPECT_EQ(rb->sceneObject().getComponent<SphereCollider>()->attachedRigidbody(), rb);
    }
    EXPECT_NEAR(ninja.transform().position().y, 0.0f, 1e-4f) << "the player's body stays put";

    // Ending the ragdoll puts the bones back to passive: they follow their parents again.
    for (size_t i = 0; i < bones.size(); ++i) {
        // This has to come before the player is moved: a bone that was still dynamic would be
        // placed by the simulation and not by its parent.
        bones[i]->setKinematic(true);
        boneColliders[i]->setTrigger(true);
    }
    ninja.transform().setPosition(Vec3(3, 0, 0));
    step();
    for (Rigidbody* rb : bones) EXPECT_NEAR(rb->position().x, 3.0f, 0.05f);
}

}  // namespace
