#include "CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace yk {

void CapsuleCollider::reflect(FieldList<CapsuleCollider>& f) {
    f.base<Collider>();
    f.property<float>(
        "radius", [](const CapsuleCollider& c) { return c.radius(); },
        [](CapsuleCollider& c, const float& r) { c.setRadius(r); });
    f.property<float>(
        "height", [](const CapsuleCollider& c) { return c.height(); },
        [](CapsuleCollider& c, const float& h) { c.setHeight(h); });
}

void CapsuleCollider::setRadius(float radius) {
    radius = std::abs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height = std::abs(height);
    if (height == height_) return;
    height_ = height;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const float r = std::max(radius_ * std::max(s.x, s.z), 1e-4f);
    // A height below the diameter leaves a sphere, as the caps cannot overlap.
    const float cylinder = std::max(height_ * s.y - 2 * r, 0.0f);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace yk
