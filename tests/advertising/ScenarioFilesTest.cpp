#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AdGame.h"
#include "platform/scenario/ScenarioRunner.h"

// Each file in scenarios/ is one headless run of the ad manager on the test network:
//   "ads":        the --ads mode (fill, nofill, flaky, off) or a script object
//   "scenes":     scenes added to (or replacing) the standard Menu, Level, Quiet and Street
//   "start", "steps": the scenario; the run starts in "Menu" unless start.scene says
//   "expectLog":  lines that must be logged, in this order (others may come between)
//   "forbidLog":  lines that must not be logged
//   "logCounts":  exact numbers of times lines are logged
//   "expectAds":  report ad events ("network action format id"), in this order
//   "adCounts":   exact numbers of ad events
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kFolder = std::string(YK_SOURCE_DIR) + "/tests/advertising/scenarios";

std::vector<std::string> scenarioNames() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(kFolder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Index of the first element at or after `from` equal to `item`, or the size.
size_t findFrom(const std::vector<std::string>& list, const std::string& item, size_t from) {
    auto it = std::find(list.begin() + std::min(from, list.size()), list.end(), item);
    return size_t(it - list.begin());
}

void expectInOrder(const std::vector<std::string>& actual, const json& expected, const char* what) {
    size_t at = 0;
    for (const json& e : expected) {
        const size_t found = findFrom(actual, e.get<std::string>(), at);
        if (found == actual.size()) {
            ADD_FAILURE() << what << " missing (in this order): " << e.get<std::string>();
            return;
        }
        at = found + 1;
    }
}

class AdScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(AdScenario, Runs) {
    std::ifstream in(kFolder + "/" + GetParam() + ".json");
    const json doc = json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << GetParam() << ": not valid JSON";
    yk::Scenario scenario;
    std::string error;
    ASSERT_TRUE(yk::Scenario::parse(doc, scenario, error)) << error;
    json scenes = adtest::standardScenes();
    const json extraScenes = doc.value("scenes", json::object());
    for (auto& [name, scene] : extraScenes.items()) scenes[name] = scene;
    const std::string start = scenario.startScene.empty() ? "Menu" : scenario.startScene;
    const double frameTime = scenario.frameTime;

    yk::ScenarioRunner* runner = nullptr;
    adtest::AdGame game(doc.value("ads", json("fill")), scenes, [&](yk::Engine& e) {
        auto r = std::make_unique<yk::ScenarioRunner>(e, std::move(scenario));
        runner = r.get();
        return r;
    });
    game.load(start);
    for (int i = 0; i < 60 * 120 && !game.engine().app().quitRequested() &&
                    runner->outcome() == yk::ScenarioRunner::Outcome::Running;
         ++i)
        game.engine().runFrame(frameTime);
    ASSERT_EQ(runner->outcome(), yk::ScenarioRunner::Outcome::Finished) << runner->failure();

    expectInOrder(game.log, doc.value("expectLog", json::array()), "log line");
    const json forbidden = doc.value("forbidLog", json::array());
    for (const json& line : forbidden)
        EXPECT_EQ(game.logged(line.get<std::string>()), 0) << "logged: " << line;
    const json logCounts = doc.value("logCounts", json::object());
    for (auto& [line, n] : logCounts.items())
        EXPECT_EQ(game.logged(line), n.get<int>()) << "logged: " << line;
    expectInOrder(game.adEvents(), doc.value("expectAds", json::array()), "ad event");
    const json adCounts = doc.value("adCounts", json::object());
    for (auto& [event, n] : adCounts.items()) EXPECT_EQ(game.count(event), n.get<int>()) << event;
}

INSTANTIATE_TEST_SUITE_P(Files, AdScenario, ::testing::ValuesIn(scenarioNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
