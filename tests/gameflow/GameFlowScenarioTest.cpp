#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = YK_SOURCE_DIR;

std::vector<json> dumpsOf(const testrun::GameRun& run) {
    std::vector<json> out;
    if (run.report.is_object())
        for (const json& e : run.report["events"])
            if (e["kind"] == "dump") out.push_back(e["values"]);
    return out;
}

std::string endReason(const testrun::GameRun& run) {
    return run.report.is_object() ? run.report["events"].back().value("reason", "") : "";
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

testrun::GameRun play(const std::string& scenario, const fs::path& dataDir, const fs::path& runDir,
                      const fs::path& saveDir) {
    return testrun::playGameScenario(
        (kSource / "tests/gameflow/scenarios" / (scenario + ".json")).string(), dataDir.string(),
        saveDir.string(), (runDir / (scenario + "-report.json")).string());
}

// A folder of the run's own, gone when the test ends. The process id keeps runs of the same
// test from other checkouts out of it.
struct ScratchDir {
    fs::path path;
    explicit ScratchDir(const std::string& name)
        : path(fs::path(::testing::TempDir()) /
               ("gameflow-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The shipped data with level 0's template swapped for `level`: the GamePlay scene loads it
// the way it loads every level, and the shipped levels stay as they are.
fs::path dataWithLevel0(const fs::path& dir, const fs::path& level) {
    const fs::path assets = kSource / "assets";
    const fs::path data = dir / "data";
    fs::create_directories(data / "templates" / "levels");
    for (const auto& e : fs::directory_iterator(assets))
        if (e.path().filename() != "templates")
            fs::create_directory_symlink(e.path(), data / e.path().filename());
    for (const auto& e : fs::directory_iterator(assets / "templates"))
        if (e.path().filename() != "levels")
            fs::create_symlink(e.path(), data / "templates" / e.path().filename());
    for (const auto& e : fs::directory_iterator(assets / "templates" / "levels"))
        if (e.path().filename() != "Level0.json")
            fs::create_symlink(e.path(), data / "templates" / "levels" / e.path().filename());
    fs::copy_file(level, data / "templates" / "levels" / "Level0.json");
    return data;
}

// Played, not placed: the scenario only uses the controls and reads the game.
void expectPlayedOnly(const std::string& scenario) {
    const json doc = readJson(kSource / "tests/gameflow/scenarios" / (scenario + ".json"));
    ASSERT_TRUE(doc.is_object()) << scenario;
    for (const json& step : doc["steps"])
        EXPECT_FALSE(step.contains("move") || step.contains("set") || step.contains("call"))
            << step.dump();
}

testrun::GameRun playTwoGuards(const std::string& scenario) {
    const ScratchDir dir(scenario);
    const fs::path data =
        dataWithLevel0(dir.path, kSource / "tests/gameflow/levels/TwoGuards.json");
    return play(scenario, data, dir.path, dir.path / "save");
}

int countBotKills(const testrun::GameRun& run) {
    int kills = 0;
    for (const json& e : run.report["events"])
        if (e["kind"] == "bot" && e.contains("killed")) ++kills;
    return kills;
}

// After the defeat the scenario restarts: the same level again through "Loading", the ninja
// alive and whole, the guards too, the failed dialog gone and time at its normal pace.
void expectAFreshRestart(const testrun::GameRun& run, const json& again) {
    std::vector<std::string> scenes;
    for (const json& e : run.report["events"])
        if (e["kind"] == "scene") scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "GamePlay"}));
    EXPECT_EQ(again["GameConstants.currentGameState"], "GamePlay");
    EXPECT_EQ(again["GameConstants.currentLevel"], 0);
    EXPECT_EQ(again["Time.timeScale"], 1);
    EXPECT_EQ(again["Ninja/HeroCtrl.currentHealth"], 100);
    EXPECT_EQ(again["Ninja/HeroCtrl.isDied"], false);
    EXPECT_EQ(again["TwoGuards/Guard1/EnemyAI.currentHealth"], 100);
    EXPECT_EQ(again["#HUD/1/1/active"], false);
}

}  // namespace

// A small level of two armed guards and a ring: killing both and walking into the ring
// completes it; letting them beat the ninja fails it. Each ends with its own dialog open.
// The failed level's restart button then plays it again from the start.
TEST(TwoGuardLevel, KilledGuardsAndTheRingCompleteItAKilledPlayerFailsIt) {
    struct Case {
        const char* scenario;
        const char* state;
        const char* openDialog;
        const char* closedDialog;
        int kills;
        bool died;
        size_t dumps;
    };
    const Case cases[] = {
        {"TwoGuardsWon", "LevelCompleted", "#HUD/1/0/active", "#HUD/1/1/active", 2, false, 1},
        {"TwoGuardsLost", "LevelFailed", "#HUD/1/1/active", "#HUD/1/0/active", 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        expectPlayedOnly(c.scenario);
        const testrun::GameRun run = playTwoGuards(c.scenario);
        ASSERT_TRUE(run.report.is_object());
        EXPECT_EQ(run.exitCode, 0) << endReason(run);
        EXPECT_EQ(endReason(run), "quit");
        const std::vector<json> dumps = dumpsOf(run);
        ASSERT_EQ(dumps.size(), c.dumps);
        const json& end = dumps.front();
        EXPECT_EQ(end["GameConstants.currentGameState"], c.state);
        EXPECT_EQ(end[c.openDialog], true);
        EXPECT_EQ(end[c.closedDialog], false);
        EXPECT_EQ(end["GameConstants.EnemyDiedCounter"], c.kills);
        EXPECT_EQ(countBotKills(run), c.kills);
        EXPECT_EQ(end["Ninja/HeroCtrl.isDied"], c.died);
        if (c.died)
            EXPECT_EQ(end["Ninja/HeroCtrl.currentHealth"], 0);
        else
            EXPECT_GT(end["Ninja/HeroCtrl.currentHealth"].get<int>(), 0);
        if (c.dumps > 1) expectAFreshRestart(run, dumps[1]);
    }
}

// The health pack comes with the closed briefing; after the fight has cost the ninja health,
// a tap on its button hides it and gives him his full health back, the bar following.
TEST(TwoGuardLevel, ATapOnTheHealthPackRefillsTheHurtNinja) {
    expectPlayedOnly("TwoGuardsHealthPack");
    const testrun::GameRun run = playTwoGuards("TwoGuardsHealthPack");
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.exitCode, 0) << endReason(run);
    const std::vector<json> dumps = dumpsOf(run);
    ASSERT_EQ(dumps.size(), 3u);
    const json& hurt = dumps[0];
    EXPECT_EQ(hurt["HUD/Controls/HealthPackButton/active"], true);
    EXPECT_LT(hurt["Ninja/HeroCtrl.currentHealth"].get<int>(), 100);
    EXPECT_EQ(hurt["Ninja/HeroCtrl.totalHealth"], 100);
    EXPECT_EQ(dumps[1]["HUD/Controls/HealthPackButton/active"], false);
    EXPECT_EQ(dumps[1]["Ninja/HeroCtrl.currentHealth"], 100);
    EXPECT_EQ(dumps[2]["HUD/Controls/PlayerProfile/HealthBar/Slider.value"], 100);
}

// From the splash through the menu into level 0, which the bot wins, on to level 1 by its
// next-level button and home from its pause dialog to the level selection: the unlock of
// level 1 is on disk, and a second launch with the same save folder opens level 1 again.
TEST(GameFlow, TheUnlockOfLevelOneIsSavedAndRestoredAfterARestart) {
    expectPlayedOnly("MenuToLevel1AndHome");
    expectPlayedOnly("RestartShowsTheUnlock");
    const ScratchDir scratch("unlock-restart");
    const fs::path& dir = scratch.path;
    const fs::path assets = kSource / "assets";
    const fs::path save = dir / "save";
    const std::string locks = "MainMenus/Canvas/LevelSelection/Levels/Level";

    const testrun::GameRun first = play("MenuToLevel1AndHome", assets, dir, save);
    ASSERT_TRUE(first.report.is_object());
    ASSERT_EQ(first.exitCode, 0) << endReason(first);
    std::vector<std::string> scenes;
    for (const json& e : first.report["events"])
        if (e["kind"] == "scene") scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "Loading", "GamePlay", "Loading",
                                                "GamePlay", "Loading", "MainMenu"}));
    std::vector<json> dumps = dumpsOf(first);
    ASSERT_EQ(dumps.size(), 4u);
    // A fresh install: only level 0 is open.
    EXPECT_EQ(dumps[0]["GameConstants.unlockedLevel"], 0);
    EXPECT_EQ(dumps[0][locks + "1/Lock/active"], false);
    EXPECT_EQ(dumps[0][locks + "2/Lock/active"], true);
    // Level 0 won.
    EXPECT_EQ(dumps[1]["GameConstants.currentLevel"], 0);
    EXPECT_EQ(dumps[1]["GameConstants.unlockedLevel"], 1);
    // Level 1 reached by the next-level button.
    EXPECT_EQ(dumps[2]["GameConstants.currentLevel"], 1);
    EXPECT_EQ(dumps[2]["GameConstants.currentGameState"], "GamePlay");
    // Home: the menu opens at the level selection, level 1 open, level 2 still locked.
    EXPECT_EQ(dumps[3]["MainMenus/Canvas/LevelSelection/active"], true);
    EXPECT_EQ(dumps[3]["MainMenus/Canvas/Title/active"], false);
    EXPECT_EQ(dumps[3][locks + "2/Lock/active"], false);
    EXPECT_EQ(dumps[3][locks + "3/Lock/active"], true);

    const json prefs = readJson(save / "preferences.json");
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("unlockedLevel_ep", -1), 1) << prefs.dump();

    const testrun::GameRun second = play("RestartShowsTheUnlock", assets, dir, save);
    ASSERT_TRUE(second.report.is_object());
    ASSERT_EQ(second.exitCode, 0) << endReason(second);
    dumps = dumpsOf(second);
    ASSERT_EQ(dumps.size(), 2u);
    const json& menu = dumps[0];
    EXPECT_EQ(menu["GameConstants.unlockedLevel"], 1);
    EXPECT_EQ(menu["GameConstants.currentLevel"], 1);
    for (int button = 1; button <= 3; ++button) {
        SCOPED_TRACE(button);
        EXPECT_EQ(menu[locks + std::to_string(button) + "/Button.interactable"], true);
        EXPECT_EQ(menu[locks + std::to_string(button) + "/Lock/active"], button == 3);
    }
    // Level 1's button plays level 1.
    EXPECT_EQ(dumps[1]["GameConstants.currentLevel"], 1);
}

// A challenge accepted after level 1 and left through the pause dialog's Home button ends
// when the menu starts a level: level 2 then shows its own objective, unlocks level 3 when
// won, and its restart plays level 2 again (the scenario's expects say so at each stage).
TEST(GameFlow, AChallengeLeftThroughHomeEndsWhenTheMenuStartsALevel) {
    const ScratchDir scratch("challenge-home");
    const testrun::GameRun run =
        play("ChallengeLeftThroughHome", kSource / "assets", scratch.path, scratch.path / "save");
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.exitCode, 0) << endReason(run);
    EXPECT_EQ(endReason(run), "quit");
    std::vector<std::string> scenes;
    int expects = 0;
    for (const json& e : run.report["events"]) {
        if (e["kind"] == "scene") scenes.push_back(e["name"]);
        if (e["kind"] == "expect" && e.value("ok", false)) ++expects;
    }
    EXPECT_EQ(expects, 4);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Loading", "GamePlay", "Loading", "GamePlay", "Loading",
                                        "MainMenu", "Loading", "GamePlay", "Loading", "GamePlay"}));
    const json prefs = readJson(scratch.path / "save" / "preferences.json");
    EXPECT_EQ(prefs.value("unlockedLevel_ep", -1), 3) << prefs.dump();
}

// The title screen's settings button opens the settings dialog; the back key closes it and
// leaves the title screen (and the game) as they were.
TEST(GameFlow, TheTitleScreenOpensTheSettingsAndTheBackKeyClosesThem) {
    const ScratchDir scratch("menu-settings");
    const testrun::GameRun run =
        play("MenuSettings", kSource / "assets", scratch.path, scratch.path / "save");
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.exitCode, 0) << endReason(run);
    int expects = 0;
    for (const json& e : run.report["events"]) expects += e["kind"] == "expect";
    EXPECT_EQ(expects, 2) << "the back key must not have left the game";
}
