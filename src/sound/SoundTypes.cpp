/*
 * Binds the SoundManager class to its name in the type registry.
 */
#include "SoundTypes.h"

#include "SoundManager.h"
#include "platform/core/TypeRegistry.h"

namespace game {
void registerSoundTypes(yk::TypeRegistry& types) {
    types.add<SoundManager>("SoundManager");
}
}  // namespace game
