#include "PlatformSetup.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VideoTypes.h"

namespace game {

void registerPlatform(yk::Engine& engine, const AppOptions& options) {
    (void)options;
    yk::registerPhysicsTypes(engine.types());
    yk::registerNavigationTypes(engine.types());
    yk::registerAudioTypes(engine.types());
    yk::registerVideoTypes(engine.types());
}

void addPlatformModules(yk::Engine& engine, const AppOptions& options, yk::ScenarioRunner* runner) {
    (void)options;
    (void)runner;
    // Module order is frame order within each hook: physics before navigation reads positions,
    // animation after the behaviours have set their parameters.
    engine.addModule(std::make_unique<yk::PhysicsWorld>());
    engine.addModule(std::make_unique<yk::NavigationWorld>());
    yk::setUpAnimation(engine);
    engine.addModule(std::make_unique<yk::AudioSystem>(engine));
    engine.addModule(std::make_unique<yk::VideoSystem>());
}

}  // namespace game
