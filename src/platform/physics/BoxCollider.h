#pragma once

#include "Collider.h"

namespace yk {

class BoxCollider : public Collider {
public:
    static void reflect(FieldList<BoxCollider>& f);

    // Full edge lengths in the object's local frame.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

protected:
    void appendShapeTriangles(NavGeometry& out) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace yk
