#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Collision.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Flight of a thrown arrow or shuriken. It pushes the projectile along its own axis (+Z for an
// arrow, -X for a shuriken) every physics step until the projectile touches something other
// than an object named "Enemy" after `releaseTime`; an arrow shows its inner camera (child 1)
// for its first second. The projectile removes itself `DestroyTime` after it was made.
class DestoryWeapon : public yk::Behaviour {
public:
    static constexpr float kPropulsionForce = 150;

    float DestroyTime = 10;
    float releaseTime = 0.2f;
    bool isReleased = false;
    bool isCollide = false;
    bool isSurriken = false;
    yk::Vec3 moveDirection{0, 0, 0};

    void onStart() override;
    void onFixedStep() override;
    void onCollisionEnter(const yk::Collision& collision) override;

    yk::Routine SetWeaponRelease();
    yk::Routine showInnerCamera();
    yk::Routine DestoryWeaponOnTimeComplete();

    static void reflect(yk::FieldList<DestoryWeapon>& f);

private:
    yk::WaitSeconds camDelay{1.0f};
};

}  // namespace game
