/*
 * Turns vertex and triangle lists into a Bullet mesh shape that owns a scaled copy of them.
 * setMesh stores the lists unchecked and asks for a rebuild; makeShape validates them and returns
 * null for a mesh it cannot use. Navigation receives the exact triangles instead of a hull.
 */
#include "MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace yk {
namespace {

// Bullet reads the triangles in place, so the copies live inside the shape.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // Holds raw pointers into the two vectors above, so neither may be resized once the
    // constructor has registered them.
    btTriangleIndexVertexArray array;

    MeshStorage(const std::vector<Vec3>& v, const std::vector<int>& tris, const Vec3& scale)
        : indices(tris) {
        vertices.reserve(v.size() * 3);
        for (const Vec3& p : v) {
            // Scale is baked into the copy: (1, 2, 3) at scale (2, 1, 1) is stored as (2, 2, 3).
            vertices.push_back(p.x * scale.x);
            vertices.push_back(p.y * scale.y);
            vertices.push_back(p.z * scale.z);
        }
        btIndexedMesh mesh;
        mesh.m_numTriangles = int(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        // Strides are in bytes from one triangle or vertex to the next, as both arrays are tightly
        // packed.
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = int(v.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = sizeof(btScalar) == sizeof(float) ? PHY_FLOAT : PHY_DOUBLE;
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

// The order of the bases matters: MeshStorage is built first and destroyed last, so the arrays
// exist while Bullet builds its tree from them and for as long as the shape lives.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const std::vector<Vec3>& v, const std::vector<int>& tris, const Vec3& scale)
        : MeshStorage(v, tris, scale), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

void MeshCollider::reflect(FieldList<MeshCollider>& f) {
    f.base<Collider>();
    // Each property replaces one list and passes the other along, so between the two calls the
    // indices may not fit the vertices.
    f.property<std::vector<Vec3>>(
        "vertices", [](const MeshCollider& c) { return c.vertices(); },
        [](MeshCollider& c, const std::vector<Vec3>& v) { c.setMesh(v, c.triangles()); });
    f.property<std::vector<int>>(
        "triangles", [](const MeshCollider& c) { return c.triangles(); },
        [](MeshCollider& c, const std::vector<int>& t) { c.setMesh(c.vertices(), t); });
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    reported_ = false;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) const {
    // An empty list means no mesh yet, so it yields no shape and no error.
    if (triangles_.empty()) return nullptr;
    const auto report = [this](const std::string& fault) {
        // While no shape is built, each bounds() call comes back here, so without the flag one bad
        // mesh would log again and again. setMesh resets it.
        if (reported_) return;
        reported_ = true;
        Log::error("MeshCollider on \"" + sceneObject().path() + "\": " + fault +
                   "; the mesh is left out");
    };
    if (triangles_.size() % 3 != 0) {
        report("triangle list length " + std::to_string(triangles_.size()) +
               " is not a multiple of 3");
        return nullptr;
    }
    // With 4 vertices, indices 0 to 3 pass and 4 fails. Bullet does not check them itself and
    // would read past the array.
    for (int index : triangles_)
        if (index < 0 || size_t(index) >= vertices_.size()) {
            report("vertex index " + std::to_string(index) + " is outside " +
                   std::to_string(vertices_.size()) + " vertices");
            return nullptr;
        }
    return std::make_unique<OwnedMeshShape>(vertices_, triangles_, scale);
}

void MeshCollider::appendShapeTriangles(NavGeometry& out) const {
    if (triangles_.size() % 3 != 0) return;
    // The stored vertices are unscaled and shapeToWorld leaves scale out, so it is multiplied in
    // on the right to act first.
    out.addMesh(vertices_, triangles_,
                shapeToWorld() * glm::scale(Mat4(1.0f), transform().lossyScale()));
}

}  // namespace yk
