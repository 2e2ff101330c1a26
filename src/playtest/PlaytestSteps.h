#pragma once

namespace yk {
class Engine;
class ScenarioRunner;
}  // namespace yk

namespace game {

// Gives a scenario run the playtest bot's steps. They play through the player's own controls
// only (the stick, the camera's touchpad, taps of the named buttons); every one has a time
// limit "within" (seconds) and fails with the reason in the run's end line. The fields of
// each are documented in its header:
//   "walkTo"    run to a point or object (WalkToStep.h)
//   "pickUp"    run to a pick-up until it is taken (PickUpStep.h)
//   "fight"     fight guards with fists, sword, bow or shurikens (FightStep.h)
//   "waitUntil" wait for a member's value (WaitUntilStep.h)
//   "climb"     take hold of a ledge, climbing wall or area; up a wall to its top (ClimbStep.h)
//   "shimmy"    hanging, along the edge and round corners to an edge or point (ShimmyStep.h)
//   "pullUp"    from a top edge onto the top (PullUpStep.h)
//   "letGo"     drop from a climb to the ground (LetGoStep.h)
//   "swimTo"    swim (and dive) to a point, or out of the water (SwimToStep.h)
//   "balance"   cross a beam on layer 9 (BalanceStep.h)
//   "wallRun"   run along a wall and jump into a wall run (WallRunStep.h)
//   "monkey"    random taps, drags, keys and buttons, with a watchdog (MonkeyStep.h)
void registerPlaytestSteps(yk::Engine& engine, yk::ScenarioRunner& runner);

}  // namespace game
