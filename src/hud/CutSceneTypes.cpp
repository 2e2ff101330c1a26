/*
 * Ties each cut-scene and interface behaviour to a string key in the type registry.
 */
#include "CutSceneTypes.h"

#include "ArrowAnimations.h"
#include "BrightUp.h"
#include "ButtonAnimation.h"
#include "CutSceneController.h"
#include "CutSceneText.h"
#include "DialogAnimation.h"
#include "DisableMe.h"
#include "FlightCamera.h"
#include "LevelAnimation.h"
#include "ValueTween.h"
#include "platform/core/TypeRegistry.h"

namespace game {

// A new behaviour needs its include above and a line here. The keys are plain strings, so renaming
// a class does not change its key.
void registerCutSceneTypes(yk::TypeRegistry& types) {
    types.add<CutSceneController>("CutSceneController");
    types.add<CutSceneText>("CutSceneText");
    types.add<FlightCamera>("FlightCamera");
    types.add<LevelAnimation>("LevelAnimation");
    types.add<ArrowAnimations>("ArrowAnimations");
    types.add<ButtonAnimation>("ButtonAnimation");
    types.add<DialogAnimation>("DialogAnimation");
    types.add<DisableMe>("DisableMe");
    types.add<BrightUp>("BrightUp");
    types.add<ValueTween>("ValueTween");
}

}  // namespace game
