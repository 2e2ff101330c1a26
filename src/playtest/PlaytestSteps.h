#pragma once

namespace yk {
class Engine;
class ScenarioRunner;
}  // namespace yk

namespace game {

// Gives a scenario run the playtest bot's steps: "walkTo", "pickUp", "fight", "waitUntil".
// They play through the player's own controls only.
void registerPlaytestSteps(yk::Engine& engine, yk::ScenarioRunner& runner);

}  // namespace game
