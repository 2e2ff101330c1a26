/*
 * Gathers triangles into one flat vertex array and one index array. Each method that adds geometry
 * notes the vertex count first and shifts its new indices by it, so they point at its own
 * vertices. Boxes are built as small meshes and go through addMesh.
 */
#include "NavGeometry.h"

namespace yk {

int NavGeometry::addVertex(const Vec3& v) {
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return vertexCount() - 1;
}

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int i = addVertex(a);
    addVertex(b);
    addVertex(c);
    indices_.insert(indices_.end(), {i, i + 1, i + 2});
}

void NavGeometry::addMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                          const Mat4& toWorld) {
    const int base = vertexCount();
    for (const Vec3& v : vertices) addVertex(Vec3(toWorld * Vec4(v, 1.0f)));
    const int count = int(vertices.size());
    // Leftover indices that form no full triangle are ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Checked before `base` is added: with a base of 8, index -1 would otherwise land on
        // vertex 7 of an earlier mesh.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
    }
}

void NavGeometry::addBox(const Mat4& toWorld, const Vec3& halfExtents) {
    const Vec3 h = halfExtents;
    std::vector<Vec3> corners;
    // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. The face
    // table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Faces wound so that each normal points out of the box.
    static const std::vector<int> faces = {
        2, 6, 3, 3, 6, 7,  // top
        0, 1, 4, 1, 5, 4,  // bottom
        0, 2, 1, 1, 2, 3,  // -Z
        4, 5, 6, 5, 7, 6,  // +Z
        0, 4, 2, 2, 4, 6,  // -X
        1, 3, 5, 3, 7, 5,  // +X
    };
    addMesh(corners, faces, toWorld);
}

void NavGeometry::append(const NavGeometry& other) {
    const int base = vertexCount();
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int i : other.indices_) indices_.push_back(base + i);
}

void NavGeometry::clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace yk
