/*
 * Builds a box's Bullet shape and its navigation geometry from the same half extents, edge length
 * times absolute world scale times 0.5, so both follow the object's scale.
 */
#include "BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "BulletMath.h"

namespace yk {

void BoxCollider::reflect(FieldList<BoxCollider>& f) {
    f.base<Collider>();
    f.property<Vec3>(
        "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, const Vec3& v) { c.setSize(v); });
}

void BoxCollider::setSize(const Vec3& size) {
    // The sign is dropped before comparing, so setting -1 where an edge is 1 triggers no rebuild.
    const Vec3 clean = glm::abs(size);
    if (clean == size_) return;
    size_ = clean;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    // A flat box keeps some thickness: size (2, 1, 0) at scale 1 gives half extents (1, 0.5,
    // 0.0001).
    const Vec3 half = glm::max(size_ * glm::abs(scale) * 0.5f, Vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(bullet::toBt(half));
    // Thin boxes would be swallowed by the default margin.
    const float smallest = std::min(half.x, std::min(half.y, half.z));
    if (smallest < 0.04f) shape->setMargin(smallest);
    return shape;
}

void BoxCollider::appendShapeTriangles(NavGeometry& out) const {
    out.addBox(shapeToWorld(), size_ * glm::abs(transform().lossyScale()) * 0.5f);
}

}  // namespace yk
