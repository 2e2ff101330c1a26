#include "CharacterTypes.h"

#include "ChangeCivillionAnimations.h"
#include "CivillionAI.h"
#include "EnemyAI.h"
#include "EnemyWaveController.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCharacterTypes(yk::TypeRegistry& types) {
    types.add<EnemyAI>("EnemyAI");
    types.add<EnemyWaveController>("EnemyWaveController");
    types.add<CivillionAI>("CivillionAI");
    types.add<ChangeCivillionAnimations>("ChangeCivillionAnimations");
}

}  // namespace game
