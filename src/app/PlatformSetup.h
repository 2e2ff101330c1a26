#pragma once

#include "AppOptions.h"

namespace yk {
class Engine;
class ScenarioRunner;
}  // namespace yk

namespace game {

// Registers the engine layer's component types.
void registerPlatform(yk::Engine& engine, const AppOptions& options);
// Adds the subsystems in frame order (the scenario runner, when there is one, is already in).
void addPlatformModules(yk::Engine& engine, const AppOptions& options, yk::ScenarioRunner* runner);

}  // namespace game
