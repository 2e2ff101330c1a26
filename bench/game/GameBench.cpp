// The whole game headless: the busiest level played by the bot, and the level's load time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "AppOptions.h"
#include "PlatformSetup.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scenario/ScenarioRunner.h"
#include "playtest/PlaytestSteps.h"

namespace fs = std::filesystem;

namespace {

// The level with the most guards on the field at the start.
constexpr int kBusiestLevel = 6;
constexpr double kFrameTime = 1.0 / 30.0;

std::string assetsDir() {
    return std::string(YK_SOURCE_DIR) + "/assets";
}

fs::path scratchRoot() {
    return fs::temp_directory_path() / ("yk-bench-game-" + std::to_string(::getpid()));
}

std::string scratchDir(const std::string& name) {
    const fs::path dir = scratchRoot() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The game's engine as GameApp puts it together, over `dataDir`, with a bot scenario.
struct Game {
    std::unique_ptr<yk::Engine> engine;
    yk::ScenarioRunner* runner = nullptr;

    Game(const std::string& dataDir, const std::string& saveDir, const nlohmann::json* steps) {
        game::GameConstants::restoreStartValues();
        game::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        engine = std::make_unique<yk::Engine>(
            yk::EngineConfig{.headless = true, .dataDir = dataDir, .saveDir = saveDir, .seed = 3});
        engine->scenes().setDeterministic(true);
        game::registerPlatform(*engine, options);
        game::registerGameTypes(engine->types());
        if (steps) {
            yk::Scenario scenario;
            std::string error;
            yk::Scenario::parse({{"frameTime", kFrameTime}, {"steps", *steps}}, scenario, error);
            runner = &engine->addModule(std::make_unique<yk::ScenarioRunner>(*engine, scenario));
            game::registerPlaytestSteps(*engine, *runner);
        }
        game::addPlatformModules(*engine, options, runner);
    }
    ~Game() {
        engine.reset();
        game::GameConstants::restoreStartValues();
    }
    bool loadLevel(int level) {
        game::GameConstants::currentLevel = level;
        std::string error;
        return engine->scenes().loadNow("GamePlay", error);
    }
};

// The bot plays the level as its committed play-through does (tests/playtest/levels), without
// the final quit, so that the minute runs on after the level ends.
nlohmann::json botPlay(int level) {
    const fs::path file = fs::path(YK_SOURCE_DIR) / "tests/playtest/levels" /
                          ("level" + std::to_string(level) + ".json");
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    nlohmann::json steps = nlohmann::json::array();
    if (doc.is_object() && doc["steps"].is_array())
        for (const nlohmann::json& step : doc["steps"])
            if (!step.contains("quit")) steps.push_back(step);
    return steps;
}

void BM_GameFrame(benchmark::State& state) {
    yk::Log::setEchoToStderr(false);
    const std::string save = scratchDir("frame");
    {
        // The navigation mesh is baked once beforehand: that is load time, not frame time.
        Game warm(assetsDir(), save, nullptr);
        warm.loadLevel(kBusiestLevel);
        warm.engine->runFrame(kFrameTime);
    }
    std::vector<double> frameMs, playMs;
    double playing = 0;
    int kills = 0;
    for (auto _ : state) {
        const nlohmann::json steps = botPlay(kBusiestLevel);
        if (steps.empty()) {
            state.SkipWithError("no play-through for the level");
            return;
        }
        Game g(assetsDir(), save, &steps);
        if (!g.loadLevel(kBusiestLevel)) {
            state.SkipWithError("GamePlay did not load");
            return;
        }
        g.engine->runFrame(kFrameTime);  // the level's starts: part of its load
        // Sixty simulated seconds, whatever the bot's fight comes to.
        const int frames = int(60.0 / kFrameTime);
        frameMs.reserve(frames);
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            g.engine->runFrame(kFrameTime);
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (game::GameConstants::currentGameState == game::GameState::GamePlay) {
                playing += kFrameTime;
                playMs.push_back(frameMs.back());
            }
        }
        kills = game::GameConstants::EnemyDiedCounter;
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() / 2];
    state.counters["worst_ms"] = frameMs.empty() ? 0 : frameMs.back();
    state.counters["peak_mb"] = peakMegabytes();
    // How much of the minute was play, and what the bot achieved in it.
    state.counters["playing_s"] = playing;
    std::sort(playMs.begin(), playMs.end());
    state.counters["play_median_ms"] = playMs.empty() ? 0 : playMs[playMs.size() / 2];
    state.counters["kills"] = kills;
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LevelLoad(benchmark::State& state) {
    yk::Log::setEchoToStderr(false);
    // The level keeps its navigation mesh in the save folder: a fresh folder is a cold load,
    // one that loaded the level before reads the mesh instead of baking it.
    const bool cached = state.range(0) != 0;
    const std::string warmSave = scratchDir("save-cached");
    if (cached) {
        Game warm(assetsDir(), warmSave, nullptr);
        warm.loadLevel(kBusiestLevel);
        warm.engine->runFrame(kFrameTime);
    }
    bool fromCache = false;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string save =
            cached ? warmSave : scratchDir("save-cold-" + std::to_string(run++));
        auto g = std::make_unique<Game>(assetsDir(), save, nullptr);
        state.ResumeTiming();
        if (!g->loadLevel(kBusiestLevel)) {
            state.SkipWithError("GamePlay did not load");
            return;
        }
        g->engine->runFrame(kFrameTime);  // the level's starts run on its first frame
        state.PauseTiming();
        const auto* surface = g->engine->findObjectOfType<yk::NavMeshSurface>();
        fromCache = surface && surface->lastOrigin() == yk::NavMeshCache::Origin::Cached;
        g.reset();
        state.ResumeTiming();
    }
    state.counters["from_cache"] = fromCache ? 1 : 0;
    state.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_LevelLoad)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("cached")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(scratchRoot(), ec);
    return 0;
}
