// Scenario files: parsed the way --scenario reads them; an accepted one keeps its steps in
// time order, and then plays its first second in a headless game (the game's types and
// modules, the bot's steps) on an empty scene, where every step must end or fail cleanly.
#include <memory>

#include "AppOptions.h"
#include "FuzzSupport.h"
#include "PlatformSetup.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scenario/Scenario.h"
#include "platform/scenario/ScenarioRunner.h"
#include "playtest/PlaytestSteps.h"

namespace {

struct Game {
    yk::Engine engine{{.headless = true,
                       .dataDir = fuzz::sourceDir() + "/assets",
                       .saveDir = fuzz::scratchDir()}};
    yk::ScenarioRunner* runner = nullptr;
    bool ended = false;
    Game() {
        game::AppOptions options;
        options.headless = true;
        game::registerPlatform(engine, options);
        game::registerGameTypes(engine.types());
        runner = &engine.addModule(std::make_unique<yk::ScenarioRunner>(engine, yk::Scenario{}));
        game::registerPlaytestSteps(engine, *runner);
        game::addPlatformModules(engine, options, runner);
        runner->setEndHandler([this](yk::ScenarioRunner::Outcome) { ended = true; });
        std::string error;
        const nlohmann::json scene = {{"objects", {{{"name", "Ninja"}, {"tag", "Player"}}}}};
        if (!engine.scenes().loadFromJson("Fuzz", scene, error)) fuzz::fail("the scene", error);
    }
    void play(yk::Scenario scenario) {
        game::GameConstants::restoreStartValues();
        engine.time().setTimeScale(1);
        const double frame = scenario.frameTime;
        runner->start(std::move(scenario));
        ended = false;
        for (double t = 0; t < 1 && !ended; t += frame) engine.runFrame(frame);
        // Whatever still runs is let go of before the next input.
        runner->start({});
        engine.runFrame(frame);
    }
};

Game& theGame() {
    static Game g;
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    theGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile file(data, size);
    yk::Scenario scenario;
    std::string error;
    if (!yk::Scenario::load(file.path(), scenario, error)) {
        fuzz::requireOneLineError("Scenario::load", error);
        return 0;
    }
    if (scenario.frameTime <= 0 || scenario.frameTime > 1)
        fuzz::fail("Scenario", "a frame time out of range");
    double last = 0;
    for (const yk::ScenarioStep& step : scenario.steps) {
        if (step.at < last) fuzz::fail("Scenario", "steps out of time order");
        last = step.at;
        if (step.duration < 0) fuzz::fail("Scenario", "a negative duration");
    }
    theGame().play(std::move(scenario));
    return 0;
}
