/*
 * Drives a projectile from launch to removal. onStart picks the flight axis and starts the timers,
 * each physics step pushes the body along that axis, and the first collision that counts sets
 * isCollide, which ends the push.
 */
#include "DestoryWeapon.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void DestoryWeapon::onStart() {
    isReleased = false;
    startRoutine(SetWeaponRelease());
    // isSurriken must be set before the start, as it decides both the axis and whether the inner
    // camera is shown.
    if (isSurriken) {
        moveDirection = yk::Vec3(-1, 0, 0);
    } else {
        startRoutine(showInnerCamera());
        moveDirection = yk::Vec3(0, 0, 1);
    }
    startRoutine(DestoryWeaponOnTimeComplete());
}

yk::Routine DestoryWeapon::SetWeaponRelease() {
    co_await yk::WaitSeconds(releaseTime);
    isReleased = true;
}

yk::Routine DestoryWeapon::showInnerCamera() {
    yk::Transform& self = transform();
    if (self.childCount() < 2) co_return;
    // Held as a Ref because the child may be gone when the wait ends; it is tested again before
    // use.
    yk::Ref<yk::SceneObject> innerCamera(&self.childObject(1));
    innerCamera->setActive(true);
    co_await camDelay;
    if (innerCamera) innerCamera->setActive(false);
}

yk::Routine DestoryWeapon::DestoryWeaponOnTimeComplete() {
    co_await yk::WaitSeconds(DestroyTime);
    engine().destroy(sceneObject());
}

void DestoryWeapon::onFixedStep() {
    if (isCollide) return;
    if (auto* body = sceneObject().getComponent<yk::Rigidbody>())
        body->addRelativeForce(moveDirection * kPropulsionForce);
}

void DestoryWeapon::onCollisionEnter(const yk::Collision& collision) {
    // Touches in the first releaseTime seconds (0.2 by default) do not count, so brushing
    // something at the launch leaves the push running.
    if (!isReleased || isCollide) return;
    // By name, not tag: only an object called "Enemy" lets the projectile fly on.
    if (collision.sceneObject && collision.sceneObject->name() == "Enemy") return;
    isCollide = true;
    startRoutine(DestoryWeaponOnTimeComplete());
}

void DestoryWeapon::reflect(yk::FieldList<DestoryWeapon>& f) {
    f.field("DestroyTime", &DestoryWeapon::DestroyTime)
        .field("releaseTime", &DestoryWeapon::releaseTime)
        .field("isReleased", &DestoryWeapon::isReleased)
        .field("isCollide", &DestoryWeapon::isCollide)
        .field("isSurriken", &DestoryWeapon::isSurriken)
        .field("moveDirection", &DestoryWeapon::moveDirection);
}

}  // namespace game
