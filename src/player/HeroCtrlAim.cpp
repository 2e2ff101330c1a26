// Aiming the bow and the shurikens along the camera's sight line.
#include <cmath>

#include "HeroCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

using yk::Vec3;

// Room kept between a projectile as it is made and the ninja's capsule.
constexpr float kLaunchClearance = 0.15f;
// The sight line looks past this many of the ninja's own colliders at most.
constexpr int kOwnHitsSkipped = 4;

}  // namespace

bool HeroCtrl::isOwnCollider(const yk::Collider& c) const {
    for (const yk::SceneObject* o = &c.sceneObject(); o; o = o->parent())
        if (o == &sceneObject()) return true;
    return false;
}

Vec3 HeroCtrl::aimPoint() const {
    if (!hero) return transform().position();
    if (!cam) return hero->position() + hero->up() * 1.4f + hero->forward() * kAimReach;
    const yk::Transform& view = cam->transform();
    const Vec3 dir = view.forward();
    // The part of the line between the lens and the ninja is behind him.
    const float behind = std::max(0.0f, glm::dot(hero->position() - view.position(), dir));
    Vec3 from = view.position() + dir * behind;
    const Vec3 end = view.position() + dir * (behind + kAimReach);
    const auto* physics = engine().module<yk::PhysicsWorld>();
    if (!physics) return end;
    for (int i = 0; i < kOwnHitsSkipped; ++i) {
        yk::RaycastHit hit;
        const float left = glm::distance(from, end);
        if (!physics->raycast(from, dir, hit, left, ~ownLayers())) return end;
        if (!hit.collider || !isOwnCollider(*hit.collider)) return hit.point;
        from = hit.point + dir * 0.05f;
    }
    return end;
}

bool HeroCtrl::canShoot() const {
    if (baseState == BaseState::Combat)
        return weaponState == WeaponState::Bow && maxArrowContains > 0;
    return baseState == BaseState::Base && maxSurrikenContains > 0;
}

void HeroCtrl::faceTheAim() {
    if (!cam || !hero) return;
    const Vec3 f = cam->transform().forward();
    if (f.x * f.x + f.z * f.z < 1e-6f) return;
    hero->setRotation(yk::math::euler(0, std::atan2(f.x, f.z) * yk::math::kRadToDeg, 0));
}

void HeroCtrl::launch(const yk::SceneObject& projectile, Vec3 from, const Vec3& flightAxis) {
    Vec3 dir = aimPoint() - from;
    if (glm::length(dir) < 1e-3f) dir = hero->forward();
    dir = glm::normalize(dir);
    // A hand or bow held close to the body: the projectile starts where it is clear of the
    // ninja's capsule, along its way, or it would be shoved off by it.
    if (col) {
        const float radius = col->radius() * hero->lossyScale().x + kLaunchClearance;
        const Vec3 up = hero->up();
        auto offAxis = [&](const Vec3& p) {
            const Vec3 d = p - hero->position();
            return glm::length(d - up * glm::dot(d, up));
        };
        for (int i = 0; i < 40 && offAxis(from) < radius; ++i) from += dir * 0.05f;
    }
    const yk::Quat rotation = yk::math::lookRotation(dir, hero->up()) *
                              yk::math::fromToRotation(flightAxis, yk::axis::kForward);
    engine().instantiate(projectile, from, rotation);
}

}  // namespace game
