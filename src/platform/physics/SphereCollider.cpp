/*
 * Keeps a sphere's radius and builds its Bullet shape, reporting real changes through
 * shapeChanged().
 */
#include "SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace yk {

void SphereCollider::reflect(FieldList<SphereCollider>& f) {
    f.base<Collider>();
    f.property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, const float& r) { c.setRadius(r); });
}

void SphereCollider::setRadius(float radius) {
    radius = std::abs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // Spheres can't stretch, so the largest axis counts: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const float r = std::max(radius_ * std::max(s.x, std::max(s.y, s.z)), 1e-4f);
    return std::make_unique<btSphereShape>(r);
}

}  // namespace yk
