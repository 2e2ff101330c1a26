/*
 * Hands the audio component and its group enum to the caller's registry, keeping no state.
 */
#include "AudioTypes.h"

#include "../core/TypeRegistry.h"
#include "AudioSource.h"

namespace yk {

void registerAudioTypes(TypeRegistry& types) {
    types.addEnum<AudioGroup>("AudioGroup", {"Effects", "Music"});
    types.add<AudioSource>("AudioSource");
}

}  // namespace yk
