/*
 * Loads a baked Detour tile and answers nearest-point and route queries on it. fromData has
 * checkTile vet the raw bytes before Detour sees them, then builds the mesh and the query object
 * on top of it. findPath snaps both ends to polygons, gets a corridor of polygons between them and
 * lets straightPath reduce it to corners; pathLength accepts only complete routes. Searches write
 * to the node pool of the one shared query object, so const methods of the same mesh must not run
 * concurrently.
 */
#include "NavMesh.h"

#include <DetourAlloc.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace yk {
namespace {
// Caps both the corridor and the corner list. A corridor cut off here does not end in the target
// polygon, so findPath reports it as Partial.
constexpr int kMaxPathPolys = 512;
// Size of the search's node pool; a search that runs out may settle for the best route found so
// far.
constexpr int kMaxQueryNodes = 4096;

int64_t align4(int64_t n) {
    // Rounds up to a multiple of 4, as Detour pads its sections: 13 becomes 16, 12 stays 12.
    return (n + 3) & ~int64_t(3);
}

// Far beyond any level, near enough that Detour's squared distances stay finite.
constexpr float kMaxCoordinate = 1e6f;
// Detour's queries visit every tile-sized cell of the box they search: a tile narrower than
// this would make a search go through millions of them.
constexpr float kMinTileWidth = 0.5f;

bool inRange(float f) {
    return std::isfinite(f) && std::fabs(f) <= kMaxCoordinate;
}

bool inRange(const float* v, int64_t n) {
    for (int64_t i = 0; i < n; ++i)
        if (!inRange(v[i])) return false;
    return true;
}

// `n` floats at `p`, which need not be aligned.
bool inRangeAt(const uint8_t* p, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        float f;
        std::memcpy(&f, p + i * int64_t(sizeof f), sizeof f);
        if (!inRange(f)) return false;
    }
    return true;
}

// Detour follows every count and index of a tile without looking: a file that passed the
// checksum but was not written by us (or by this Detour) is checked here against the layout
// dtNavMesh::addTile reads, so that it is refused instead of read out of bounds.
bool checkTile(const std::vector<uint8_t>& data, std::string& error) {
    // The whole header must be present before it is copied out. In these returns the comma
    // operator sets `error` and then yields false.
    if (data.size() < sizeof(dtMeshHeader)) return error = "navigation data too short", false;
    // Detour takes the size as an int, and fromData casts to it.
    if (data.size() > size_t(INT32_MAX)) return error = "navigation data too large", false;
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return error = "navigation data is not a Detour mesh of this version", false;
    const int counts[] = {h.polyCount,       h.vertCount,       h.maxLinkCount,
                          h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                          h.bvNodeCount,     h.offMeshConCount, h.offMeshBase};
    // Has to precede the size sums: a negative count would shrink the total and let short data
    // pass.
    for (int c : counts)
        if (c < 0) return error = "navigation data has a negative count", false;
    // Section sizes in the order they lie in the tile. They are 64-bit because a large count times
    // its element size can exceed 32 bits.
    const int64_t header = align4(sizeof(dtMeshHeader));
    const int64_t verts = align4(int64_t(sizeof(float)) * 3 * h.vertCount);
    const int64_t polys = align4(int64_t(sizeof(dtPoly)) * h.polyCount);
    const int64_t links = align4(int64_t(sizeof(dtLink)) * h.maxLinkCount);
    const int64_t details = align4(int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount);
    const int64_t detailVerts = align4(int64_t(sizeof(float)) * 3 * h.detailVertCount);
    const int64_t detailTris = align4(int64_t(4) * h.detailTriCount);
    const int64_t bvNodes = align4(int64_t(sizeof(dtBVNode)) * h.bvNodeCount);
    const int64_t offMesh = align4(int64_t(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    if (header + verts + polys + links + details + detailVerts + detailTris + bvNodes + offMesh >
        int64_t(data.size()))
        return error = "navigation data is shorter than its counts say", false;
    // Width is tested on x and z only, since y is up and a flat mesh may have no height. The
    // quantisation factor must be positive only if there is a search tree to use it.
    if (!inRange(h.bmin, 3) || !inRange(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) ||
        (h.bvNodeCount > 0 && h.bvQuantFactor <= 0) || h.bmax[0] - h.bmin[0] < kMinTileWidth ||
        h.bmax[2] - h.bmin[2] < kMinTileWidth || h.bmax[1] < h.bmin[1])
        return error = "navigation data has broken bounds", false;
    // Ground polygons come first, then one polygon per off-mesh connection from offMeshBase on.
    // With 10 polygons and a base of 8 there must be 2 connections and at least 8 detail meshes.
    if (h.offMeshBase > h.polyCount || h.polyCount - h.offMeshBase != h.offMeshConCount ||
        h.detailMeshCount < h.offMeshBase)
        return error = "navigation data has broken polygon counts", false;

    // `p` walks from section to section; each advance below must match the order of the sizes
    // above.
    const uint8_t* p = data.data() + header;
    if (!inRangeAt(p, int64_t(h.vertCount) * 3))
        return error = "navigation data has broken vertices", false;
    p += verts;
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, p + size_t(i) * sizeof(dtPoly), sizeof poly);
        const bool offMeshPoly = i >= h.offMeshBase;
        const int type = poly.getType();
        // An off-mesh polygon is a segment with two ends, while a ground polygon needs three
        // corners.
        if (poly.vertCount < (offMeshPoly ? 2 : 3) || poly.vertCount > DT_VERTS_PER_POLYGON ||
            type != (offMeshPoly ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
            return error = "navigation data has a broken polygon", false;
        for (int j = 0; j < poly.vertCount; ++j) {
            // Without the external-link bit, 0 means no neighbour and any other value is the
            // neighbour's index plus one: with 10 polygons, 10 is accepted and 11 refused.
            const unsigned nei = poly.neis[j];
            if (poly.verts[j] >= h.vertCount ||
                (!(nei & DT_EXT_LINK) && nei != 0 && int(nei) - 1 >= h.polyCount))
                return error = "navigation data has a polygon index out of range", false;
        }
    }
    // Links are skipped unchecked because addTile rebuilds them itself.
    p += polys + links;
    for (int i = 0; i < h.offMeshBase; ++i) {
        dtPolyDetail d;
        std::memcpy(&d, p + size_t(i) * sizeof(dtPolyDetail), sizeof d);
        dtPoly poly;
        std::memcpy(&poly, data.data() + header + verts + size_t(i) * sizeof(dtPoly), sizeof poly);
        // Summed in 64 bits, since a 32-bit base near its maximum would wrap round to a small
        // number and pass.
        if (int64_t(d.vertBase) + d.vertCount > h.detailVertCount ||
            int64_t(d.triBase) + d.triCount > h.detailTriCount)
            return error = "navigation data has a detail mesh out of range", false;
        const uint8_t* tris = data.data() + header + verts + polys + links + details + detailVerts;
        // Detour clamps a point to the edges of a polygon's detail triangles marked as its
        // outline: there must be one.
        bool outline = false;
        for (int t = 0; t < d.triCount; ++t) {
            const uint8_t* tri = tris + (size_t(d.triBase) + t) * 4;
            for (int k = 0; k < 3; ++k) {
                // Each triangle is four bytes: three corners and the edge flags. Corners below the
                // polygon's vertex count name its own vertices, later ones its detail vertices: 5
                // plus 2 allows 0 to 6.
                if (tri[k] >= poly.vertCount + d.vertCount)
                    return error = "navigation data has a detail triangle out of range", false;
                outline = outline || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY);
            }
        }
        // Also refuses a polygon with no detail triangles at all.
        if (!outline) return error = "navigation data has a polygon without an outline", false;
    }
    // `p` still stands at the detail meshes, so their size is added to reach the vertices.
    if (!inRangeAt(p + details, int64_t(h.detailVertCount) * 3))
        return error = "navigation data has broken detail vertices", false;
    p += details + detailVerts + detailTris;
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, p + size_t(i) * sizeof(dtBVNode), sizeof node);
        // A leaf holds a polygon index; a negative value is how far to jump ahead when a subtree
        // is skipped. Node 3 with -5 leads to 8, which is allowed if there are at least 8 nodes,
        // since the end itself is a valid target.
        if (node.i >= 0 ? node.i >= h.polyCount : int64_t(i) - node.i > h.bvNodeCount)
            return error = "navigation data has a search tree out of range", false;
    }
    p += bvNodes;
    for (int i = 0; i < h.offMeshConCount; ++i) {
        dtOffMeshConnection con;
        std::memcpy(&con, p + size_t(i) * sizeof(dtOffMeshConnection), sizeof con);
        // `pos` holds both end points, hence six floats.
        if (con.poly < h.offMeshBase || con.poly >= h.polyCount || !inRange(con.pos, 6) ||
            !inRange(con.rad))
            return error = "navigation data has a broken off-mesh link", false;
    }
    return true;
}
}  // namespace

std::unique_ptr<NavMesh> NavMesh::fromData(std::vector<uint8_t> data, std::string& error) {
    if (!checkTile(data, error)) return nullptr;
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_ = dtAllocNavMesh();
    nav->query_ = dtAllocNavMeshQuery();
    // On this and later failures the unique_ptr destroys the half-built mesh.
    if (!nav->mesh_ || !nav->query_) return error = "out of memory", nullptr;
    // Detour keeps pointers into the tile data, so it gets its own copy to own and free.
    auto* tile = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
    if (!tile) return error = "out of memory", nullptr;
    std::memcpy(tile, data.data(), data.size());
    // The mesh owns the tile only once init succeeds, so after a failure it is freed here.
    if (dtStatusFailed(nav->mesh_->init(tile, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(tile);
        return error = "navigation data is not a Detour mesh of this version", nullptr;
    }
    if (dtStatusFailed(nav->query_->init(nav->mesh_, kMaxQueryNodes)))
        return error = "could not set up navigation queries", nullptr;
    // Accepts a polygon with any flag set; one whose flags are all zero still matches nothing and
    // stays impassable.
    nav->filter_.setIncludeFlags(0xffff);
    nav->filter_.setExcludeFlags(0);
    nav->data_ = std::move(data);
    return nav;
}

// The query refers to the mesh, so it goes first. Both calls accept null, which a failed fromData
// can leave behind.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::polygonCount() const {
    const dtNavMesh& m = *mesh_;
    int count = 0;
    // Tile slots may be empty, with no header. The total includes off-mesh polygons as well as
    // ground ones.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) count += t->header->polyCount;
    return count;
}

// Returns 0 when no polygon lies in the search box, and `onMesh` must not be used then. Detour
// reads and writes the vectors through &x, which relies on Vec3 being three consecutive floats.
dtPolyRef NavMesh::nearestPoly(const Vec3& point, Vec3& onMesh) const {
    const float extents[3] = {kSearchHorizontal, kSearchVertical, kSearchHorizontal};
    dtPolyRef ref = 0;
    query_->findNearestPoly(&point.x, extents, &filter_, &ref, &onMesh.x);
    return ref;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& point, const Vec3& extents) const {
    dtPolyRef ref = 0;
    Vec3 onMesh = point;
    // Finding nothing still counts as success in Detour, so the reference has to be tested too.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter_, &ref, &onMesh.x)) ||
        !ref)
        return std::nullopt;
    return onMesh;
}

std::vector<Vec3> NavMesh::straightPath(const Vec3& from, const Vec3& to, const dtPolyRef* polys,
                                        int count) const {
    std::vector<Vec3> corners;
    if (count <= 0) return corners;
    Vec3 points[kMaxPathPolys];
    int n = 0;
    // Detour fills the array as flat floats, three per corner, and sets `n` to the number of
    // corners.
    if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys, count, &points[0].x, nullptr,
                                                nullptr, &n, kMaxPathPolys)))
        return corners;
    corners.assign(points, points + n);
    return corners;
}

float NavMesh::straightPathLength(const Vec3& from, const Vec3& to, const dtPolyRef* polys,
                                  int count) const {
    // Zero also stands for an empty corridor or a failed query, so it does not prove that the ends
    // coincide.
    if (count <= 0) return 0;
    Vec3 points[kMaxPathPolys];
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys, count, &points[0].x, nullptr,
                                                nullptr, &n, kMaxPathPolys)))
        return 0;
    float length = 0;
    // Sums the legs between corners: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6 = 11. Fewer than two
    // corners give 0.
    for (int i = 1; i < n; ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

NavPath NavMesh::findPath(const Vec3& from, const Vec3& to) const {
    NavPath path;
    Vec3 start, end;
    const dtPolyRef startRef = nearestPoly(from, start);
    const dtPolyRef endRef = nearestPoly(to, end);
    if (!startRef || !endRef) return path;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys, &count,
                                        kMaxPathPolys)) ||
        count == 0)
        return path;
    // For an unreachable target Detour still succeeds, with a corridor towards the polygon it
    // found closest, so only the last polygon tells whether the route arrives.
    const bool complete = polys[count - 1] == endRef;
    if (!complete) {
        // Walk as close as the last reachable polygon allows.
        Vec3 closest = end;
        query_->closestPointOnPoly(polys[count - 1], &end.x, &closest.x, nullptr);
        // The corners must end inside the corridor, so the target moves to the nearest point of
        // its last polygon.
        end = closest;
    }
    path.corners = straightPath(start, end, polys, count);
    if (path.corners.empty()) return path;
    // Set only once there are corners, so each earlier return leaves the status at its default.
    path.status = complete ? NavPath::Status::Complete : NavPath::Status::Partial;
    return path;
}

std::optional<float> NavMesh::pathLength(const Vec3& from, const Vec3& to) const {
    NavPath path = findPath(from, to);
    // A partial route is refused, as its length would cover only the way to where it stops.
    if (path.status != NavPath::Status::Complete) return std::nullopt;
    return path.length();
}

}  // namespace yk
