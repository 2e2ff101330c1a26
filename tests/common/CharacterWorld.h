#pragma once

#include <memory>
#include <string>

#include "TestDirs.h"
#include "gameflow/GameTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace testrun {

// What a headless scene of characters needs: the game's types and the platform's that their
// templates use (their pictures included), and the physics, navigation and animation modules (no
// window, interface or sound output).
inline void setUpCharacterWorld(yk::Engine& engine) {
    yk::registerPhysicsTypes(engine.types());
    yk::registerNavigationTypes(engine.types());
    yk::registerAudioTypes(engine.types());
    yk::registerUiTypes(engine.types());
    yk::registerRenderTypes(engine.types());
    // Pictures the templates name (the guards' markers).
    yk::registerRenderAssets(engine.assets());
    game::registerGameTypes(engine.types());
    engine.addModule(std::make_unique<yk::PhysicsWorld>());
    engine.addModule(std::make_unique<yk::NavigationWorld>());
    yk::setUpAnimation(engine);
}

}  // namespace testrun
