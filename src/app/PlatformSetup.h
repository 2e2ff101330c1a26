#pragma once

#include <memory>

#include "AppOptions.h"
#include "platform/core/EngineModule.h"

namespace yk {
class Engine;
class ScenarioRunner;
}  // namespace yk

namespace game {

// Registers the engine layer's component types.
void registerPlatform(yk::Engine& engine, const AppOptions& options);
// Adds the subsystems in frame order (the scenario runner, when there is one, is already in).
// A replay's player, when given, comes where the window hands over the devices' events.
void addPlatformModules(yk::Engine& engine, const AppOptions& options, yk::ScenarioRunner* runner,
                        std::unique_ptr<yk::EngineModule> replayPlayer = nullptr);

}  // namespace game
