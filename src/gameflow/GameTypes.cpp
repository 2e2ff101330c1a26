#include "GameTypes.h"

#include "platform/core/TypeRegistry.h"

namespace game {
void registerGameTypes(yk::TypeRegistry& types) { (void)types; }
}  // namespace game
