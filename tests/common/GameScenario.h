#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameApp.h"

namespace testrun {

// Plays `tests/<folder>/scenarios/<name>.json` through the whole game, headless, over the
// shipped assets with a save folder of its own, and returns its report (a discarded value
// when the report cannot be read).
inline nlohmann::json runGameScenario(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    const std::string dir = ::testing::TempDir() + "/scenario-" + folder + "-" + name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    game::AppOptions o;
    o.headless = true;
    o.scenarioFile =
        std::string(YK_SOURCE_DIR) + "/tests/" + folder + "/scenarios/" + name + ".json";
    o.reportFile = dir + "/report.json";
    o.saveDir = dir + "/save";
    o.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    EXPECT_EQ(game::GameApp(o).run(), 0);
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace testrun
