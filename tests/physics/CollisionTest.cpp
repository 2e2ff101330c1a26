/*
 * Runs short scenes in a physics world and checks the contact reports that reach each side. A
 * scene builds its objects, lets simulated time pass, then reads two records. The fixture's log
 * holds one line per callback with the receiver first, so "Floor collide Crate" was told to the
 * floor. Each CallbackLog component also keeps the Collision values it received, for checks on
 * colliders, points and normals. A component writes to the shared log through its out pointer, so
 * scenes set that before time runs.
 */
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"

using namespace yk;
using yk::test::CallbackLog;
using yk::test::PhysicsFixture;

namespace {

struct CollisionTest : PhysicsFixture {
    // Matches whole lines only, receiver first: counting "Ghost enter Floor" does not pick up
    // "Floor enter Ghost".
    long count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
};

TEST_F(CollisionTest, LandingReportsOneEnterOnBothSidesWithPointsAndNormals) {
    BoxCollider& ground = floor();
    auto* groundLog = ground.sceneObject().addComponent<CallbackLog>();
    groundLog->out = &log;
    Rigidbody& crate = dynamicBox("Crate", Vec3(0, 2, 0));
    auto* crateLog = crate.sceneObject().addComponent<CallbackLog>();
    crateLog->out = &log;
    seconds(3);

    // Comparing the whole log also catches a stray line of another kind or a swapped order, which
    // counting single lines would miss.
    EXPECT_EQ(log, (std::vector<std::string>{"Floor collide Crate", "Crate collide Floor"}))
        << "one enter per side, none while resting";
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision& c = crateLog->collisions[0];
    EXPECT_EQ(c.collider, &ground);
    EXPECT_EQ(c.sceneObject, &ground.sceneObject());
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_EQ(p.thisCollider, crate.sceneObject().getComponent<BoxCollider>());
        EXPECT_EQ(p.otherCollider, &ground);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f) << "on the floor's top face";
        // The crate is 1 m wide and centred on x = 0, so contacts lie within 0.5 of it; the rest
        // is slack.
        EXPECT_LE(std::abs(p.point.x), 0.55f);
        // Pointing from the other side toward this one.
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    }
    // A drop from y = 2 to rest at 0.5 gives about sqrt(2 * 9.81 * 1.5) = 5.4 m/s. The value must
    // therefore be the speed before the contact stopped the crate, and its sign is that of the
    // receiver's own motion against the other side.
    EXPECT_LT(c.relativeVelocity.y, -1.0f) << "the crate was falling onto the floor";
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    for (const ContactPoint& p : groundLog->collisions[0].contacts) {
        EXPECT_EQ(p.thisCollider, &ground);
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);
    }
}

TEST_F(CollisionTest, ContactNamesTheChildColliderOfACompoundBody) {
    // A guard: a body with its own capsule and a sword collider on a child object, tagged
    // "Weapon". The player is a kinematic body it walks into sword first.
    SceneObject& guard = object("Guard", Vec3(-3, 0, 0));
    guard.setTag("Enemy");
    auto* body = guard.addComponent<CapsuleCollider>();
    body->setRadius(0.3f);
    auto* rb = guard.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    auto* guardLog = guard.addComponent<CallbackLog>();
    guardLog->out = &log;
    // Positions are in world space even under a parent: the hand shares the guard's spot and the
    // sword sits 1 m ahead of it.
    SceneObject& hand = object("Hand", Vec3(-3, 0, 0), &guard);
    SceneObject& sword = object("Sword", Vec3(-2, 0, 0), &hand);
    sword.setTag("Weapon");
    auto* blade = sword.addComponent<BoxCollider>();
    // The blade spans x = -2.5 to -1.5, while the guard's own capsule reaches only -2.7. The sword
    // is thus sure to touch the player first.
    blade->setSize(Vec3(1, 0.1f, 0.1f));
    auto* swordLog = sword.addComponent<CallbackLog>();
    swordLog->out = &log;
    // Both colliders resolve to the guard's body, though the sword is two levels below it and has
    // no body of its own.
    EXPECT_EQ(blade->attachedRigidbody(), rb);
    EXPECT_EQ(body->attachedRigidbody(), rb);

    SceneObject& player = object("Ninja", Vec3(0, 0, 0));
    player.setTag("Player");
    auto* capsule = player.addComponent<CapsuleCollider>();
    auto* playerBody = player.addComponent<Rigidbody>();
    // Kinematic, so the hit stops the guard instead of pushing the player away.
    playerBody->setKinematic(true);
    auto* playerLog = player.addComponent<CallbackLog>();
    playerLog->out = &log;

    rb->setVelocity(Vec3(3, 0, 0));
    seconds(1);

    ASSERT_EQ(guardLog->collisions.size(), 1u);
    const Collision& g = guardLog->collisions[0];
    EXPECT_EQ(g.collider, capsule);
    EXPECT_EQ(g.sceneObject, &player);
    ASSERT_FALSE(g.contacts.empty());
    for (const ContactPoint& p : g.contacts) {
        EXPECT_EQ(p.thisCollider, blade) << "the sword, not the guard's own capsule";
        EXPECT_TRUE(p.thisCollider->sceneObject().compareTag("Weapon"));
        EXPECT_EQ(p.otherCollider, capsule);
    }
    // The sword's own object hears about its contact as well.
    ASSERT_EQ(swordLog->collisions.size(), 1u);

    ASSERT_EQ(playerLog->collisions.size(), 1u);
    const Collision& n = playerLog->collisions[0];
    EXPECT_EQ(n.collider, blade) << "the other side's collider is the sword itself";
    // For a collider that belongs to a body, sceneObject names the body's object, not the
    // collider's. In the landing test the floor has no body, and there it is the collider's own
    // object.
    EXPECT_EQ(n.sceneObject, &guard) << "and its object is the body carrying it";
    EXPECT_TRUE(n.sceneObject->compareTag("Enemy"));
    for (const ContactPoint& p : n.contacts) {
        EXPECT_EQ(p.thisCollider, capsule);
        EXPECT_EQ(p.otherCollider, blade);
        EXPECT_GT(p.normal.x, 0.9f) << "pointing from the sword toward the player";
    }
}

TEST_F(CollisionTest, ChildColliderFollowsItsAnimatedObject) {
    // A hand that swings relative to its body still carries its part of the compound.
    SceneObject& guard = object("Guard", Vec3(0, 5, 0));
    auto* rb = guard.addComponent<Rigidbody>();
    rb->setKinematic(true);
    guard.addComponent<CapsuleCollider>();
    SceneObject& fist = object("Fist", Vec3(1, 5, 0), &guard);
    auto* sphere = fist.addComponent<SphereCollider>();
    sphere->setRadius(0.2f);
    // Each ray is cast after a step, so these checks rely on the step, not on the setter alone, to
    // bring a new pose into the world.
    step();
    RaycastHit hit;
    ASSERT_TRUE(world->raycast(Vec3(1, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, sphere);
    // A local (0, 0, 2) under the guard at (0, 5, 0) is (0, 5, 2) in the world, so the old spot at
    // x = 1 is left empty.
    fist.transform().setLocalPosition(Vec3(0, 0, 2));
    step();
    // The earlier ray already filled hit with the sphere, so its collider means something only if
    // this ray returns true; that is why the call stands first. Hitting another collider here is
    // allowed.
    EXPECT_FALSE(world->raycast(Vec3(1, 10, 0), Vec3(0, -1, 0), hit, 100, kAllLayers) &&
                 hit.collider == sphere);
    ASSERT_TRUE(world->raycast(Vec3(0, 10, 2), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, sphere);
    // Centre height 5 plus radius 0.2.
    EXPECT_NEAR(hit.point.y, 5.2f, 1e-3f);
}

TEST_F(CollisionTest, ReEnterAfterSeparatingAndOrderIsStable) {
    // Two balls resting on the floor, the first created first: every step's reports come pair
    // by pair in the order the colliders joined the world.
    BoxCollider& ground = floor();
    ground.sceneObject().addComponent<CallbackLog>()->out = &log;
    Rigidbody& first = dynamicBox("First", Vec3(-2, 1, 0));
    Rigidbody& second = dynamicBox("Second", Vec3(2, 1, 0));
    first.sceneObject().addComponent<CallbackLog>()->out = &log;
    second.sceneObject().addComponent<CallbackLog>()->out = &log;
    seconds(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"Floor collide First", "First collide Floor",
                                             "Floor collide Second", "Second collide Floor"}));
    log.clear();
    // At 4 m/s the hop lasts about 2 * 4 / 9.81 = 0.8 s, so the box leaves the floor and lands
    // again well within the 2 s. The second box stays at rest and must add no line.
    first.setVelocity(Vec3(0, 4, 0));
    seconds(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Floor collide First", "First collide Floor"}))
        << "a new enter after a hop";
}

TEST_F(CollisionTest, TriggersAndStaticPairsNeverCollide) {
    BoxCollider& ground = floor();
    ground.sceneObject().addComponent<CallbackLog>()->out = &log;
    SceneObject& wall = object("Wall", Vec3(0, 0.5f, 0));  // static, sunk into the floor
    wall.addComponent<BoxCollider>();
    wall.addComponent<CallbackLog>()->out = &log;
    Rigidbody& ghost = dynamicBox("Ghost", Vec3(3, 2, 0));
    ghost.sceneObject().getComponent<BoxCollider>()->setTrigger(true);
    ghost.sceneObject().addComponent<CallbackLog>()->out = &log;
    seconds(1);
    EXPECT_EQ(count("Floor collide Wall"), 0);
    EXPECT_EQ(count("Ghost collide Floor"), 0);
    EXPECT_EQ(count("Ghost enter Floor"), 1) << "a trigger body falls into the floor";
    // One second of free fall covers about 4.9 m, from y = 2 to about -2.9.
    EXPECT_LT(ghost.position().y, -1.0f) << "and through it";
}

TEST_F(CollisionTest, FastSmallBodiesMeetThinWallsInsteadOfTunnelling) {
    // 100 m/s is 2 m per step, ten times the wall's thickness.
    SceneObject& wall = object("Wall", Vec3(10, 0, 0));
    auto* board = wall.addComponent<BoxCollider>();
    board->setSize(Vec3(0.2f, 4, 4));
    wall.addComponent<CallbackLog>()->out = &log;
    struct Kind {
        const char* name;
        std::function<void(SceneObject&)> shape;
    };
    const Kind kinds[] = {
        {"Shuriken", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(0.05f); }},
        {"Arrow",
         [](SceneObject& o) {
             o.transform().setRotation(math::euler(0, 0, 90));  // lying along X
             auto* c = o.addComponent<CapsuleCollider>();
             c->setRadius(0.03f);
             c->setHeight(0.8f);
         }},
    };
    // Shots stay in the scene after their turn, so each flies in its own lane: z = -1, then z = 1.
    // Both lanes lie within the wall's width, which runs from -2 to 2.
    float z = -1;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        SceneObject& o = object(k.name, Vec3(0, 0, z));
        z += 2;
        k.shape(o);
        auto* rb = o.addComponent<Rigidbody>();
        rb->setMass(0.1f);
        rb->setUseGravity(false);
        rb->setVelocity(Vec3(100, 0, 0));
        o.addComponent<CallbackLog>()->out = &log;
        seconds(0.5f);
        // Unstopped, a shot would cover 50 m in this half second, so ending short of the wall's
        // centre shows that it was held.
        EXPECT_LT(o.transform().position().x, 10.0f) << "stopped on the near side";
        EXPECT_EQ(count(std::string(k.name) + " collide Wall"), 1);
        EXPECT_EQ(count("Wall collide " + std::string(k.name)), 1);
    }
}

}  // namespace
