#include "PlaytestSteps.h"

#include "FightStep.h"
#include "PickUpStep.h"
#include "WaitUntilStep.h"
#include "WalkToStep.h"
#include "platform/scenario/ScenarioRunner.h"

namespace game {

namespace {
template <class Step>
void add(yk::Engine& engine, yk::ScenarioRunner& runner, const char* name) {
    runner.addStepKind(name, [&engine, &runner] { return std::make_unique<Step>(engine, runner); });
}
}  // namespace

void registerPlaytestSteps(yk::Engine& engine, yk::ScenarioRunner& runner) {
    add<WalkToStep>(engine, runner, "walkTo");
    add<PickUpStep>(engine, runner, "pickUp");
    add<FightStep>(engine, runner, "fight");
    add<WaitUntilStep>(engine, runner, "waitUntil");
}

}  // namespace game
