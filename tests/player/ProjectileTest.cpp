/*
 * Checks thrown weapons in flight, a trigger box that changes colour around guards, and a trail
 * that pulses. Each test describes its objects as JSON, and ProjectileWorld loads them beside a
 * ground box into a headless engine. Projectiles begin as inactive templates; launchActive copies
 * one to a place and rotation and switches the copy on. The world then runs in fixed steps of 0.02
 * s, and the tests read component fields between them. Step counts are chosen to land just before
 * and just after the time limits, so they depend on that step length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TrailRenderer.h"
#include "player/ArrowEnemyDetector.h"
#include "player/DestoryWeapon.h"
#include "player/PlayerTypes.h"
#include "player/TrailEffectManager.h"

using namespace herotest;
using yk::Vec3;

namespace {

// A small world without the player: ground, a wall, an object named "Enemy", and the
// projectile made at run time from a template.
class ProjectileWorld {
public:
    // Declared before the error text and built first, since the constructor's body registers types
    // and loads the scene through it.
    yk::Engine engine;
    std::string error;

    // The component types have to be registered before the scene is loaded, because the JSON
    // refers to them by name. A failed load does not throw here: it leaves its message in error,
    // which tests check before they use the world. The save folder carries the test's name, which
    // keeps tests apart.
    explicit ProjectileWorld(json extraObjects = json::array())
        : engine({.headless = true,
                  .saveDir = ::testing::TempDir() + "/proj-" + testrun::uniqueTestName()}) {
        yk::registerPhysicsTypes(engine.types());
        yk::registerRenderTypes(engine.types());
        game::registerPlayerTypes(engine.types());
        engine.addModule(std::make_unique<yk::PhysicsWorld>());
        json objects =
            json::array({{{"name", "Ground"},
                          {"position", {0, -0.5, 0}},
                          {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}}});
        // The extra objects are added one by one, so the argument must be a JSON array of objects.
        // They come after the ground, whose top is at y = 0.
        for (const json& o : extraObjects) objects.push_back(o);
        engine.scenes().loadFromJson("World", json{{"objects", objects}}, error);
    }

    // Without gravity the path stays straight, so sideways speed can be tested against zero. The
    // arrow's children keep their order, Tip as 0 and InnerCamera as 1, since the camera is looked
    // up by index.
    static json projectile(bool surriken) {
        json children =
            json::array({{{"name", "Tip"}}, {{"name", "InnerCamera"}, {"active", false}}});
        return {{"name", surriken ? "Star" : "Arrow"},
                {"tag", "Weapon"},
                {"position", {0, -60, 0}},
                {"components",
                 {{{"type", "Rigidbody"}, {"mass", 1}, {"drag", 2}, {"useGravity", false}},
                  {{"type", "BoxCollider"}, {"size", {0.1, 0.1, 0.8}}},
                  {{"type", "PlayerWeapon"}, {"currentWeapon", surriken ? "Surriken" : "Arrow"}},
                  {{"type", "DestoryWeapon"}, {"isSurriken", surriken}}}},
                {"children", surriken ? json::array() : children}};
    }

    // The template sits far below and asleep: it is kinematic until copied.
    yk::SceneObject* launch(const std::string& templateName, const Vec3& at, const yk::Quat& rot) {
        // Searches only the top-level objects. The name must match one of them, because the result
        // is dereferenced without a check.
        yk::SceneObject* t = nullptr;
        for (const auto& root : engine.scenes().activeScene()->roots())
            if (root->name() == templateName) t = root.get();
        yk::SceneObject* copy = engine.instantiate(*t, at, rot);
        return copy;
    }

    void step(int n = 1) {
        // One frame lasts exactly one fixed step, so n calls advance the world by n * 0.02 s.
        for (int i = 0; i < n; ++i) engine.runFrame(yk::Time::kFixedStep);
    }
    yk::SceneObject* find(const std::string& name) { return engine.find(name); }
};

json frozenTemplate(bool surriken) {
    json p = ProjectileWorld::projectile(surriken);
    p["active"] = false;  // a template: copies are made active below
    return p;
}

// The default rotation is the identity, with w first, which sends an arrow along world +Z and a
// shuriken along world -X.
yk::SceneObject* launchActive(ProjectileWorld& w, const char* templ, const Vec3& at,
                              const yk::Quat& rot = yk::Quat(1, 0, 0, 0)) {
    yk::SceneObject* o = w.launch(templ, at, rot);
    // The copy takes over the template's inactive state and would not fly without this.
    o->setActive(true);
    return o;
}

}  // namespace

// An arrow is pushed along its own +Z, a shuriken along its own -X, every physics step.
TEST(Projectile, PropelledAlongItsOwnAxis) {
    ProjectileWorld w({frozenTemplate(false), frozenTemplate(true)});
    ASSERT_TRUE(w.error.empty()) << w.error;
    // A quarter turn about Y takes +Z to +X and -X to +Z, so the arrow flies along world +X and
    // the star along +Z. The star starts 20 further along Z, which keeps their paths apart.
    const yk::Quat yaw90 = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    yk::SceneObject* arrow = launchActive(w, "Arrow", {0, 2, 0}, yaw90);
    yk::SceneObject* star = launchActive(w, "Star", {0, 2, 20}, yaw90);
    w.step(20);
    const Vec3 arrowForward = yaw90 * Vec3(0, 0, 1);
    const Vec3 starForward = yaw90 * Vec3(-1, 0, 0);
    const Vec3 av = arrow->getComponent<yk::Rigidbody>()->velocity();
    const Vec3 sv = star->getComponent<yk::Rigidbody>()->velocity();
    EXPECT_GT(glm::dot(av, arrowForward), 5.0f);
    // Subtracting the part along the flight direction leaves the sideways speed, which should be
    // nearly nothing.
    EXPECT_NEAR(glm::length(av - arrowForward * glm::dot(av, arrowForward)), 0, 0.05);
    EXPECT_GT(glm::dot(sv, starForward), 5.0f);
    EXPECT_NEAR(glm::length(sv - starForward * glm::dot(sv, starForward)), 0, 0.05);
}

// Touching something in the first 0.2 s does not stop the push; neither does an object named
// "Enemy" at any time; the first other touch after the release does, for good.
TEST(Projectile, CollisionsStopThePushOnlyAfterReleaseAndNotOnEnemy) {
    auto box = [](const char* name, float z) {
        return json{{"name", name},
                    {"position", {0, 1, z}},
                    {"components", {{{"type", "BoxCollider"}, {"size", {4, 4, 0.2}}}}}};
    };
    struct Case {
        const char* obstacle;
        float z;  // reached before (0.5) or after (10) the release
        bool stops;
    };
    // Post is touched before the release, and that contact does not count later either, even
    // though the arrow is still being pushed at it. Enemy and Wall stand at the same distance and
    // differ only in name, so the name alone decides between them.
    const std::vector<Case> cases = {
        {"Post", 0.8f, false}, {"Enemy", 10, false}, {"Wall", 10, true}};
    for (const Case& c : cases) {
        ProjectileWorld w({frozenTemplate(false), box(c.obstacle, c.z)});
        ASSERT_TRUE(w.error.empty()) << w.error;
        auto* arrow = launchActive(w, "Arrow", {0, 1, 0})->getComponent<game::DestoryWeapon>();
        bool touchedBeforeRelease = false;
        // 40 steps are 0.8 s, long enough to pass the release at 0.2 s and to reach the obstacles
        // at 10.
        for (int i = 0; i < 40; ++i) {
            w.step();
            const float z = arrow->transform().position().z;
            // The arrow's centre is at c.z - 0.5 on contact: 0.1 for half the box and 0.4 for half
            // the arrow. Using 0.6 leaves 0.1 to spare; for Post the mark is z = 0.2.
            if (!arrow->isReleased && z > c.z - 0.6f) touchedBeforeRelease = true;
        }
        EXPECT_TRUE(arrow->isReleased);
        EXPECT_EQ(arrow->isCollide, c.stops) << c.obstacle;
        if (c.z < 1) {
            EXPECT_TRUE(touchedBeforeRelease) << c.obstacle;
        }
    }
}

// The arrow's inner camera (child 1) is on for exactly its first second; a shuriken has none.
// Both remove themselves `DestroyTime` after they were made, collided or not.
TEST(Projectile, InnerCameraForOneSecondAndRemovalAfterDestroyTime) {
    // The star gets a second child that starts inactive, so the test can show that a shuriken
    // leaves its child 1 alone.
    json star = frozenTemplate(true);
    star["children"] = {{{"name", "Tip"}}, {{"name", "Glint"}, {"active", false}}};
    json wall = {{"name", "Wall"},
                 {"position", {0, 1, 6}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {4, 4, 0.5}}}}}};
    ProjectileWorld w({frozenTemplate(false), star, wall});
    ASSERT_TRUE(w.error.empty()) << w.error;
    yk::SceneObject* arrow = launchActive(w, "Arrow", {0, 1, 0});
    // From here the star flies along -X and misses the wall, while the arrow runs into it, so
    // removal is tested both with and without a collision.
    yk::SceneObject* shuriken = launchActive(w, "Star", {0, 1, -20});
    // Set after activation but before the first step, so the new lifetime has to be picked up from
    // there on.
    arrow->getComponent<game::DestoryWeapon>()->DestroyTime = 1.5f;
    shuriken->getComponent<game::DestoryWeapon>()->DestroyTime = 1.5f;
    // These references turn false once their object is destroyed, which a raw pointer could not
    // show. The raw innerCamera pointer is last used at 1.04 s, while the arrow still exists.
    yk::Ref<yk::SceneObject> arrowRef(arrow), starRef(shuriken);
    yk::SceneObject* innerCamera = &arrow->transform().childObject(1);

    w.step();
    EXPECT_TRUE(innerCamera->activeSelf());
    EXPECT_FALSE(shuriken->transform().childObject(1).activeSelf());
    w.step(47);  // 0.96 s
    EXPECT_TRUE(innerCamera->activeSelf());
    EXPECT_TRUE(arrow->getComponent<game::DestoryWeapon>()->isCollide);  // the wall, at ~0.3 s
    w.step(4);                                                           // 1.04 s
    EXPECT_FALSE(innerCamera->activeSelf());
    w.step(21);  // 1.46 s
    EXPECT_TRUE(arrowRef);
    EXPECT_TRUE(starRef);
    w.step(5);  // 1.56 s
    EXPECT_FALSE(arrowRef);
    EXPECT_FALSE(starRef);
}

// ---- Arrow enemy detector ----------------------------------------------------------------

TEST(ArrowEnemyDetector, GreenWhileAGuardIsInsideRedWhenOneLeaves) {
    // The bodies are kinematic, so they stay where they are put. They wait at z = 30, far from the
    // detector's box, which reaches only 1.5 from its centre.
    auto mover = [](const char* name, const char* tag, float x) {
        return json{{"name", name},
                    {"tag", tag},
                    {"position", {x, 1, 30}},
                    {"components",
                     {{{"type", "Rigidbody"}, {"isKinematic", true}},
                      {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}}}};
    };
    // The material starts blue, a colour the detector is not expected to set, so an unchanged blue
    // shows that nothing reacted.
    json detector = {{"name", "Detector"},
                     {"position", {0, 1, 0}},
                     {"components",
                      {{{"type", "MeshRenderer"}, {"material", {{"color", {0, 0, 1, 1}}}}},
                       {{"type", "BoxCollider"}, {"size", {3, 3, 3}}, {"isTrigger", true}},
                       {{"type", "ArrowEnemyDetector"}}}}};
    ProjectileWorld w({detector, mover("Guard1", "Enemy", 0), mover("Guard2", "Enemy", 0.5),
                       mover("Villager", "Civillion", -0.5)});
    ASSERT_TRUE(w.error.empty()) << w.error;
    auto colour = [&] {
        return w.find("Detector")->getComponent<yk::MeshRenderer>()->material.color;
    };
    auto moveTo = [&](const char* name, float z) {
        yk::SceneObject* o = w.find(name);
        // Moves through the rigid body and keeps x, so the three objects stay at their own offsets
        // inside the box.
        o->getComponent<yk::Rigidbody>()->setPosition({o->transform().position().x, 1, z});
    };
    const yk::Color blue{0, 0, 1, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
    w.step(2);
    EXPECT_EQ(colour(), blue);

    moveTo("Villager", 0);
    w.step(2);
    EXPECT_EQ(colour(), blue);  // other tags change nothing

    moveTo("Guard1", 0);
    moveTo("Guard2", 0);
    w.step(2);
    EXPECT_EQ(colour(), green);

    moveTo("Guard1", 30);
    w.step();
    const yk::Color afterLeave = colour();
    w.step();
    // One guard left (red), the other reports staying in a later step (green again).
    EXPECT_TRUE(afterLeave == red || afterLeave == green);
    EXPECT_EQ(colour(), green);

    // When the last guard leaves there is nobody left to report staying, so the red remains. It
    // does not go back to blue, and the villager leaving later changes nothing.
    moveTo("Guard2", 30);
    w.step(2);
    EXPECT_EQ(colour(), red);
    moveTo("Villager", 30);
    w.step(2);
    EXPECT_EQ(colour(), red);
}

// ---- Trail pulse -------------------------------------------------------------------------

TEST(TrailEffectManager, ShrinksInStepsThenPulsesAroundATenth) {
    json trail = {{"name", "Trail"},
                  {"components",
                   {{{"type", "TrailRenderer"}, {"time", 0.5}}, {{"type", "TrailEffectManager"}}}}};
    // The explicit json::array matters for a single object: a brace list of one may be taken as
    // the object itself, and the constructor would then loop over its values.
    ProjectileWorld w(json::array({trail}));
    ASSERT_TRUE(w.error.empty()) << w.error;
    auto* t = w.find("Trail")->getComponent<yk::TrailRenderer>();
    w.step();
    // The first shrink comes in the very first step: 0.5 - 0.05 = 0.45.
    EXPECT_NEAR(t->time, 0.45f, 1e-4);
    std::vector<float> samples;
    for (int i = 0; i < 40; ++i) {
        // Five steps are 0.1 s, one change of the trail per sample. The samples run 0.40, 0.35 and
        // so on down to 0.15 at index 5.
        w.step(5);
        samples.push_back(t->time);
    }
    // Shrinks by 0.05 every 0.1 s down to about 0.1 s ...
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(samples[i], 0.40f - 0.05f * i, 1e-3) << i;
    // ... then stays within one step of it, going both ways.
    bool rose = false, fell = false;
    // By index 10 the shrinking is over, and samples[i - 1] exists. The bounds are 0.1 plus or
    // minus one step of 0.05, with 0.01 to spare.
    for (size_t i = 10; i < samples.size(); ++i) {
        EXPECT_GT(samples[i], 0.04f);
        EXPECT_LT(samples[i], 0.16f);
        // The margin of 0.01 keeps rounding noise from counting as a rise or a fall, as a real
        // change is 0.05.
        if (samples[i] > samples[i - 1] + 0.01f) rose = true;
        if (samples[i] < samples[i - 1] - 0.01f) fell = true;
    }
    EXPECT_TRUE(rose);
    EXPECT_TRUE(fell);
}
