#include "PlatformSetup.h"

#include "platform/core/Engine.h"
#include "platform/scenario/ScenarioRunner.h"

namespace game {

void registerPlatform(yk::Engine& engine, const AppOptions& options) {
    (void)engine;
    (void)options;
}

void addPlatformModules(yk::Engine& engine, const AppOptions& options, yk::ScenarioRunner* runner) {
    (void)engine;
    (void)options;
    (void)runner;
}

}  // namespace game
