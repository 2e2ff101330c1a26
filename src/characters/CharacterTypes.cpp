/*
 * Ties the component types of the characters to the names they are registered under, and passes
 * the same registry on for the package types that guards depend on.
 */
#include "CharacterTypes.h"

#include "ChangeCivillionAnimations.h"
#include "CivillionAI.h"
#include "EnemyAI.h"
#include "EnemyWaveController.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/PackagesTypes.h"

namespace game {

void registerCharacterTypes(yk::TypeRegistry& types) {
    types.add<EnemyAI>("EnemyAI");
    types.add<EnemyWaveController>("EnemyWaveController");
    types.add<CivillionAI>("CivillionAI");
    types.add<ChangeCivillionAnimations>("ChangeCivillionAnimations");
    // Guards carry a mini-map marker and an objective indicator.
    yk::registerPackagesTypes(types);
}

}  // namespace game
