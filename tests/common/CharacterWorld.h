#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// A name of the running test, new at each call, for a scratch folder of its own.
inline std::string uniqueTestName() {
    static int serial = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "-" + info->name() + "-" +
           std::to_string(++serial);
}

// What a headless scene of characters needs: the game's types and the platform's that their
// templates use, and the physics, navigation and animation modules (no window, interface or
// sound output).
inline void setUpCharacterWorld(yk::Engine& engine) {
    yk::registerPhysicsTypes(engine.types());
    yk::registerNavigationTypes(engine.types());
    yk::registerAudioTypes(engine.types());
    yk::registerUiTypes(engine.types());
    yk::registerRenderTypes(engine.types());
    game::registerGameTypes(engine.types());
    engine.addModule(std::make_unique<yk::PhysicsWorld>());
    engine.addModule(std::make_unique<yk::NavigationWorld>());
    yk::setUpAnimation(engine);
}

}  // namespace testrun
