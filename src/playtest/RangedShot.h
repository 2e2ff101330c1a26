#pragma once

#include <string>

#include "BotControls.h"
#include "characters/EnemyAI.h"
#include "platform/core/Ref.h"

namespace yk {
class Engine;
}

namespace game {

// The bow or the shurikens against one guard, the way a player uses them: walk to a spot
// within `range` where both the camera's sight line and the projectile's way reach the guard
// and no other guard (nor a sentry target) is near enough to see the ninja, turn the camera
// until its sight line meets the guard's chest (a shot flies from the bow or the hand toward
// where the camera looks, up or down alike), and press the button.
class RangedShot {
public:
    enum class Weapon { Bow, Shuriken };

    RangedShot(yk::Engine& engine, BotControls& bot) : engine_(engine), bot_(bot) {}

    void setWeapon(Weapon weapon) { weapon_ = weapon; }
    void setRange(float range) { range_ = range; }

    // A guard this weapon can hurt (shields turn arrows and shurikens away).
    static bool harms(const EnemyAI& guard) { return !guard.isArrowAndSurrikenAccepted; }
    // How near the ninja may come to a guard before being seen, with room to spare.
    static float safeDistance(const EnemyAI& guard);

    // One frame against `guard` at game time `now`. False with `error` when the fight cannot
    // go on (no ammunition left).
    bool tick(EnemyAI& guard, double now, std::string& error);

private:
    // Where the projectile leaves, in world space.
    bool launch(yk::Vec3& point) const;
    bool clearShot(const EnemyAI& guard, const yk::Vec3& from, const yk::Vec3& target) const;
    int ammunition() const;
    // The nearest guard, not yet after the ninja, that is nearer than his safe distance; the
    // target counts only when he is a sentry.
    EnemyAI* guardTooNear(const EnemyAI& target) const;
    // Where to make for, instead of along `heading` toward `goal`, to go round the edge of
    // `guard`'s sight.
    yk::Vec3 skirt(const yk::Vec3& heading, const EnemyAI& guard, const yk::Vec3& goal);
    // How near the way on the mesh from `from` to `to` comes to `guard`, on the ground plane.
    float clearance(const yk::Vec3& from, const yk::Vec3& to, const yk::Vec3& guard) const;

    yk::Engine& engine_;
    BotControls& bot_;
    Weapon weapon_ = Weapon::Bow;
    float range_ = 10;
    double nextShot_ = 0;
    double shotLeaves_ = 0;
    // The guard last gone round, and on which side.
    yk::Ref<const EnemyAI> skirted_;
    float skirtSide_ = 1;
    // Which way to step round something in the line of fire, and until when.
    float sideStep_ = 1;
    double sideStepUntil_ = 0;
};

}  // namespace game
