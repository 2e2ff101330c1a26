/*
 * Writes scene and template JSON into a folder of the test's own, loads it through the engine and
 * checks the resulting bodies and colliders. The fixture listens to the log from before the engine
 * exists and collects error lines, so a test can assert both that loading was quiet and that bad
 * data was reported. Each test writes its text first, then loads, then runs fixed steps where
 * motion or repeated shape requests matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace yk;

namespace {

// Bodies and colliders set up from level data, as the game's scenes and templates give them.
struct PhysicsSceneFile : ::testing::Test {
    std::string dir = ::testing::TempDir() + "/physics-scenes-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> errors;
    // Members are built in the order they are declared: the error list must exist before the
    // listener that fills it, and the listener comes before the engine so that errors during its
    // construction are caught too.
    int listener = Log::addListener([this](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    Engine engine{{.headless = true, .dataDir = dir, .saveDir = dir + "/save"}};
    PhysicsWorld* world = nullptr;

    // The scene text names components by type, so the physics types are registered before a test
    // loads anything.
    PhysicsSceneFile() {
        std::filesystem::create_directories(dir + "/scenes");
        std::filesystem::create_directories(dir + "/templates");
        registerPhysicsTypes(engine.types());
        world = &engine.addModule(std::make_unique<PhysicsWorld>());
    }
    // The listener captures this, so it has to go before the members are destroyed. The destructor
    // body runs ahead of them, which also means errors logged while the engine shuts down are not
    // collected.
    ~PhysicsSceneFile() override { Log::removeListener(listener); }

    void write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load follows. It does not create folders, hence the two made in the constructor.
        std::ofstream(dir + "/" + rel) << text;
    }
    // Returns void because ASSERT_TRUE needs it. A failed assertion leaves this helper, not the
    // test that called it.
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.scenes().loadNow(name, error)) << error;
    }
    void seconds(float s) {
        // The conversion to int cuts off the fraction, so adding a half rounds to the nearest step
        // count and a quotient just under a whole number does not lose a step.
        for (int i = 0; i < int(s / Time::kFixedStep + 0.5f); ++i)
            engine.runFrame(Time::kFixedStep);
    }
};

TEST_F(PhysicsSceneFile, BodiesAndCollidersTakeTheirFieldsFromTheScene) {
    write("scenes/Yard.json", R"({ "objects": [
      { "name": "Ground", "components": [
          { "type": "MeshCollider",
            "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]],
            "triangles": [0, 2, 1, 0, 3, 2] } ] },
      { "name": "WaterTrigger", "position": [5, 0, 0], "components": [
          { "type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0] } ] },
      { "name": "Ninja", "position": [0, 3, 0], "layer": 8, "components": [
          { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0] },
          { "type": "Rigidbody", "mass": 3, "drag": 1.4, "freezeRotation": true } ] },
      { "name": "Crate", "position": [-3, 1, 0], "components": [
          { "type": "SphereCollider", "radius": 0.25 },
          { "type": "Rigidbody", "useGravity": false, "isKinematic": true } ] } ] })");
    load("Yard");
    EXPECT_TRUE(errors.empty());
    // The trigger counts as a collider, and the kinematic crate counts as a body.
    EXPECT_EQ(world->colliderCount(), 4u);
    EXPECT_EQ(world->bodyCount(), 2u);

    SceneObject* ninja = engine.find("Ninja");
    ASSERT_NE(ninja, nullptr);
    auto* rb = ninja->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->drag(), 1.4f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* capsule = ninja->getComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    // The scene lists the capsule before the Rigidbody, so the link must form even when the body
    // arrives second.
    EXPECT_EQ(capsule->attachedRigidbody(), rb);

    auto* water = engine.find("WaterTrigger")->getComponent<BoxCollider>();
    EXPECT_TRUE(water->isTrigger());
    // The local centre at 0.5 plus half the height of 1 puts the top at y = 1.
    EXPECT_NEAR(water->bounds().max.y, 1.0f, 1e-4f) << "the water's surface";

    seconds(2);
    // With a height of 1.8 around a centre at 0.9, the capsule's lowest point is the object's own
    // position, so standing on the mesh at y = 0 means a position near 0.
    EXPECT_NEAR(ninja->transform().position().y, 0.0f, 0.05f) << "landed on the mesh";
    EXPECT_NEAR(engine.find("Crate")->transform().position().y, 1.0f, 1e-4f) << "kinematic";
}

// Ground names vertex 7 where only 0 to 2 exist, and Odd has two indices, which do not make a
// whole triangle. The scene still loads, with the faulty meshes left without a shape.
TEST_F(PhysicsSceneFile, BrokenMeshIsLeftOutWithOneClearError) {
    write("scenes/Broken.json", R"({ "objects": [
      { "name": "Ground", "components": [
          { "type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
            "triangles": [0, 2, 7] } ] },
      { "name": "Odd", "components": [
          { "type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
            "triangles": [0, 2] } ] } ] })");
    load("Broken");
    seconds(0.1f);
    auto* ground = engine.find("Ground")->getComponent<MeshCollider>();
    const Bounds b = ground->bounds();  // asks for the shape again
    EXPECT_EQ(b.size(), Vec3(0));
    // Stepping and asking for bounds give the shape further chances to be built, yet the count
    // stays at one error per mesh.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Ground"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("vertex index 7"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Odd"), std::string::npos) << errors[1];
    RaycastHit hit;
    // The ray passes through (0.2, 0.2), inside the triangle that the three vertices would span,
    // so a mesh kept by mistake would be hit.
    EXPECT_FALSE(world->raycast(Vec3(0.2f, 1, 0.2f), Vec3(0, -1, 0), hit));
}

TEST_F(PhysicsSceneFile, CopiesOfATemplateFlyOnTheirOwn) {
    // An arrow template: a body pushed along its own forward axis, and a capsule.
    write("templates/Arrow.json", R"({ "object": {
      "name": "Arrow", "tag": "Weapon", "components": [
        { "type": "CapsuleCollider", "radius": 0.05, "height": 0.8 },
        { "type": "Rigidbody", "mass": 0.5, "useGravity": false,
          "constantLocalForce": [0, 0, 1] } ] } })");
    std::string error;
    // A template is loaded by its path below the data folder, extension included, whereas a scene
    // goes by its bare name.
    SceneObject* prototype = engine.scenes().loader().loadTemplate("templates/Arrow.json", error);
    ASSERT_NE(prototype, nullptr) << error;
    EXPECT_EQ(world->bodyCount(), 0u) << "a template never joins the world";

    // A turn of 90 degrees about Y points the forward axis +Z along +X. The other copy gets the
    // identity rotation, written with w first, and keeps +Z.
    SceneObject* east = engine.instantiate(*prototype, Vec3(0, 5, 0), math::euler(0, 90, 0));
    SceneObject* north = engine.instantiate(*prototype, Vec3(0, 5, 10), Quat(1, 0, 0, 0));
    EXPECT_EQ(world->bodyCount(), 2u);
    seconds(1);
    // a = F / m = 2 m/s², for 1 s: 1 m along each copy's own forward axis.
    EXPECT_NEAR(east->transform().position().x, 1.0f, 0.05f);
    // Half of 2 times 1 squared is 1 m, added to the starting z of 10. The speed after that second
    // is 2 m/s.
    EXPECT_NEAR(north->transform().position().z, 11.0f, 0.05f);
    EXPECT_NEAR(north->getComponent<Rigidbody>()->velocity().z, 2.0f, 0.02f);
}

}  // namespace
