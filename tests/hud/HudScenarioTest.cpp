#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameApp.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// A data folder beside the real assets whose one extra scene is the test yard with its own
// controls swapped for the HUD template and an ad manager added.
fs::path hudYardData(const std::string& name) {
    const fs::path assets = fs::path(YK_SOURCE_DIR) / "assets";
    // The process id keeps runs of other checkouts, which share the temporary folder, apart.
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("hud-scenario-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "scenes");
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), dir / "data" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(assets / "scenes"))
        fs::create_symlink(entry.path(), dir / "data" / "scenes" / entry.path().filename());

    std::ifstream in(assets / "scenes" / "TestYard.json");
    json yard = json::parse(in);
    json objects = json::array();
    for (const json& o : yard["objects"])
        if (o.value("name", "") != "Controls" && o.value("name", "") != "HUD") objects.push_back(o);
    objects.push_back(
        {{"template", "templates/HUD.json"}, {"set", {{"HUD.ninja", {{"ref", "Ninja"}}}}}});
    objects.push_back({{"name", "AdsManager"}, {"components", {{{"type", "AdsManager"}}}}});
    std::ofstream(dir / "data" / "scenes" / "HudYard.json") << json{{"objects", objects}}.dump(1);
    return dir;
}

json runScenario(const std::string& name) {
    const fs::path dir = hudYardData(name);
    game::AppOptions o;
    o.headless = true;
    o.adsMode = "fill";
    o.scenarioFile = std::string(YK_SOURCE_DIR) + "/tests/hud/scenarios/" + name + ".json";
    o.reportFile = (dir / "report.json").string();
    o.saveDir = (dir / "save").string();
    o.dataDir = (dir / "data").string();
    EXPECT_EQ(game::GameApp(o).run(), 0);
    json report;
    {
        std::ifstream in(o.reportFile);
        report = json::parse(in, nullptr, false);
    }
    fs::remove_all(dir);
    return report;
}

}  // namespace

// The whole level flow in the game itself: the back key pauses (once while held) and closes
// the objective, resume unfreezes, a completion opens its dialog 1 s of game time later with
// the unlock stored, the back key is ignored meanwhile, and next level leaves through
// "Loading". The banner is asked for at start and an interstitial at the pause and the end.
TEST(HudScenario, LevelFlowThroughTheGame) {
    const json report = runScenario("HudLevelFlow");
    ASSERT_TRUE(report.is_object());
    int expects = 0, loads = 0;
    std::string adEvents;
    for (const json& e : report["events"]) {
        const std::string kind = e.value("kind", "");
        if (kind == "expect") {
            ++expects;
            EXPECT_TRUE(e.value("ok", false)) << e.dump();
        } else if (kind == "scene" && e.value("name", "") == "Loading") {
            ++loads;
        } else if (kind == "ad") {
            adEvents += e.dump() + "\n";
        }
    }
    EXPECT_EQ(expects, 9);
    EXPECT_EQ(loads, 1);
    EXPECT_NE(adEvents.find("banner"), std::string::npos) << adEvents;
    EXPECT_EQ(report["events"].back().value("reason", ""), "quit");
}

// A key bound in the settings dialog (opened from the pause dialog) makes the ninja jump, and
// the old key no longer does.
TEST(HudScenario, AKeyBoundInTheSettingsMakesTheNinjaJump) {
    const json report = runScenario("SettingsRebindJump");
    ASSERT_TRUE(report.is_object());
    std::vector<json> dumps;
    for (const json& e : report["events"]) {
        if (e.value("kind", "") == "expect") {
            EXPECT_TRUE(e.value("ok", false)) << e.dump();
        }
        if (e.value("kind", "") == "dump") dumps.push_back(e["values"]);
    }
    EXPECT_EQ(report["events"].back().value("reason", ""), "quit");
    ASSERT_EQ(dumps.size(), 3u);
    const float ground = dumps[0]["Ninja/transform.position"][1];
    EXPECT_EQ(dumps[0]["Ninja/HeroCtrl.Grounded"], true);
    EXPECT_EQ(dumps[1]["Ninja/HeroCtrl.Grounded"], true) << "Space no longer jumps";
    EXPECT_NEAR(dumps[1]["Ninja/transform.position"][1].get<float>(), ground, 0.05f);
    EXPECT_EQ(dumps[2]["Ninja/HeroCtrl.Grounded"], false) << "U jumps";
    EXPECT_GT(dumps[2]["Ninja/transform.position"][1].get<float>(), ground + 0.3f);
}
