#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"
#include "../common/TestDirs.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// One call the HUD or the menu makes on the ad manager, seen as the requests that reach the
// test network between two marks: the frame of the action and the frame the game has
// answered it. The rows of one run are played in order, each from its own time on, so that
// nothing the network does for an earlier row (or the manager's own start-up loads, done by
// 10 s) falls between a later row's marks.
struct AdCall {
    const char* what;
    const char* run;
    double from;         // game seconds; the row waits for this time
    json setup;          // steps that lead to the action
    json action;         // one step, between the marks
    json answered;       // a waitUntil step: the game has done what the action asked for
    const char* format;  // the requests counted: interstitial shows and loads, banner loads
    int requests;
};

json click(const char* path) {
    return {{"at", 0.5}, {"click", path}};
}
json key(const char* name) {
    return {{"at", 0.5}, {"key", name}};
}
json setState(const char* state) {
    return {{"at", 0.5}, {"set", "GameConstants.currentGameState"}, {"value", state}};
}
json waitFor(const char* path, const json& equals, double within = 5) {
    return {
        {"at", 0.5}, {"step", "waitUntil"}, {"path", path}, {"equals", equals}, {"within", within}};
}
json steps(std::initializer_list<json> parts) {
    json out = json::array();
    for (const json& part : parts)
        for (const json& step : part.is_array() ? part : json::array({part})) out.push_back(step);
    return out;
}

// Into play in level 0: the cut scene skipped, the briefing closed, the camera's flight
// (which keeps the controls hidden) skipped.
json intoLevel0() {
    return steps({waitFor("Level0/exists", true, 25),
                  waitFor("CutSceneController/CutSceneCanvas/SkipButton/active", true, 10),
                  click("CutSceneController/CutSceneCanvas/SkipButton"),
                  waitFor("HUD/Dialogs/ObjectiveDialog/active", true),
                  click("HUD/Dialogs/ObjectiveDialog/Panel/Close"),
                  waitFor("HUD/MessageOverlay/active", true, 10),
                  click("HUD/MessageOverlay/SkipButton"), waitFor("HUD/Controls/active", true)});
}

struct AdRun {
    const char* name;
    json start;
    json opening;  // steps before the first row
};

const AdRun& adRun(const std::string& name) {
    static const AdRun runs[] = {
        {"menu",
         {{"scene", "MainMenu"}},
         steps({waitFor("MainMenus/Canvas/LoadingMenu/active", true, 15),
                waitFor("MainMenus/Canvas/LoadingMenu/active", false, 10)})},
        {"level", {{"scene", "GamePlay"}, {"level", 0}}, intoLevel0()},
        {"won", {{"scene", "GamePlay"}, {"level", 0}}, intoLevel0()},
    };
    for (const AdRun& r : runs)
        if (name == r.name) return r;
    throw std::runtime_error("no run " + name);
}

const std::vector<AdCall>& adCalls() {
    static const std::vector<AdCall> calls = {
        // The menu: its back key on the level selection, then a level and back from it.
        {"the menu's back key on the level selection", "menu", 11,
         steps({click("MainMenus/Canvas/Title/Play"),
                waitFor("MainMenus/Canvas/LevelSelection/active", true)}),
         key("Escape"), waitFor("MainMenus/Canvas/Title/active", true), "interstitial", 1},
        {"the return to the menu from a level asks for a banner again", "menu", 15,
         steps({click("MainMenus/Canvas/Title/Play"),
                waitFor("MainMenus/Canvas/LevelSelection/active", true),
                click("MainMenus/Canvas/LevelSelection/Levels/Level1"), intoLevel0(),
                click("HUD/Controls/PauseButton"),
                waitFor("HUD/Dialogs/PauseDialog/active", true)}),
         click("HUD/Dialogs/PauseDialog/Panel/Home"),
         waitFor("MainMenus/Canvas/LoadingMenu/active", true, 25), "banner", 1},
        // In play.
        {"the pause button", "level", 11, json::array(), click("HUD/Controls/PauseButton"),
         waitFor("HUD/Dialogs/PauseDialog/active", true), "interstitial", 1},
        {"resuming asks for nothing", "level", 15, json::array(),
         click("HUD/Dialogs/PauseDialog/Panel/Resume"),
         waitFor("GameConstants.currentGameState", "GamePlay"), "interstitial", 0},
        {"the back key pauses", "level", 19, json::array(), key("Escape"),
         waitFor("GameConstants.currentGameState", "LevelPaused"), "interstitial", 1},
        {"a failed level", "level", 23,
         steps({click("HUD/Dialogs/PauseDialog/Panel/Resume"),
                waitFor("GameConstants.currentGameState", "GamePlay")}),
         setState("LevelFailed"), waitFor("HUD/HUD.currentMeue", "LevelFaided"), "interstitial", 1},
        {"a completed level", "won", 11, json::array(), setState("LevelCompleted"),
         waitFor("HUD/HUD.currentMeue", "LevelCompleted"), "interstitial", 1},
    };
    return calls;
}

// The scenario of one run: its opening, then each of its rows between two dumps.
json scenarioOf(const AdRun& r) {
    json doc = {{"seed", 2}, {"frameTime", 1.0 / 30}, {"start", r.start}, {"steps", r.opening}};
    for (const AdCall& c : adCalls()) {
        if (r.name != std::string(c.run)) continue;
        json& s = doc["steps"];
        s.push_back({{"at", 0.5},
                     {"step", "waitUntil"},
                     {"path", "Time.unscaledTime"},
                     {"atLeast", c.from},
                     {"within", 60}});
        for (const json& step : c.setup) s.push_back(step);
        s.push_back({{"at", 0.5}, {"dump", {"Time.unscaledTime"}}});
        s.push_back(c.action);
        s.push_back(c.answered);
        s.push_back({{"at", 0.5}, {"dump", {"Time.unscaledTime"}}});
    }
    doc["steps"].push_back({{"at", 0.5}, {"quit", true}});
    return doc;
}

// Requests of `format` between each pair of dumps, in order.
std::vector<int> requestsBetweenMarks(const json& report, const std::string& format) {
    std::vector<int> out;
    bool open = false;
    for (const json& e : report["events"]) {
        if (e["kind"] == "dump") {
            if (!open) out.push_back(0);
            open = !open;
        } else if (open && e["kind"] == "ad" && e.value("format", "") == format) {
            const std::string action = e.value("action", "");
            if (action == "load" || (format == "interstitial" && action == "show")) ++out.back();
        }
    }
    return out;
}

}  // namespace

class AdCalls : public ::testing::TestWithParam<std::string> {};

// Every place that asks the ad manager for an interstitial or a banner, through the whole
// game on the test network: a dropped call shows as a row without its request.
TEST_P(AdCalls, TheHudAndTheMenuAskForTheirAds) {
    const AdRun& r = adRun(GetParam());
    const fs::path dir = testrun::freshTestDir("adcalls");
    fs::create_directories(dir);
    const fs::path scenario = dir / "scenario.json";
    std::ofstream(scenario) << scenarioOf(r).dump(1);
    const testrun::GameRun result =
        testrun::playGameScenario(scenario.string(), std::string(YK_SOURCE_DIR) + "/assets",
                                  (dir / "save").string(), (dir / "report.json").string());
    ASSERT_TRUE(result.report.is_object());
    ASSERT_EQ(result.exitCode, 0) << result.report["events"].back().dump();
    const std::vector<int> interstitials = requestsBetweenMarks(result.report, "interstitial");
    const std::vector<int> banners = requestsBetweenMarks(result.report, "banner");
    size_t row = 0;
    for (const AdCall& c : adCalls()) {
        if (GetParam() != c.run) continue;
        SCOPED_TRACE(c.what);
        ASSERT_LT(row, interstitials.size());
        EXPECT_EQ(std::string(c.format) == "banner" ? banners[row] : interstitials[row],
                  c.requests);
        ++row;
    }
    EXPECT_EQ(row, interstitials.size());
}

INSTANTIATE_TEST_SUITE_P(Runs, AdCalls, ::testing::Values("menu", "level", "won"),
                         [](const auto& info) { return info.param; });
