#pragma once

#include <string>

#include "Weapon.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class SceneObject;
}

namespace game {

// The hit of a weapon collider or projectile, of the player or of a guard. Whoever sees the
// contact calls WeaponAttack with the object that was struck; the target's tag decides who
// takes the hit: a guard ("Enemy"), the player ("Player", at half power) or a civilian
// ("Civillion").
class PlayerWeapon : public yk::Component {
public:
    Weapon currentWeapon = Weapon::Left_Hand;

    // The hit this kind deals. Arrows and shurikens are counted, and refused (with a warning
    // on the HUD) by a guard that carries a shield.
    void WeaponAttack(yk::SceneObject* target);
    void AttackEffect(yk::SceneObject* target, int power, bool isDefend, bool isArrow);

    static constexpr const char* kArrowRefusedText =
        "Warning! They have shield, You can't kill him with arrows.";
    static constexpr const char* kSurrikenRefusedText =
        "Warning! They have shield, You can't kill him with surriken.";

    static void reflect(yk::FieldList<PlayerWeapon>& f);

private:
    // True when the target is a guard whose shield stops arrows and shurikens.
    bool refusedByShield(yk::SceneObject& target, const char* warning);
};

}  // namespace game
