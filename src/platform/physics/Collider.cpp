#include "Collider.h"

#include <btBulletDynamicsCommon.h>

#include "BulletMath.h"
#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace yk {

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::reflect(FieldList<Collider>& f) {
    f.property<bool>(
        "isTrigger", [](const Collider& c) { return c.isTrigger(); },
        [](Collider& c, const bool& on) { c.setTrigger(on); });
    f.property<Vec3>(
        "center", [](const Collider& c) { return c.center(); },
        [](Collider& c, const Vec3& v) { c.setCenter(v); });
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_) world_->colliderChanged(*this);
}

void Collider::setCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    if (world_) world_->colliderChanged(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

int Collider::layer() const {
    return sceneObject().layer();
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    const Vec3 position = t.position();
    std::unique_ptr<btCollisionShape> own;
    const btCollisionShape* shape = shape_.get();
    if (!shape) {
        own = makeShape(t.lossyScale());
        shape = own.get();
    }
    if (!shape) return Bounds{position, position};
    const Quat rotation = t.rotation();
    const Vec3 origin = position + rotation * (center_ * t.lossyScale());
    btVector3 lo, hi;
    shape->getAabb(bullet::toBt(origin, rotation), lo, hi);
    return Bounds{bullet::toVec3(lo), bullet::toVec3(hi)};
}

void Collider::onEnable() {
    if (auto* world = engine().module<PhysicsWorld>()) world->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace yk
