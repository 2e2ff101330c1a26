#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/MathTypes.h"
#include "NavPath.h"

namespace yk {

// A baked navigation mesh and the queries the game runs on it.
class NavMesh {
public:
    // How far from a point the mesh is searched for its nearest spot, per axis.
    static constexpr float kSearchHorizontal = 2.0f;
    static constexpr float kSearchVertical = 4.0f;

    // Null with `error` set when the data is not a Detour mesh of this build.
    static std::unique_ptr<NavMesh> fromData(std::vector<uint8_t> data, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point on the mesh within `extents` (half sizes) of `point`.
    std::optional<Vec3> nearestPoint(const Vec3& point,
                                     const Vec3& extents = Vec3(kSearchHorizontal, kSearchVertical,
                                                                kSearchHorizontal)) const;
    NavPath findPath(const Vec3& from, const Vec3& to) const;
    // Length of the walkable route, or nothing when there is none.
    std::optional<float> pathLength(const Vec3& from, const Vec3& to) const;

    // Corner points along an existing polygon corridor (used for agents' routes).
    std::vector<Vec3> straightPath(const Vec3& from, const Vec3& to, const dtPolyRef* polys,
                                   int count) const;
    // The length of that corner path, measured without allocating (agents ask every frame).
    float straightPathLength(const Vec3& from, const Vec3& to, const dtPolyRef* polys,
                             int count) const;

    const std::vector<uint8_t>& data() const { return data_; }
    dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    int polygonCount() const;

private:
    NavMesh() = default;
    dtPolyRef nearestPoly(const Vec3& point, Vec3& onMesh) const;

    std::vector<uint8_t> data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
};

}  // namespace yk
