/*
 * Stores a joint's settings and passes changes on by kind. A new body, anchor or axis asks the
 * world to take the rest pose afresh, a collision change asks for an update that keeps it, and new
 * limits go straight into the live constraint.
 */
#include "Joint.h"

#include "BulletMath.h"
#include "PhysicsWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace yk {

Joint::~Joint() {
    if (world_) world_->removeJoint(*this);
}

void Joint::reflect(FieldList<Joint>& f) {
    // Bound as a plain field, so writing it through reflection does not run setConnectedBody.
    f.field("connectedBody", &Joint::connectedBody);
    f.property<Vec3>(
        "anchor", [](const Joint& j) { return j.anchor(); },
        [](Joint& j, const Vec3& v) { j.setAnchor(v); });
    f.property<Vec3>(
        "axis", [](const Joint& j) { return j.axis(); },
        [](Joint& j, const Vec3& v) { j.setAxis(v); });
    f.property<Vec3>(
        "secondaryAxis", [](const Joint& j) { return j.secondaryAxis(); },
        [](Joint& j, const Vec3& v) { j.setSecondaryAxis(v); });
    f.property<bool>(
        "enableCollision", [](const Joint& j) { return j.enableCollision(); },
        [](Joint& j, const bool& v) { j.setEnableCollision(v); });
}

void Joint::onEnable() {
    if (auto* world = engine().module<PhysicsWorld>()) world->addJoint(*this);
}

void Joint::onDisable() {
    if (world_) world_->removeJoint(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody = body;
    connectedSeen_ = body;
    // There is no early return for an unchanged body, so passing the same one again also clears
    // this flag and takes a new rest.
    broken_ = false;
    restChanged();
}

void Joint::setAnchor(const Vec3& anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    restChanged();
}

void Joint::setAxis(const Vec3& axis) {
    if (axis == axis_) return;
    axis_ = axis;
    restChanged();
}

void Joint::setSecondaryAxis(const Vec3& axis) {
    if (axis == secondaryAxis_) return;
    secondaryAxis_ = axis;
    restChanged();
}

void Joint::setEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    // Bullet decides the pair's filtering when the constraint joins the world.
    if (world_) world_->jointChanged(*this, false);
}

void Joint::restChanged() {
    if (world_) world_->jointChanged(*this, true);
}

void Joint::limitsChanged() {
    if (constraint_) {
        applyLimits(*constraint_);
        // A sleeping body is not simulated, so both are woken for the new limits to take effect.
        constraint_->getRigidBodyA().activate(true);
        constraint_->getRigidBodyB().activate(true);
    }
}

btTransform Joint::frameInWorld() const {
    const Transform& t = transform();
    Vec3 x = glm::length(axis_) > 1e-6f ? glm::normalize(axis_) : Vec3(1, 0, 0);
    // Removes the part lying along the first axis: axis (1, 0, 0) with second axis (1, 1, 0)
    // leaves (0, 1, 0).
    Vec3 y = secondaryAxis_ - x * glm::dot(secondaryAxis_, x);
    if (glm::length(y) < 1e-6f) {
        // Any square direction will do when the second axis lies along the first.
        const Vec3 other = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
        // The 0.9 test keeps the substitute well away from x, so the result cannot be near zero
        // when normalized. For x = (0, 1, 0) the substitute is (0, 0, 1).
        y = other - x * glm::dot(other, x);
    }
    y = glm::normalize(y);
    // The cross product completes a right-handed basis, without which the matrix would not be a
    // pure rotation.
    const Quat basis = glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
    const Quat q = t.rotation();
    return bullet::toBt(t.position() + q * (anchor_ * t.lossyScale()), glm::normalize(q * basis));
}

}  // namespace yk
