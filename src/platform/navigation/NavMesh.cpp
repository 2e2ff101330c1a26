#include "NavMesh.h"

#include <DetourAlloc.h>

#include <cstring>

namespace yk {
namespace {
constexpr int kMaxPathPolys = 512;
constexpr int kMaxQueryNodes = 4096;
}  // namespace

std::unique_ptr<NavMesh> NavMesh::fromData(std::vector<uint8_t> data, std::string& error) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_ = dtAllocNavMesh();
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->mesh_ || !nav->query_) return error = "out of memory", nullptr;
    if (data.size() < sizeof(dtMeshHeader)) return error = "navigation data too short", nullptr;
    // Detour keeps pointers into the tile data, so it gets its own copy to own and free.
    auto* tile = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
    if (!tile) return error = "out of memory", nullptr;
    std::memcpy(tile, data.data(), data.size());
    if (dtStatusFailed(nav->mesh_->init(tile, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(tile);
        return error = "navigation data is not a Detour mesh of this version", nullptr;
    }
    if (dtStatusFailed(nav->query_->init(nav->mesh_, kMaxQueryNodes)))
        return error = "could not set up navigation queries", nullptr;
    nav->filter_.setIncludeFlags(0xffff);
    nav->filter_.setExcludeFlags(0);
    nav->data_ = std::move(data);
    return nav;
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::polygonCount() const {
    const dtNavMesh& m = *mesh_;
    int count = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) count += t->header->polyCount;
    return count;
}

dtPolyRef NavMesh::nearestPoly(const Vec3& point, Vec3& onMesh) const {
    const float extents[3] = {kSearchHorizontal, kSearchVertical, kSearchHorizontal};
    dtPolyRef ref = 0;
    query_->findNearestPoly(&point.x, extents, &filter_, &ref, &onMesh.x);
    return ref;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& point, const Vec3& extents) const {
    dtPolyRef ref = 0;
    Vec3 onMesh = point;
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
    if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys, count, &points[0].x, nullptr,
                                                nullptr, &n, kMaxPathPolys)))
        return corners;
    corners.assign(points, points + n);
    return corners;
}

float NavMesh::straightPathLength(const Vec3& from, const Vec3& to, const dtPolyRef* polys,
                                  int count) const {
    if (count <= 0) return 0;
    Vec3 points[kMaxPathPolys];
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys, count, &points[0].x, nullptr,
                                                nullptr, &n, kMaxPathPolys)))
        return 0;
    float length = 0;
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
    const bool complete = polys[count - 1] == endRef;
    if (!complete) {
        // Walk as close as the last reachable polygon allows.
        Vec3 closest = end;
        query_->closestPointOnPoly(polys[count - 1], &end.x, &closest.x, nullptr);
        end = closest;
    }
    path.corners = straightPath(start, end, polys, count);
    if (path.corners.empty()) return path;
    path.status = complete ? NavPath::Status::Complete : NavPath::Status::Partial;
    return path;
}

std::optional<float> NavMesh::pathLength(const Vec3& from, const Vec3& to) const {
    NavPath path = findPath(from, to);
    if (path.status != NavPath::Status::Complete) return std::nullopt;
    return path.length();
}

}  // namespace yk
