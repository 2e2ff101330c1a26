/*
 * Gathers the registration functions of the game's modules behind one call, so the engine side
 * needs to know only registerGameTypes. The one registry is handed to each module in turn, and
 * each adds its own types.
 */
#include "GameTypes.h"

#include "advertising/AdvertisingTypes.h"
#include "camera/CameraTypes.h"
#include "characters/CharacterTypes.h"
#include "gameflow/GameflowTypes.h"
#include "hud/CutSceneTypes.h"
#include "hud/HudTypes.h"
#include "platform/core/TypeRegistry.h"
#include "player/PlayerTypes.h"
#include "sound/SoundTypes.h"

namespace game {
void registerGameTypes(yk::TypeRegistry& types) {
    registerGameflowTypes(types);
    registerPlayerTypes(types);
    registerHudTypes(types);
    registerCutSceneTypes(types);
    registerCameraTypes(types);
    registerCharacterTypes(types);
    registerSoundTypes(types);
    registerAdvertisingTypes(types);
}
}  // namespace game
