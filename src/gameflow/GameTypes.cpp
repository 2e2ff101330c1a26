#include "GameTypes.h"

#include "gameflow/GameflowTypes.h"
#include "platform/core/TypeRegistry.h"

namespace game {
void registerGameTypes(yk::TypeRegistry& types) { registerGameflowTypes(types); }
}  // namespace game
