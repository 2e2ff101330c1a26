#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameApp.h"

namespace testrun {

// One headless run of the whole game: its exit code and its report (a discarded value when
// the report cannot be read).
struct GameRun {
    int exitCode = -1;
    nlohmann::json report;
};

// Plays a scenario file through the whole game, headless, over the data folder `dataDir`.
// The progress is kept in `saveDir`: a second run on the same folder is a restart.
inline GameRun playGameScenario(const std::string& scenarioFile, const std::string& dataDir,
                                const std::string& saveDir, const std::string& reportFile) {
    game::AppOptions o;
    o.headless = true;
    o.scenarioFile = scenarioFile;
    o.reportFile = reportFile;
    o.saveDir = saveDir;
    o.dataDir = dataDir;
    GameRun run;
    run.exitCode = game::GameApp(o).run();
    std::ifstream in(o.reportFile);
    run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}

// Plays `tests/<folder>/scenarios/<name>.json` over the shipped assets with a save folder of
// its own and returns its report.
inline nlohmann::json runGameScenario(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    const std::string dir = ::testing::TempDir() + "/scenario-" + folder + "-" + name + "-" +
                            std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameRun run = playGameScenario(
        std::string(YK_SOURCE_DIR) + "/tests/" + folder + "/scenarios/" + name + ".json",
        std::string(YK_SOURCE_DIR) + "/assets", dir + "/save", dir + "/report.json");
    EXPECT_EQ(run.exitCode, 0);
    return std::move(run.report);
}

}  // namespace testrun
