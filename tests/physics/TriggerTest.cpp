#include <algorithm>

#include "PhysicsFixture.h"

using namespace yk;
using yk::test::CallbackLog;
using yk::test::PhysicsFixture;

namespace {

struct TriggerTest : PhysicsFixture {
    // A static trigger box, 2 m wide, centred at `centre`, that logs its callbacks.
    BoxCollider& volume(const std::string& name, const Vec3& centre) {
        SceneObject& o = object(name, centre);
        auto* box = o.addComponent<BoxCollider>();
        box->setSize(Vec3(2));
        box->setTrigger(true);
        o.addComponent<CallbackLog>()->out = &log;
        return *box;
    }

    // A small floating ball that logs its callbacks and moves only by its velocity.
    Rigidbody& ball(const std::string& name, const Vec3& position) {
        SceneObject& o = object(name, position);
        o.addComponent<SphereCollider>()->setRadius(0.25f);
        auto* rb = o.addComponent<Rigidbody>();
        rb->setUseGravity(false);
        o.addComponent<CallbackLog>()->out = &log;
        return *rb;
    }

    long count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
};

TEST_F(TriggerTest, EnterStayEachStepThenExitOnBothSides) {
    volume("Water", Vec3(0, 0, 0));
    Rigidbody& b = ball("Ball", Vec3(-3, 0, 0));
    b.setVelocity(Vec3(5, 0, 0));  // crosses the 2 m volume (plus its own 0.5 m) in ~0.5 s
    seconds(0.2f);
    EXPECT_TRUE(log.empty()) << "nothing while outside";

    seconds(1.4f);
    ASSERT_GE(log.size(), 4u);
    // The pair reports in the order its colliders joined the world, each step.
    EXPECT_EQ(log[0], "Water enter Ball");
    EXPECT_EQ(log[1], "Ball enter Water");
    EXPECT_EQ(log[log.size() - 2], "Water exit Ball");
    EXPECT_EQ(log.back(), "Ball exit Water");
    const long stays = count("Water stay Ball");
    EXPECT_EQ(stays, count("Ball stay Water"));
    // Inside for (2 + 0.5) m at 5 m/s = 25 steps; the first step is the enter.
    EXPECT_NEAR(stays, 24, 2);
    for (size_t i = 2; i + 2 < log.size(); ++i)
        EXPECT_TRUE(log[i] == "Water stay Ball" || log[i] == "Ball stay Water") << log[i];

    log.clear();
    seconds(0.5f);
    EXPECT_TRUE(log.empty()) << "nothing more once it has left";
}

TEST_F(TriggerTest, StayComesOncePerPhysicsStepNotPerFrame) {
    volume("Water", Vec3(0));
    ball("Ball", Vec3(0));
    step();
    log.clear();
    engine.runFrame(Time::kFixedStep * 3);  // one frame of three steps
    EXPECT_EQ(count("Water stay Ball"), 3);
    EXPECT_EQ(count("Ball stay Water"), 3);
}

TEST_F(TriggerTest, OnlyOverlapCountsNotNearness) {
    volume("Water", Vec3(0));
    // The ball's surface is 1 cm away from the volume's face.
    ball("Ball", Vec3(1.26f, 0, 0));
    seconds(0.2f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, DisablingAColliderWhileInsideSendsItsExitAtOnce) {
    BoxCollider& water = volume("Water", Vec3(0));
    Rigidbody& b = ball("Ball", Vec3(0));
    auto* sphere = b.sceneObject().getComponent<SphereCollider>();
    step();
    ASSERT_EQ(count("Water enter Ball"), 1);

    log.clear();
    sphere->setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Water exit Ball", "Ball exit Water"}));
    log.clear();
    seconds(0.2f);
    EXPECT_TRUE(log.empty()) << "a disabled collider touches nothing";

    sphere->setEnabled(true);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"Water enter Ball", "Ball enter Water"}));

    // The same from the volume's side, by deactivating its object: the deactivated object's
    // own behaviours are not called any more, the ball hears the exit.
    log.clear();
    water.sceneObject().setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Ball exit Water"}));
}

TEST_F(TriggerTest, DestroyedObjectInsideGivesExitToTheOtherSideOnly) {
    volume("Water", Vec3(0));
    Rigidbody& b = ball("Ball", Vec3(0));
    step();
    log.clear();
    engine.destroy(b.sceneObject());
    engine.runFrame(0);  // destroyed at the end of the frame
    EXPECT_EQ(log, (std::vector<std::string>{"Water exit Ball"}));
    log.clear();
    seconds(0.1f);
    EXPECT_TRUE(log.empty());
}

// Destroys the other side's object from inside its callback, and logs what it hears.
class Destroyer : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    void onTriggerEnter(Collider& other) override {
        out->push_back("destroy " + other.sceneObject().name());
        engine().destroy(other.sceneObject());
    }
    void onTriggerExit(Collider& other) override {
        out->push_back("exit " + other.sceneObject().name());
    }
};

TEST_F(TriggerTest, DestroyingFromACallbackIsDeferredAndSafe) {
    SceneObject& trap = object("Trap", Vec3(0));
    auto* box = trap.addComponent<BoxCollider>();
    box->setSize(Vec3(2));
    box->setTrigger(true);
    trap.addComponent<Destroyer>()->out = &log;
    Rigidbody& a = ball("A", Vec3(0.5f, 0, 0));
    ball("B", Vec3(-0.5f, 0, 0));
    const Ref<Rigidbody> first(&a);
    step();
    // Both enters go out within the step; each ball still hears its own enter that step.
    EXPECT_EQ(std::count(log.begin(), log.end(), "destroy A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "destroy B"), 1);
    EXPECT_FALSE(first) << "gone at the end of the frame";
    EXPECT_EQ(world->bodyCount(), 0u);
    EXPECT_EQ(world->colliderCount(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit A"), 1);
    log.clear();
    seconds(0.2f);
    EXPECT_TRUE(log.empty());
}

// Switches off the collider that enters its volume.
class Switcher : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
};

TEST_F(TriggerTest, ColliderSwitchedOffFromAnEnterCallbackExitsOnlyWhereItEntered) {
    BoxCollider& water = volume("Water", Vec3(0));
    water.sceneObject().addComponent<Switcher>();  // after the volume's log
    ball("Ball", Vec3(0));
    step();
    // The volume heard the enter, then the ball left at once; the ball itself heard neither.
    EXPECT_EQ(log, (std::vector<std::string>{"Water enter Ball", "Water exit Ball"}));
    log.clear();
    seconds(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, TriggerOnAChildOfABodyReportsToTheBodyToo) {
    // A detector volume on a child object of a moving body: the body's own behaviours
    // hear about it, and the volume answers as its own collider.
    SceneObject& arrow = object("Arrow", Vec3(-4, 0, 0));
    auto* rb = arrow.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    arrow.addComponent<CallbackLog>()->out = &log;
    SceneObject& detector = object("Detector", Vec3(-4, 0, 0), &arrow);
    auto* sphere = detector.addComponent<SphereCollider>();
    sphere->setTrigger(true);
    detector.addComponent<CallbackLog>()->out = &log;
    EXPECT_EQ(sphere->attachedRigidbody(), rb);

    SceneObject& guard = object("Guard", Vec3(0, 0, 0));
    guard.addComponent<CapsuleCollider>();
    guard.addComponent<CallbackLog>()->out = &log;

    rb->setVelocity(Vec3(5, 0, 0));
    seconds(1);
    EXPECT_EQ(count("Detector enter Guard"), 1);
    EXPECT_EQ(count("Arrow enter Guard"), 1);
    EXPECT_EQ(count("Guard enter Detector"), 1);
    EXPECT_NEAR(detector.transform().position().x, 1.0f, 0.05f) << "the volume rides along";
}

TEST_F(TriggerTest, StaticVolumeSeesASleepingBodyAndAKinematicOne) {
    floor();
    volume("Zone", Vec3(0, 0.5f, 0));
    Rigidbody& crate = dynamicBox("Crate", Vec3(0, 0.5f, 0));
    crate.sceneObject().addComponent<CallbackLog>()->out = &log;
    seconds(3);
    ASSERT_TRUE(crate.isSleeping());
    log.clear();
    step();
    EXPECT_EQ(count("Zone stay Crate"), 1) << "sleeping bodies still stay";

    Rigidbody& carried = ball("Carried", Vec3(5, 0.5f, 0));
    carried.setKinematic(true);
    log.clear();
    for (int i = 0; i < 25 && count("Zone enter Carried") == 0; ++i) {
        carried.setPosition(carried.position() - Vec3(0.2f, 0, 0));
        step();
    }
    EXPECT_EQ(count("Zone enter Carried"), 1) << "a kinematic body sets off triggers";
}

TEST_F(TriggerTest, TurningATriggerSolidEndsItsTriggerPair) {
    BoxCollider& water = volume("Water", Vec3(0));
    ball("Ball", Vec3(0));
    step();
    log.clear();
    water.setTrigger(false);
    step();
    EXPECT_EQ(count("Water exit Ball"), 1);
    EXPECT_EQ(count("Ball exit Water"), 1);
    EXPECT_EQ(count("Water stay Ball"), 0);
}

}  // namespace

// A gate: a kinematic body with a solid part and a trigger part; a kinematic walker moved by
// its transform reaches the trigger.
TEST_F(TriggerTest, ATriggerOnAKinematicBodySeesAKinematicWalker) {
    SceneObject& gate = object("Gate", Vec3(0, 0.5f, 0));
    auto* gateBody = gate.addComponent<Rigidbody>();
    gateBody->setKinematic(true);
    gateBody->setUseGravity(false);
    auto* bars = gate.addComponent<BoxCollider>();
    bars->setSize(Vec3(0.2f, 2, 2));
    auto* zone = gate.addComponent<BoxCollider>();
    zone->setSize(Vec3(2, 2, 2));
    zone->setCenter(Vec3(-1.2f, 0, 0));
    zone->setTrigger(true);
    gate.addComponent<CallbackLog>()->out = &log;
    seconds(1);
    Rigidbody& walker = ball("Walker", Vec3(-6, 0.5f, 0));
    walker.setKinematic(true);
    log.clear();
    for (int i = 0; i < 25 && count("Gate enter Walker") == 0; ++i) {
        walker.transform().setPosition(walker.transform().position() + Vec3(0.2f, 0, 0));
        step();
    }
    EXPECT_EQ(count("Gate enter Walker"), 1);
    EXPECT_EQ(count("Walker enter Gate"), 1);
}
