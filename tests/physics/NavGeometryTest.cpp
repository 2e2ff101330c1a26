#include "PhysicsFixture.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"

using namespace yk;
using yk::test::PhysicsFixture;

namespace {

// The level's static colliders are its walkable geometry.
struct NavGeometryTest : PhysicsFixture {
    NavigationWorld* navigation = nullptr;
    SceneObject* level = nullptr;

    NavGeometryTest() {
        navigation = &engine.addModule(std::make_unique<NavigationWorld>());
        level = &object("Level");
    }

    BoxCollider& box(const std::string& name, const Vec3& centre, const Vec3& size) {
        SceneObject& o = object(name, centre, level);
        auto* b = o.addComponent<BoxCollider>();
        b->setSize(size);
        return *b;
    }

    static NavGeometry gather(const Collider& c) {
        NavGeometry g;
        c.appendNavGeometry(g);
        return g;
    }
};

// The lowest and highest vertex heights of some geometry.
std::pair<float, float> heightRange(const NavGeometry& g) {
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 1; i < g.vertices().size(); i += 3) {
        lo = std::min(lo, g.vertices()[i]);
        hi = std::max(hi, g.vertices()[i]);
    }
    return {lo, hi};
}

TEST_F(NavGeometryTest, OnlyStaticSolidEnabledCollidersContribute) {
    BoxCollider& wall = box("Wall", Vec3(0, 1, 0), Vec3(1, 2, 1));
    EXPECT_EQ(gather(wall).triangleCount(), 12);

    BoxCollider& water = box("Water", Vec3(5, 0, 0), Vec3(2));
    water.setTrigger(true);
    EXPECT_TRUE(gather(water).empty()) << "a trigger is not a floor";

    Rigidbody& crate = dynamicBox("Crate", Vec3(0, 5, 0));
    EXPECT_TRUE(gather(*crate.sceneObject().getComponent<BoxCollider>()).empty()) << "a body moves";
    crate.setEnabled(false);
    EXPECT_FALSE(gather(*crate.sceneObject().getComponent<BoxCollider>()).empty())
        << "without its body it stays put";

    wall.setEnabled(false);
    EXPECT_TRUE(gather(wall).empty());
    wall.setEnabled(true);
    wall.sceneObject().setActive(false);
    EXPECT_TRUE(gather(wall).empty());
}

TEST_F(NavGeometryTest, ShapesArePlacedScaledAndFacingOutward) {
    BoxCollider& b = box("Step", Vec3(2, 0, 0), Vec3(2, 1, 2));
    b.setCenter(Vec3(0, 0.5f, 0));
    b.sceneObject().transform().setLocalScale(Vec3(1, 2, 1));
    const auto [lo, hi] = heightRange(gather(b));
    EXPECT_NEAR(lo, 0.0f, 1e-4f);
    EXPECT_NEAR(hi, 2.0f, 1e-4f);

    // Every convex kind: the hull's faces point away from the shape's middle.
    SceneObject& ball = object("Boulder", Vec3(0, 3, 0), level);
    ball.addComponent<SphereCollider>()->setRadius(1);
    SceneObject& post = object("Post", Vec3(5, 1, 0), level);
    post.addComponent<CapsuleCollider>();
    for (SceneObject* o : {&ball, &post}) {
        SCOPED_TRACE(o->name());
        const NavGeometry g = gather(*o->getComponent<Collider>());
        ASSERT_GT(g.triangleCount(), 8);
        const Vec3 middle = o->transform().position();
        const auto& v = g.vertices();
        const auto& idx = g.indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            auto at = [&](int i) { return Vec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]); };
            const Vec3 a = at(idx[t]), bb = at(idx[t + 1]), c = at(idx[t + 2]);
            EXPECT_GT(glm::dot(glm::cross(bb - a, c - a), (a + bb + c) / 3.0f - middle), 0);
        }
    }
}

TEST_F(NavGeometryTest, MeshKeepsItsTrianglesAndWinding) {
    SceneObject& o = object("Terrain", Vec3(0, 1, 0), level);
    o.transform().setLocalScale(Vec3(2, 1, 2));
    auto* mesh = o.addComponent<MeshCollider>();
    mesh->setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 3, 2, 0, 2, 1});
    const NavGeometry g = gather(*mesh);
    ASSERT_EQ(g.triangleCount(), 2);
    const auto& v = g.vertices();
    EXPECT_FLOAT_EQ(v[0], -2.0f);
    EXPECT_FLOAT_EQ(v[1], 1.0f);
    // (b - a) x (c - a) of the first triangle points up, as it was given.
    const Vec3 a(v[0], v[1], v[2]), b(v[9], v[10], v[11]), c(v[6], v[7], v[8]);
    EXPECT_GT(glm::cross(b - a, c - a).y, 0);
}

TEST_F(NavGeometryTest, MeshIsBakedFromTheCollidersBelowTheSurface) {
    // An L-shaped corridor of floor boxes with a wall across its first leg, a crate on a
    // body that must not block the way, and a trigger volume.
    box("FloorA", Vec3(10, -0.25f, 2), Vec3(20, 0.5f, 4));
    box("FloorB", Vec3(18, -0.25f, 12), Vec3(4, 0.5f, 16));
    box("Wall", Vec3(8.5f, 1, 1.25f), Vec3(1, 2, 2.5f));
    SceneObject& crate = object("Crate", Vec3(4, 0.5f, 3), level);
    crate.addComponent<BoxCollider>()->setSize(Vec3(1, 1, 2));
    crate.addComponent<Rigidbody>()->setKinematic(true);
    box("Water", Vec3(14, 1, 2), Vec3(2, 2, 4)).setTrigger(true);

    auto* surface = level->addComponent<NavMeshSurface>();
    step();
    ASSERT_TRUE(surface->navMesh()) << "baked on first activation";
    ASSERT_TRUE(navigation->navMesh());

    const NavPath path = navigation->findPath(Vec3(2, 0, 1), Vec3(18, 0, 18));
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    // The wall covers z 0..2.5 at x 8..9: the route passes it on the far side.
    bool aroundWall = false;
    for (const Vec3& p : path.corners)
        if (p.x > 7 && p.x < 10) aroundWall = aroundWall || p.z > 2.5f;
    EXPECT_TRUE(aroundWall);
    // Nothing walkable inside the wall's footprint: the nearest spot keeps an agent's
    // radius (0.5 m) away from it.
    const auto besideWall = navigation->nearestPoint(Vec3(8.5f, 0, 1));
    ASSERT_TRUE(besideWall.has_value());
    EXPECT_TRUE(std::abs(besideWall->x - 8.5f) > 0.9f || besideWall->z > 2.9f)
        << besideWall->x << ", " << besideWall->z;

    // Off the floor there is no mesh.
    EXPECT_FALSE(navigation->nearestPoint(Vec3(0, 0, 15)).has_value());
    // Where the crate stands and the water is, the floor is walkable.
    const auto underCrate = navigation->nearestPoint(Vec3(4, 0, 3));
    ASSERT_TRUE(underCrate.has_value());
    EXPECT_NEAR(underCrate->y, 0.0f, 0.2f);
    const auto inWater = navigation->nearestPoint(Vec3(14, 0, 2));
    ASSERT_TRUE(inWater.has_value());
    EXPECT_NEAR(inWater->y, 0.0f, 0.2f);
}

TEST_F(NavGeometryTest, WalkingAgentCarriesItsDynamicBodyWithoutAFight) {
    // A guard with a navigation agent and a dynamic body, as when it chases: the agent moves
    // the object, the body follows, gravity and the floor keep it on the ground.
    box("Floor", Vec3(0, -0.25f, 0), Vec3(30, 0.5f, 30));
    box("Wall", Vec3(0, 1, 0), Vec3(1, 2, 10));
    level->addComponent<NavMeshSurface>();
    step();
    ASSERT_TRUE(navigation->navMesh());

    SceneObject& guard = object("Guard", Vec3(-5, 0, 0));
    auto* capsule = guard.addComponent<CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setCenter(Vec3(0, 1, 0));
    auto* rb = guard.addComponent<Rigidbody>();
    rb->setFreezeRotation(true);
    auto* agent = guard.addComponent<NavMeshAgent>();
    agent->speed = 3;
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->setDestination(Vec3(5, 0, 0)));

    float highest = -1e9f, lowest = 1e9f;
    for (int frame = 0; frame < 600; ++frame) {
        step();
        const float y = guard.transform().position().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_LE(agent->remainingDistance(), 0.5f + 0.05f);
    EXPECT_LT(glm::distance(guard.transform().position(), Vec3(5, 0, 0)), 0.6f);
    EXPECT_GT(lowest, -0.15f) << "the body does not sink";
    EXPECT_LT(highest, 0.25f) << "nor bounce off the floor";
    EXPECT_LT(std::abs(rb->velocity().y), 0.5f) << "no speed piled up by gravity";
    EXPECT_NEAR(rb->worldCenterOfMass().x, guard.transform().position().x, 1e-3f)
        << "body and object agree";
}

}  // namespace
