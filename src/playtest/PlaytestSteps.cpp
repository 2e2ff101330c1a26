/*
 * Ties the step names used in scenarios to the classes that play them. Each name gets a factory,
 * so registering creates no step yet.
 */
#include "PlaytestSteps.h"

#include "BalanceStep.h"
#include "ClimbStep.h"
#include "FightStep.h"
#include "LetGoStep.h"
#include "MonkeyStep.h"
#include "PickUpStep.h"
#include "PullUpStep.h"
#include "ShimmyStep.h"
#include "SwimToStep.h"
#include "WaitUntilStep.h"
#include "WalkToStep.h"
#include "WallRunStep.h"
#include "platform/scenario/ScenarioRunner.h"

namespace game {

namespace {
template <class Step>
void add(yk::Engine& engine, yk::ScenarioRunner& runner, const char* name) {
    // Every call builds a new step, whose members start from their defaults, so no state carries
    // over from an earlier one. The lambda holds references: engine and runner must outlive any
    // use of the factory.
    runner.addStepKind(name, [&engine, &runner] { return std::make_unique<Step>(engine, runner); });
}
}  // namespace

void registerPlaytestSteps(yk::Engine& engine, yk::ScenarioRunner& runner) {
    add<WalkToStep>(engine, runner, "walkTo");
    add<PickUpStep>(engine, runner, "pickUp");
    add<FightStep>(engine, runner, "fight");
    add<WaitUntilStep>(engine, runner, "waitUntil");
    add<ClimbStep>(engine, runner, "climb");
    add<ShimmyStep>(engine, runner, "shimmy");
    add<PullUpStep>(engine, runner, "pullUp");
    add<LetGoStep>(engine, runner, "letGo");
    add<SwimToStep>(engine, runner, "swimTo");
    add<BalanceStep>(engine, runner, "balance");
    add<WallRunStep>(engine, runner, "wallRun");
    add<MonkeyStep>(engine, runner, "monkey");
}

}  // namespace game
