/*
 * Tests the mesh itself, without agents or an engine: baking geometry, loading the baked data and
 * asking for paths and nearest points. The query tests share one mesh of the L-shaped level with
 * its wall, while the build tests bake their own variants to see how radius, climb and gaps decide
 * what is reachable. The last part edits single fields of a good tile in memory and expects
 * loading to refuse each one with its particular reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TestLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"

using namespace yk;
using namespace navtest;

namespace {

// Runs both stages, building the data and loading it, and reports the error text of the one that
// failed. The result may be null after a failure, so the build tests assert it before use.
std::unique_ptr<NavMesh> bake(const NavGeometry& g, const NavMeshSettings& s = {}) {
    std::string error;
    auto data = NavMeshBuilder::build(g, s, error);
    EXPECT_FALSE(data.empty()) << error;
    auto mesh = NavMesh::fromData(std::move(data), error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

// Whether the segment a-b passes through the wall's footprint, grown by `margin`.
bool crossesWall(const Vec3& a, const Vec3& b, float margin) {
    // Samples 101 points, so the spacing grows with the segment: about 16 cm on a 16 m leg. There
    // is no lower limit on z, so a point on the near side of z = 0 beside the wall counts as
    // crossing too.
    for (int i = 0; i <= 100; ++i) {
        const Vec3 p = glm::mix(a, b, float(i) / 100.0f);
        if (p.x > kWallMinX - margin && p.x < kWallMaxX + margin && p.z < kWallMaxZ + margin)
            return true;
    }
    return false;
}

struct NavMeshQuery : ::testing::Test {
    // Baked once for the whole suite, since the tests only query it. release() hands ownership to
    // the static pointer, and TearDownTestSuite deletes it.
    static void SetUpTestSuite() { mesh = bake(lCorridor()).release(); }
    static void TearDownTestSuite() { delete mesh; }
    static inline NavMesh* mesh = nullptr;
};

TEST_F(NavMeshQuery, PathGoesAroundTheWall) {
    const Vec3 from(2, 0, 1), to(14, 0, 1);
    const NavPath path = mesh->findPath(from, to);
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    // Two corners would be a straight line, so a route round the wall needs at least one more.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, from.x, 0.3f);
    EXPECT_NEAR(path.corners.back().x, to.x, 0.3f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(crossesWall(path.corners[i - 1], path.corners[i], 0.2f))
            << "leg " << i << " cuts through the wall";
    // The route swings past the wall's end (z 2.5) with the agent's radius to spare.
    float widest = 0;
    for (const Vec3& c : path.corners) widest = std::max(widest, c.z);
    EXPECT_GT(widest, kWallMaxZ + 0.4f);
    // The direct way is 12 m, and swinging out beyond z = 2.9 and back has to make it longer.
    EXPECT_GT(path.length(), 12.5f);
}

TEST_F(NavMeshQuery, PathFollowsTheCorridorRoundTheCorner) {
    const Vec3 from(2, 0, 2), to(18, 0, 18);
    const NavPath path = mesh->findPath(from, to);
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    // The straight line leaves the floor; the route must turn at the inner corner (16, 4).
    const float straight = glm::distance(from, to);
    EXPECT_GT(path.length(), straight + 3.0f);
    for (const Vec3& c : path.corners) {
        // The floor is the union of two rectangles that share the square at x 16 to 20, z 0 to 4;
        // a corner in either one is on the floor.
        const bool inFirstLeg = c.x >= 0 && c.x <= 20 && c.z >= 0 && c.z <= 4;
        const bool inSecondLeg = c.x >= 16 && c.x <= 20 && c.z >= 0 && c.z <= 20;
        EXPECT_TRUE(inFirstLeg || inSecondLeg) << c.x << "," << c.z;
    }
    ASSERT_TRUE(mesh->pathLength(from, to).has_value());
    EXPECT_FLOAT_EQ(*mesh->pathLength(from, to), path.length());
}

TEST_F(NavMeshQuery, NearestPointSnapsOntoTheFloorAndOutOfTheWall) {
    const auto above = mesh->nearestPoint({5, 1.5f, 2});
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->y, 0.0f, 0.2f);
    EXPECT_NEAR(above->x, 5.0f, 0.01f);

    // The point lies inside the wall, and the second argument gives the search room to reach the
    // floor beside it. The result may be on any side, so only the wall's footprint is ruled out.
    const auto inWall = mesh->nearestPoint({8.5f, 0, 1}, {2, 4, 2});
    ASSERT_TRUE(inWall);
    EXPECT_FALSE(inWall->x > kWallMinX && inWall->x < kWallMaxX && inWall->z < kWallMaxZ);

    // A point far off the mesh gives no result from any of the three queries, whether it is the
    // start or the end.
    EXPECT_FALSE(mesh->nearestPoint({60, 0, 60}));
    EXPECT_FALSE(mesh->findPath({60, 0, 60}, {2, 0, 2}).found());
    EXPECT_FALSE(mesh->pathLength({2, 0, 2}, {60, 0, 60}).has_value());
}

TEST(NavMeshBuild, AgentRadiusDecidesWhetherAGapIsPassable) {
    // Two walls across the first leg leave a 1.2 m gap in the middle.
    NavGeometry g = lCorridor(false);
    g.addBox(at({8.5f, 1, 0.7f}), {0.5f, 1, 0.7f});
    g.addBox(at({8.5f, 1, 3.3f}), {0.5f, 1, 0.7f});
    struct Case {
        float radius;
        NavPath::Status expected;
    };
    // The boxes cover z 0 to 1.4 and 2.6 to 4. A radius of 0.3 m takes 0.6 m off the 1.2 m gap and
    // leaves a way through; 0.8 m would need 1.6 m, so the path ends before the walls.
    for (const Case c :
         {Case{0.3f, NavPath::Status::Complete}, Case{0.8f, NavPath::Status::Partial}}) {
        NavMeshSettings s;
        s.agentRadius = c.radius;
        auto m = bake(g, s);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->findPath({2, 0, 2}, {14, 0, 2}).status, c.expected) << "radius " << c.radius;
    }
}

TEST(NavMeshBuild, SeparateIslandGivesAPartialPathEndingAtTheNearestReachablePoint) {
    NavGeometry g = lCorridor(false);
    // The island spans x 26 to 34 with its top at y = 0, level with the main floor that ends at x
    // = 20. Height is no obstacle, so only the gap cuts it off.
    g.addBox(at({30, -0.25f, 2}), {4, 0.25f, 2});  // beyond a 6 m drop-free gap
    auto m = bake(g);
    ASSERT_TRUE(m);
    const NavPath path = m->findPath({2, 0, 2}, {30, 0, 2});
    ASSERT_EQ(path.status, NavPath::Status::Partial);
    // The path must end close to the edge at x = 20 but short of it, since the mesh keeps the
    // agent's radius away from edges.
    EXPECT_LT(path.corners.back().x, 20.0f);
    EXPECT_GT(path.corners.back().x, 18.0f);
}

TEST(NavMeshBuild, SteepOrTallObstaclesAreNotWalkable) {
    // A 1 m step is more than the default 0.4 m climb: the top of the block is cut off.
    NavGeometry g = lCorridor(false);
    // The block fills the whole width of the leg, z 0 to 4, and is 1 m high, so the only way on is
    // over it. That fails with the default climb and works below with 1.2 m.
    g.addBox(at({10, 0.5f, 2}), {1, 0.5f, 2});
    auto m = bake(g);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->findPath({2, 0, 2}, {14, 0, 2}).status, NavPath::Status::Partial);

    NavMeshSettings climber;
    climber.agentMaxClimb = 1.2f;
    auto m2 = bake(g, climber);
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->findPath({2, 0, 2}, {14, 0, 2}).status, NavPath::Status::Complete);
}

TEST(NavMeshBuild, BadInputGivesAnErrorNotAMesh) {
    struct Case {
        const char* what;
        NavGeometry geometry;
        NavMeshSettings settings;
    };
    NavGeometry wallsOnly;
    // All three corners have x = 0, so the triangle stands upright and offers no ground.
    wallsOnly.addTriangle({0, 0, 0}, {0, 2, 0}, {0, 0, 2});
    NavMeshSettings negativeRadius, steep, zeroCell, nanHeight;
    negativeRadius.agentRadius = -1;
    steep.agentMaxSlope = 120;
    zeroCell.cellSize = 0;
    // Every ordered comparison with a NaN is false, so a check such as `height <= 0` alone would
    // let it through.
    nanHeight.agentHeight = std::nanf("");
    const Case cases[] = {
        {"no geometry", NavGeometry{}, NavMeshSettings{}},
        {"nothing walkable", wallsOnly, NavMeshSettings{}},
        {"negative radius", lCorridor(), negativeRadius},
        {"slope over 90", lCorridor(), steep},
        {"zero cell size", lCorridor(), zeroCell},
        {"height not a number", lCorridor(), nanHeight},
    };
    // Both halves matter: empty data tells the caller that there is no mesh, and the text says
    // why.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(NavMeshBuilder::build(c.geometry, c.settings, error).empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(NavMeshBuild, ForeignDataIsRefused) {
    std::string error;
    EXPECT_FALSE(NavMesh::fromData({}, error));
    EXPECT_FALSE(error.empty());
    std::vector<uint8_t> junk(4096, 0x5a);
    // Cleared so that the message has to come from the second refusal and not from the first.
    error.clear();
    EXPECT_FALSE(NavMesh::fromData(junk, error));
    EXPECT_FALSE(error.empty());
}

TEST(NavGeometryTest, MeshIndicesOutsideTheVerticesAreSkipped) {
    NavGeometry g;
    // The index list holds three triangles: 0, 1, 2 is valid, 0, 1, 7 points past the three
    // vertices and -1, 0, 1 has a negative index. Only the first is kept, and the offset moves its
    // first x from 0 to 5.
    g.addMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 1, 7, -1, 0, 1}, at({5, 0, 0}));
    EXPECT_EQ(g.triangleCount(), 1);
    EXPECT_FLOAT_EQ(g.vertices()[0], 5.0f);
}

}  // namespace

namespace {
// Where the parts of a baked tile lie, in the order Detour lays them out.
struct TileLayout {
    // A reference, so edits go straight into the caller's bytes. Pointers handed out below hold
    // only until that vector is resized.
    std::vector<uint8_t>& data;
    dtMeshHeader& header() { return *reinterpret_cast<dtMeshHeader*>(data.data()); }
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    static size_t align4(size_t n) { return (n + 3) & ~size_t(3); }
    // Adds up the sizes of the parts before the wanted one: at(0) is the header, at(2) skips
    // header and vertices, and at(7) skips all seven listed and lands on the search tree. The
    // sizes come from the header's current counts, so changing a count moves every later part; the
    // cases that do so touch nothing but the header.
    uint8_t* at(int part) {
        const dtMeshHeader& h = header();
        const size_t sizes[] = {align4(sizeof(dtMeshHeader)),
                                align4(sizeof(float) * 3 * h.vertCount),
                                align4(sizeof(dtPoly) * h.polyCount),
                                align4(sizeof(dtLink) * h.maxLinkCount),
                                align4(sizeof(dtPolyDetail) * h.detailMeshCount),
                                align4(sizeof(float) * 3 * h.detailVertCount),
                                align4(4 * h.detailTriCount)};
        size_t offset = 0;
        for (int i = 0; i < part; ++i) offset += sizes[i];
        return data.data() + offset;
    }
    float* verts() { return reinterpret_cast<float*>(at(1)); }
    dtPoly* polys() { return reinterpret_cast<dtPoly*>(at(2)); }
    dtPolyDetail* details() { return reinterpret_cast<dtPolyDetail*>(at(4)); }
    uint8_t* detailTris() { return at(6); }
    dtBVNode* bvTree() { return reinterpret_cast<dtBVNode*>(at(7)); }
};
}  // namespace

// Detour reads a tile's counts and indices as they stand; a tile that breaks its own layout
// (a crafted cache file with a valid checksum) is refused with a reason instead.
TEST(NavMeshData, ATileThatBreaksItsOwnLayoutIsRefused) {
    std::string error;
    const std::vector<uint8_t> good = NavMeshBuilder::build(lCorridor(), {}, error);
    ASSERT_FALSE(good.empty()) << error;
    // The untouched tile must load first, so that each refusal below is due to its one change.
    ASSERT_TRUE(NavMesh::fromData(good, error)) << error;
    struct Case {
        const char* what;
        std::function<void(TileLayout&)> change;
        const char* reason;
    };
    // Each `reason` is a piece of the message expected for that change. In the last case the index
    // is negative because Detour uses such a value in a tree node as the distance to skip ahead;
    // this one skips farther than the tree is long.
    const Case cases[] = {
        {"more polygons than the data holds", [](TileLayout& t) { t.header().polyCount += 1000; },
         "shorter than its counts say"},
        {"a negative count", [](TileLayout& t) { t.header().vertCount = -1; }, "negative count"},
        {"a polygon corner past the vertices",
         [](TileLayout& t) { t.polys()[0].verts[1] = uint16_t(t.header().vertCount + 5); },
         "polygon index out of range"},
        {"a neighbour past the polygons",
         [](TileLayout& t) { t.polys()[0].neis[0] = uint16_t(t.header().polyCount + 3); },
         "polygon index out of range"},
        {"a vertex that is not a number", [](TileLayout& t) { t.verts()[4] = std::nanf(""); },
         "broken vertices"},
        {"a detail triangle past the polygon's points",
         [](TileLayout& t) { t.detailTris()[t.details()[0].triBase * 4] = 200; },
         "detail triangle out of range"},
        {"a polygon without an outline",
         [](TileLayout& t) {
             // Each detail triangle takes four bytes, three corners and then flags that mark which
             // edges lie on the polygon's outline. Zeroing the fourth byte of every triangle of
             // the first polygon leaves it with no outline edge.
             const dtPolyDetail& d = t.details()[0];
             for (int i = 0; i < d.triCount; ++i) t.detailTris()[(d.triBase + i) * 4 + 3] = 0;
         },
         "without an outline"},
        {"a tile a hair wide, which every search would cross cell by cell",
         [](TileLayout& t) { t.header().bmax[0] = t.header().bmin[0] + 1e-4f; }, "broken bounds"},
        {"a search tree that jumps past its end",
         [](TileLayout& t) { t.bvTree()[0].i = -(t.header().bvNodeCount + 5); },
         "search tree out of range"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes from adding up.
        std::vector<uint8_t> data = good;
        TileLayout layout{data};
        c.change(layout);
        error.clear();
        EXPECT_FALSE(NavMesh::fromData(data, error)) << c.what;
        // Checking the reason as well shows that the intended test caught the fault, and not some
        // other one that happened to trip over it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
