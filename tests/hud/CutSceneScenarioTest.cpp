#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameApp.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {}  // namespace

// Level 0 from its start: the cut scene begins after 2 s, its clip types two texts, the
// player skips it during the second, the objective opens 0.2 s later, and closing it starts
// the level's camera flight, which keeps the controls hidden until it ends.
TEST(CutSceneScenario, LevelZeroPlaysItsTextsIsSkippedAndPlayBegins) {
    const fs::path dir = fs::path(::testing::TempDir()) / "cutscene-scenario-level0";
    fs::remove_all(dir);
    fs::create_directories(dir);
    game::AppOptions o;
    o.headless = true;
    o.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    o.scenarioFile = std::string(YK_SOURCE_DIR) + "/tests/hud/scenarios/Level0CutScene.json";
    o.reportFile = (dir / "report.json").string();
    o.saveDir = (dir / "save").string();
    EXPECT_EQ(game::GameApp(o).run(), 0);

    std::ifstream in(o.reportFile);
    const json report = json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    int expectsPassed = 0, letterSounds = 0, cutSceneMusic = 0;
    for (const json& e : report["events"]) {
        if (e["kind"] == "expect") {
            EXPECT_TRUE(e.value("ok", false)) << e.dump();
            ++expectsPassed;
        }
        if (e["kind"] == "audio" && e.value("action", "") == "play") {
            const std::string clip = e.value("clip", "");
            letterSounds += clip.find("letterTyping") != std::string::npos;
            cutSceneMusic += clip.find("cutScene") != std::string::npos;
        }
    }
    EXPECT_EQ(expectsPassed, 9);
    EXPECT_EQ(report["events"].back().value("reason", ""), "quit");
    EXPECT_EQ(cutSceneMusic, 1);
    // A sound on every third letter of both texts (75 and 80 letters).
    EXPECT_EQ(letterSounds, 25 + 27);
}
