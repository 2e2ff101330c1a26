#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameApp.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The game's data with a "GamePlay" scene that carries the level-start cut scene for level 0.
std::string dataWithCutScene(const fs::path& dir) {
    const fs::path assets = fs::path(YK_SOURCE_DIR) / "assets";
    const fs::path data = dir / "data";
    fs::create_directories(data / "scenes");
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(assets / "scenes"))
        if (entry.path().filename() != "GamePlay.json")
            fs::create_symlink(entry.path(), data / "scenes" / entry.path().filename());

    std::ifstream in(assets / "scenes/GamePlay.json");
    json scene = json::parse(in);
    json entries = json::array();
    for (int i = 0; i < 10; ++i) entries.push_back(nullptr);
    entries[0] = {{"ref", "CutSceneController"}};
    scene["objects"].push_back(
        {{"template", "templates/CutSceneController.json"},
         {"set",
          {{"CutSceneController.mHUD", {{"ref", "HUD"}}},
           {"CutSceneController.cutScenes", entries},
           {"CutSceneController.otherControls", {{{"ref", "HUD/Controls"}}}}}}});
    std::ofstream(data / "scenes/GamePlay.json") << scene.dump(1);
    return data.string();
}

}  // namespace

// Level 0 from its start: the cut scene begins after 2 s, its clip types two texts, the
// player skips it during the second, the objective opens 0.2 s later, and closing it starts
// play with the controls back.
TEST(CutSceneScenario, LevelZeroPlaysItsTextsIsSkippedAndPlayBegins) {
    const fs::path dir = fs::path(::testing::TempDir()) / "cutscene-scenario-level0";
    fs::remove_all(dir);
    fs::create_directories(dir);
    game::AppOptions o;
    o.headless = true;
    o.dataDir = dataWithCutScene(dir);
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
