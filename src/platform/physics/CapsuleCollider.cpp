#include "CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/MathUtil.h"

namespace yk {

void CapsuleCollider::reflect(FieldList<CapsuleCollider>& f) {
    f.base<Collider>();
    f.property<float>(
        "radius", [](const CapsuleCollider& c) { return c.radius(); },
        [](CapsuleCollider& c, const float& r) { c.setRadius(r); });
    f.property<float>(
        "height", [](const CapsuleCollider& c) { return c.height(); },
        [](CapsuleCollider& c, const float& h) { c.setHeight(h); });
    f.property<Vec3>(
        "direction", [](const CapsuleCollider& c) { return c.direction(); },
        [](CapsuleCollider& c, const Vec3& d) { c.setDirection(d); });
}

void CapsuleCollider::setDirection(const Vec3& direction) {
    const float length = glm::length(direction);
    const Vec3 d = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
    if (d == direction_) return;
    direction_ = d;
    // Bullet's capsule stands on its y axis.
    shapeRotation_ = math::fromToRotation(Vec3(0, 1, 0), d);
    shapeChanged();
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
    const Vec3 d = glm::abs(direction_);
    // Along y (the usual case) this is the y scale for the height and x, z for the radius.
    const float along = glm::length(s * d);
    const Vec3 across = s * (Vec3(1) - d);
    const float r = std::max(radius_ * std::max(across.x, std::max(across.y, across.z)), 1e-4f);
    // A height below the diameter leaves a sphere, as the caps cannot overlap.
    const float cylinder = std::max(height_ * along - 2 * r, 0.0f);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace yk
