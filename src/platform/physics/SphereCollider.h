/*
 * A collider described by one unscaled radius; the object's scale comes in when makeShape builds
 * the Bullet sphere.
 */
#pragma once

#include "Collider.h"

namespace yk {

class SphereCollider : public Collider {
public:
    static void reflect(FieldList<SphereCollider>& f);

    float radius() const { return radius_; }
    void setRadius(float radius);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace yk
