#include "CharacterTypes.h"

#include "EnemyAI.h"
#include "EnemyWaveController.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCharacterTypes(yk::TypeRegistry& types) {
    types.add<EnemyAI>("EnemyAI");
    types.add<EnemyWaveController>("EnemyWaveController");
}

}  // namespace game
