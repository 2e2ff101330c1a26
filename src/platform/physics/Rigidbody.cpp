/*
 * Keeps a body's settings and passes them on to its Bullet body while there is one. Setters store
 * the value first, so a setting made before the body exists is not lost. Damping, gravity,
 * rotation lock and velocities go straight to Bullet, while a new mass or kinematic state is
 * reported to the PhysicsWorld through bodyChanged. Enabling and disabling add the body to the
 * world and take it out. Forces are not stored: without a body, or on a kinematic one, they are
 * dropped.
 */
#include "Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "PhysicsWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace yk {
namespace {

// Bullet scales velocity by (1 - damping)^dt per step; the game's drag means 1 / (1 + drag·dt).
btScalar bulletDamping(float drag) {
    if (drag <= 0) return 0;
    // Solves (1 - damping)^dt = 1 / (1 + drag·dt) for the damping. With a step of 0.02 and drag 5,
    // perStep is 1 / 1.1 = 0.909, its 50th power is 0.0085 and the damping is 0.9915; Bullet then
    // raises 0.0085 to 0.02 and gets 0.909 back.
    const double dt = Time::kFixedStep;
    const double perStep = 1.0 / (1.0 + double(drag) * dt);
    return btScalar(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Covers destruction while still registered, as the world was given this object by reference.
    if (world_) world_->removeBody(*this);
}

// Values go through the setters, so loaded data gets the same clamping and the same hand-over to
// Bullet as a call from code.
void Rigidbody::reflect(FieldList<Rigidbody>& f) {
    f.property<float>(
        "mass", [](const Rigidbody& r) { return r.mass(); },
        [](Rigidbody& r, const float& v) { r.setMass(v); });
    f.property<float>(
        "drag", [](const Rigidbody& r) { return r.drag(); },
        [](Rigidbody& r, const float& v) { r.setDrag(v); });
    f.property<float>(
        "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
        [](Rigidbody& r, const float& v) { r.setAngularDrag(v); });
    f.property<bool>(
        "useGravity", [](const Rigidbody& r) { return r.useGravity(); },
        [](Rigidbody& r, const bool& v) { r.setUseGravity(v); });
    f.property<bool>(
        "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
        [](Rigidbody& r, const bool& v) { r.setKinematic(v); });
    f.property<bool>(
        "freezeRotation", [](const Rigidbody& r) { return r.freezeRotation(); },
        [](Rigidbody& r, const bool& v) { r.setFreezeRotation(v); });
    f.property<Vec3>(
        "velocity", [](const Rigidbody& r) { return r.velocity(); },
        [](Rigidbody& r, const Vec3& v) { r.setVelocity(v); });
    f.property<Vec3>(
        "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
        [](Rigidbody& r, const Vec3& v) { r.setAngularVelocity(v); });
    f.property<Vec3>(
        "constantLocalForce", [](const Rigidbody& r) { return r.constantLocalForce(); },
        [](Rigidbody& r, const Vec3& v) { r.setConstantLocalForce(v); });
}

void Rigidbody::onEnable() {
    if (auto* world = engine().module<PhysicsWorld>()) world->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::setMass(float mass) {
    // Bullet takes mass 0 for a static body, so a tiny positive mass is the least allowed.
    mass = std::max(mass, 1e-4f);
    if (mass == mass_) return;
    mass_ = mass;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    applyDamping();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    applyDamping();
}

void Rigidbody::applyDamping() {
    // Bullet takes both dampings in one call, so changing either drag sends the other again.
    if (body_) body_->setDamping(bulletDamping(drag_), bulletDamping(angularDrag_));
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    applyGravity();
}

void Rigidbody::applyGravity() {
    if (!body_ || !world_) return;
    // The flag keeps Bullet's own world gravity off this body, so the value set here is the one
    // that counts.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity_ && !isKinematic_ ? bullet::toBt(world_->gravity())
                                                   : btVector3(0, 0, 0));
    // A sleeping body would otherwise hang in place when gravity comes on.
    if (useGravity_) body_->activate(true);
}

void Rigidbody::setKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (!body_) return;
    // The factor only scales turning effects still to come, so spin already present has to be
    // cleared as well. Unfreezing does not bring the old spin back.
    body_->setAngularFactor(on ? 0 : 1);
    if (on) body_->setAngularVelocity(btVector3(0, 0, 0));
}

Vec3 Rigidbody::velocity() const {
    return body_ ? bullet::toVec3(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    velocity_ = v;
    // On a kinematic body the value stays in the field alone, while velocity() goes on reading the
    // Bullet body.
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(bullet::toBt(v));
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? bullet::toVec3(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    // Setting the spin directly bypasses the angular factor, so a frozen body must be turned away
    // here.
    if (!body_ || isKinematic_ || freezeRotation_) return;
    body_->setAngularVelocity(bullet::toBt(w));
    body_->activate(true);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    applyForce(force, mode);
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
    applyForce(rotation() * localForce, mode);
}

void Rigidbody::applyForce(const Vec3& worldForce, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    const btVector3 f = bullet::toBt(worldForce);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: 3 on a body of mass 2 becomes a force of 6 and an
            // acceleration of 3.
            body_->applyCentralForce(f * btScalar(mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Independent of mass and effective at once. The impulse and force calls apply the
            // linear factor themselves; here it is multiplied in by hand so that locked axes stay
            // locked.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}
// The world picks the change up before its next step, as for any transform write.
void Rigidbody::setPosition(const Vec3& p) {
    transform().setPosition(p);
}
void Rigidbody::setRotation(const Quat& q) {
    transform().setRotation(q);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (body_) return bullet::toVec3(body_->getCenterOfMassPosition());
    // Without a body, the stored centre is turned and moved with the object, but not scaled.
    return transform().position() + transform().rotation() * centerOfMass_;
}

bool Rigidbody::isSleeping() const {
    // A kinematic body, or one not in the simulation, never counts as sleeping.
    return body_ && !isKinematic_ && !body_->isActive();
}

void Rigidbody::wakeUp() {
    if (body_) body_->activate(true);
}

}  // namespace yk
