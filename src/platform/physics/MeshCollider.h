#pragma once

#include <vector>

#include "Collider.h"

namespace yk {

// Static level geometry: triangles given as vertices in the object's local frame and three
// vertex indices per triangle. Never part of a moving body.
class MeshCollider : public Collider {
public:
    static void reflect(FieldList<MeshCollider>& f);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    bool canJoinBody() const override { return false; }

protected:
    // The triangles as given, so their winding (which side is the floor's top) is kept.
    void appendShapeTriangles(NavGeometry& out) const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    // A broken mesh is reported once, not each time its shape is asked for.
    mutable bool reported_ = false;
};

}  // namespace yk
