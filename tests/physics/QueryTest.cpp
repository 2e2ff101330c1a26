/*
 * Runs ray, line, sphere and capsule queries against a small fixed level, then checks overlaps,
 * bounds and debug lines. GoogleTest builds a new fixture for each test, and SetUp places the
 * boxes and runs one frame before the test body, so a test may relayer, disable or scale them
 * freely. The table of query kinds puts four different calls behind one signature, which lets the
 * same assertions loop over them, with SCOPED_TRACE naming the kind that failed. The later tests
 * call the world directly and use their own numbers.
 */
#include <functional>

#include "PhysicsFixture.h"

using namespace yk;
using yk::test::PhysicsFixture;

namespace {

// A small level: a wall on layer 0 whose near face is at z = 5, a climbable ledge on layer 9
// whose near face is at z = 5 further along x, and a trigger volume in front of the wall.
struct QueryTest : PhysicsFixture {
    BoxCollider* wall = nullptr;
    BoxCollider* ledge = nullptr;
    BoxCollider* water = nullptr;

    // Sizes are full extents around the object's position. The wall covers x -2..2 and z 5..6, the
    // ledge x 8..12 and z 5..6, the water x -2..2 and z 2..3. The distances expected below follow
    // from these numbers, so moving a box means recomputing them.
    void SetUp() override {
        SceneObject& w = object("Wall", Vec3(0, 0, 5.5f));
        wall = w.addComponent<BoxCollider>();
        wall->setSize(Vec3(4, 4, 1));
        SceneObject& l = object("Ledge", Vec3(10, 0, 5.5f));
        l.setLayer(layers::kClimbable);
        ledge = l.addComponent<BoxCollider>();
        ledge->setSize(Vec3(4, 4, 1));
        SceneObject& t = object("WaterTrigger", Vec3(0, 0, 2.5f));
        water = t.addComponent<BoxCollider>();
        water->setSize(Vec3(4, 4, 1));
        water->setTrigger(true);
        step();
    }
};

// A mask holds one bit per layer number, so this one admits the climbable layer alone and its
// complement admits all the others.
constexpr uint32_t kClimbMask = 1u << layers::kClimbable;

// One query kind: from (x, 0, 0) along +Z over `distance`, against `mask`.
struct Kind {
    const char* name;
    std::function<bool(PhysicsWorld&, float x, float distance, uint32_t mask, QueryTriggers,
                       RaycastHit&)>
        cast;
    float surfaceOffset;  // how far before the face the hit distance ends (the shape's reach)
};

// Each entry adapts one world call to the common signature. The offset is the shape's radius,
// since a swept shape touches the face that much earlier than its centre would reach it.
const Kind kKinds[] = {
    {"ray",
     [](PhysicsWorld& w, float x, float d, uint32_t m, QueryTriggers t, RaycastHit& h) {
         return w.raycast(Vec3(x, 0, 0), Vec3(0, 0, 1), h, d, m, t);
     },
     0},
    {"line",
     [](PhysicsWorld& w, float x, float d, uint32_t m, QueryTriggers t, RaycastHit& h) {
         // A line has no separate length, so its end point at z = d stands for a cast of distance
         // d.
         return w.linecast(Vec3(x, 0, 0), Vec3(x, 0, d), h, m, t);
     },
     0},
    {"sphere",
     [](PhysicsWorld& w, float x, float d, uint32_t m, QueryTriggers t, RaycastHit& h) {
         return w.sphereCast(Vec3(x, 0, 0), 0.5f, Vec3(0, 0, 1), h, d, m, t);
     },
     0.5f},
    {"capsule",
     [](PhysicsWorld& w, float x, float d, uint32_t m, QueryTriggers t, RaycastHit& h) {
         // The capsule stands upright, its segment at right angles to the sweep, so only the
         // radius of 0.3 reaches forward.
         return w.capsuleCast(Vec3(x, -0.5f, 0), Vec3(x, 0.5f, 0), 0.3f, Vec3(0, 0, 1), h, d, m, t);
     },
     0.3f},
};

TEST_F(QueryTest, EveryKindHitsTheFirstSolidWithPointNormalDistanceAndCollider) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        RaycastHit hit;
        ASSERT_TRUE(k.cast(*world, 0, 20, kAllLayers, QueryTriggers::Ignore, hit));
        EXPECT_EQ(hit.collider, wall) << "the trigger in front is passed";
        // The distance is how far the shape travels, not where it touches: 5 for the ray and the
        // line, 4.5 for the sphere, 4.7 for the capsule. The hit point lies on the face at z = 5
        // for all four.
        EXPECT_NEAR(hit.distance, 5 - k.surfaceOffset, 0.02f);
        EXPECT_NEAR(hit.point.z, 5.0f, 0.02f) << "on the wall's face";
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, EveryKindMissesWhenTooShortOrAimedAway) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        RaycastHit hit;
        // Taking off the offset makes each kind reach exactly z = 4, one unit short of the wall.
        // The sphere, for example, travels 3.5 and extends 0.5 further.
        EXPECT_FALSE(
            k.cast(*world, 0, 4 - k.surfaceOffset, kAllLayers, QueryTriggers::Ignore, hit));
        // At x = 5 the gap runs from x = 2 to x = 8, wide enough for the sphere, which covers 4.5
        // to 5.5.
        EXPECT_FALSE(k.cast(*world, 5, 20, kAllLayers, QueryTriggers::Ignore, hit))
            << "between the wall and the ledge";
    }
}

TEST_F(QueryTest, EveryKindRespectsTheLayerMask) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        RaycastHit hit;
        EXPECT_FALSE(k.cast(*world, 0, 20, kClimbMask, QueryTriggers::Ignore, hit))
            << "the wall is not climbable";
        ASSERT_TRUE(k.cast(*world, 10, 20, kClimbMask, QueryTriggers::Ignore, hit));
        EXPECT_EQ(hit.collider, ledge);
        // The ledge is the only box in line with x = 10, so leaving out its layer leaves nothing
        // to hit.
        EXPECT_FALSE(k.cast(*world, 10, 20, ~kClimbMask, QueryTriggers::Ignore, hit));
    }
}

TEST_F(QueryTest, EveryKindSeesTriggersOnlyWhenAsked) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        RaycastHit hit;
        ASSERT_TRUE(k.cast(*world, 0, 20, kAllLayers, QueryTriggers::Collide, hit));
        EXPECT_EQ(hit.collider, water);
        // The near face of the water, at 2.5 - 0.5, comes before the wall, so the trigger wins as
        // the closest hit.
        EXPECT_NEAR(hit.point.z, 2.0f, 0.02f);
    }
}

TEST_F(QueryTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    wall->sceneObject().setLayer(layers::kIgnoreRaycast);
    RaycastHit hit;
    // The ray also runs through the water at z 2..3, so this miss needs the default arguments to
    // skip triggers as well as the wall's layer.
    EXPECT_FALSE(world->raycast(Vec3(0), Vec3(0, 0, 1), hit, 20));
    EXPECT_TRUE(world->raycast(Vec3(0), Vec3(0, 0, 1), hit, 20, kAllLayers));
}

TEST_F(QueryTest, DisabledCollidersAreNotHit) {
    wall->setEnabled(false);
    RaycastHit hit;
    EXPECT_FALSE(world->raycast(Vec3(0), Vec3(0, 0, 1), hit, 20));
    wall->setEnabled(true);
    EXPECT_TRUE(world->raycast(Vec3(0), Vec3(0, 0, 1), hit, 20));
}

TEST_F(QueryTest, SweepsIgnoreWhatTheyStartInside) {
    // A sphere probe placed against a wall still finds the corner beside it, not the wall it
    // already touches.
    RaycastHit hit;
    // The probe reaches z = 5.1, so it overlaps the wall by 0.1 from the start and stays in
    // contact while it slides along x. Reporting that contact would block the sweep at distance 0.
    EXPECT_FALSE(world->sphereCast(Vec3(0, 0, 4.9f), 0.2f, Vec3(1, 0, 0), hit, 0.4f));
    EXPECT_FALSE(world->capsuleCast(Vec3(0, -0.5f, 4.9f), Vec3(0, 0.5f, 4.9f), 0.2f, Vec3(1, 0, 0),
                                    hit, 0.4f));
    // From inside the wall a sweep or a ray along it finds nothing either.
    EXPECT_FALSE(world->sphereCast(Vec3(0, 0, 5.5f), 0.2f, Vec3(1, 0, 0), hit, 1));
    // The ray starts at the wall's middle and ends at x = 1, still inside it, as the wall runs to
    // x = 2.
    EXPECT_FALSE(world->raycast(Vec3(0, 0, 5.5f), Vec3(1, 0, 0), hit, 1));
    // Moving out of the wall toward the ledge finds the ledge.
    ASSERT_TRUE(world->sphereCast(Vec3(0, 0, 5.5f), 0.2f, Vec3(1, 0, 0), hit, 20));
    EXPECT_EQ(hit.collider, ledge);
    // The sphere leaves the wall at x = 2 without reporting it and stops when its surface meets
    // the ledge at x = 8, after 7.8 of travel.
    EXPECT_NEAR(hit.distance, 8 - 0.2f, 0.02f);
}

TEST_F(QueryTest, ZeroDirectionOrLengthFindsNothing) {
    RaycastHit hit;
    EXPECT_FALSE(world->raycast(Vec3(0), Vec3(0), hit, 20));
    // Both ends lie inside the wall, so the line has no length and no direction even though it
    // sits within a solid.
    EXPECT_FALSE(world->linecast(Vec3(0, 0, 5.5f), Vec3(0, 0, 5.5f), hit));
    EXPECT_FALSE(world->sphereCast(Vec3(0), 0.5f, Vec3(0), hit, 20));
}

TEST_F(QueryTest, RayFindsMovingBodiesAndTheirParts) {
    floor();
    Rigidbody& crate = dynamicBox("Crate", Vec3(0, 3, -5));
    // The lid has no Rigidbody of its own and is a child of the crate, so it falls as part of the
    // crate's body. Positions are in world space: the crate's top is at 3.5, where the lid's 0.5
    // of height begins.
    SceneObject& lid = object("Lid", Vec3(0, 3.75f, -5), &crate.sceneObject());
    auto* lidBox = lid.addComponent<BoxCollider>();
    lidBox->setSize(Vec3(1, 0.5f, 1));
    seconds(2);
    RaycastHit hit;
    ASSERT_TRUE(world->raycast(Vec3(0, 10, -5), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, lidBox) << "the part on top, answering as itself";
    // At rest the crate fills y 0..1 and the lid y 1..1.5.
    EXPECT_NEAR(hit.point.y, 1.5f, 0.03f) << "where the body came to rest";
    // At a height of 0.5 the ray passes below the lid and meets only the crate's side, so the two
    // colliders of one body are told apart.
    ASSERT_TRUE(world->raycast(Vec3(0, 0.5f, -10), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, crate.sceneObject().getComponent<BoxCollider>());
}

TEST_F(QueryTest, RayHitsStaticTriangleMesh) {
    SceneObject& o = object("Terrain", Vec3(0, -2, 0));
    auto* mesh = o.addComponent<MeshCollider>();
    mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(world->raycast(Vec3(3, 5, -3), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-3f);
    // The sign is left open, so the check holds whichever way the triangle's normal is reported.
    EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereListsEachTouchedColliderOnce) {
    std::vector<Collider*> found;
    // Reaches from z = 2.8 (inside the water) to 5.2 (inside the wall).
    EXPECT_EQ(world->overlapSphere(Vec3(0, 0, 4), 1.2f, found), 1u);
    // The sphere dips into the water too, but the default query leaves triggers out.
    EXPECT_EQ(found, (std::vector<Collider*>{wall}));
    found.clear();
    EXPECT_EQ(world->overlapSphere(Vec3(0, 0, 4), 1.2f, found, kAllLayers, QueryTriggers::Collide),
              2u);
    // Counting each pointer catches duplicates without relying on the order of the results.
    EXPECT_EQ(std::count(found.begin(), found.end(), water), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), wall), 1);
    found.clear();
    EXPECT_EQ(world->overlapSphere(Vec3(0, 0, 4), 1.2f, found, kClimbMask), 0u);
    EXPECT_EQ(world->overlapSphere(Vec3(5, 0, 4), 1.2f, found), 0u) << "nothing there";
    EXPECT_EQ(world->overlapSphere(Vec3(0, 0, 4.05f), 1.0f, found), 1u) << "5 cm into the wall";
    found.clear();
    // This sphere also reaches back to z = 2.99, just inside the water, so the zero again needs
    // triggers to be skipped.
    EXPECT_EQ(world->overlapSphere(Vec3(0, 0, 3.99f), 1.0f, found), 0u) << "1 cm short of it";
}

TEST_F(QueryTest, BoundsOfATriggerGiveTheWaterSurface) {
    water->sceneObject().transform().setLocalScale(Vec3(1, 2, 1));
    // Bounds follow the object even between steps, scale and centre included.
    water->setCenter(Vec3(0, 0.5f, 0));
    const Bounds b = water->bounds();
    // The scale applies to both centre and size: the centre rises to 1 and the half height becomes
    // 4, giving y from -3 to 5. No step runs between the changes and the call.
    EXPECT_NEAR(b.max.y, 0.5f * 2 + 2 * 2, 1e-3f);
    EXPECT_NEAR(b.min.y, 0.5f * 2 - 2 * 2, 1e-3f);
    EXPECT_NEAR(b.center().z, 2.5f, 1e-3f);
    EXPECT_NEAR(b.size().x, 4.0f, 1e-3f);
}

TEST_F(QueryTest, DebugLinesOutlineTheColliders) {
    const std::vector<DebugLine>& lines = world->debugLines();
    // A box has 12 edges, so three give 36. The lower bound leaves room for extra lines.
    ASSERT_GE(lines.size(), 3u * 12u) << "at least the edges of the three boxes";
    std::vector<Bounds> boxes = {wall->bounds(), ledge->bounds(), water->bounds()};
    for (const DebugLine& l : lines) {
        bool inside = false;
        // The loop takes a copy, so the margin of 0.1 does not pile up on the stored bounds from
        // line to line.
        for (Bounds b : boxes) {
            b.min -= Vec3(0.1f);
            b.max += Vec3(0.1f);
            inside = inside || (b.contains(l.from) && b.contains(l.to));
        }
        EXPECT_TRUE(inside) << l.from.x << " " << l.from.y << " " << l.from.z;
    }
    // The name above is a reference to the returned list, so the size is saved before the second
    // call can refill it.
    const size_t count = lines.size();
    EXPECT_EQ(world->debugLines().size(), count) << "refreshed, not appended";
}

TEST_F(QueryTest, TheRunningEnginesWorldIsFoundWithoutAHandle) {
    EXPECT_EQ(PhysicsWorld::current(), world);
}

}  // namespace
