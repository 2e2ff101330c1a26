/*
 * Enters the player's enums and components in the type registry, each under a string that repeats
 * its C++ name. The enum lists give names without numbers, so a new enumerator needs its name at
 * the matching place in the list.
 */
#include "PlayerTypes.h"

#include "AimIndicator.h"
#include "ArrowEnemyDetector.h"
#include "BaseState.h"
#include "ClimbState.h"
#include "DestoryWeapon.h"
#include "HeroCtrl.h"
#include "HitFlash.h"
#include "PlayerWeapon.h"
#include "TrailEffectManager.h"
#include "Weapon.h"
#include "WeaponState.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerPlayerTypes(yk::TypeRegistry& types) {
    types.addEnum<BaseState>("BaseState", {"Base", "Climb", "Swim", "Combat", "PhysX"});
    types.addEnum<WeaponState>("WeaponState", {"None", "Sword", "Bow", "Rifle", "Pistol"});
    types.addEnum<ClimbState>("ClimbState",
                              {"Climb", "Top", "Corner", "Wall", "Area", "Edge", "None"});
    // The names follow Weapon's values 0 to 7, so Arrow stands fifth for 4. Sword is 6 here but 1
    // in WeaponState, so the two enums' numbers cannot be exchanged.
    types.addEnum<Weapon>("Weapon", {"Left_Hand", "Right_Hand", "Left_Leg", "Right_Leg", "Arrow",
                                     "Surriken", "Sword", "Sheild"});
    types.add<HeroCtrl>("HeroCtrl");
    types.add<PlayerWeapon>("PlayerWeapon");
    types.add<DestoryWeapon>("DestoryWeapon");
    types.add<ArrowEnemyDetector>("ArrowEnemyDetector");
    types.add<AimIndicator>("AimIndicator");
    types.add<TrailEffectManager>("TrailEffectManager");
    types.add<HitFlash>("HitFlash");
}

}  // namespace game
