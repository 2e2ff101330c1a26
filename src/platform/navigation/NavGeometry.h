#pragma once

#include <vector>

#include "../core/MathTypes.h"

namespace yk {

// Triangles in world space that a navigation mesh is baked from. A triangle is walkable when
// its normal, taken as (b - a) x (c - a), points up within the slope limit; floors seen from
// above list their corners clockwise.
class NavGeometry {
public:
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // A mesh in its own space, placed by `toWorld`. Indices outside `vertices` are skipped.
    void addMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                 const Mat4& toWorld = Mat4(1.0f));
    // A solid box of the given half extents around the origin of `toWorld`.
    void addBox(const Mat4& toWorld, const Vec3& halfExtents);
    void append(const NavGeometry& other);
    void clear();

    bool empty() const { return indices_.empty(); }
    int vertexCount() const { return int(vertices_.size() / 3); }
    int triangleCount() const { return int(indices_.size() / 3); }
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    int addVertex(const Vec3& v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace yk
