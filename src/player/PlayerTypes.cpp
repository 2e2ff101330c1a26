#include "PlayerTypes.h"

#include "BaseState.h"
#include "ClimbState.h"
#include "HeroCtrl.h"
#include "WeaponState.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerPlayerTypes(yk::TypeRegistry& types) {
    types.addEnum<BaseState>("BaseState", {"Base", "Climb", "Swim", "Combat", "PhysX"});
    types.addEnum<WeaponState>("WeaponState", {"None", "Sword", "Bow", "Rifle", "Pistol"});
    types.addEnum<ClimbState>("ClimbState",
                              {"Climb", "Top", "Corner", "Wall", "Area", "Edge", "None"});
    types.add<HeroCtrl>("HeroCtrl");
}

}  // namespace game
