/*
 * Makes one test of each JSON scenario in the levels directory, so a file added there is played
 * without a change here. The file names become the suite's parameters; a test reads its file for
 * the declared outcome and the steps, hands the path to runScenarioFile to be played, and holds
 * the last dump against that outcome.
 */
#include <algorithm>

#include "PlaytestRun.h"

namespace {

std::vector<std::string> levelScenarios() {
    std::vector<std::string> names;
    const std::filesystem::path dir =
        std::filesystem::path(YK_SOURCE_DIR) / "tests/playtest/levels";
    // With the error code, a directory that cannot be opened yields no names instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of the tests the same everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

class LevelScenario : public ::testing::TestWithParam<std::string> {};

// Each scenario names the way its level ends ("outcome") and dumps the game state and the
// dialog that must be open as its last values.
TEST_P(LevelScenario, TheBotPlaysItThroughToItsOutcome) {
    const std::string file =
        std::string(YK_SOURCE_DIR) + "/tests/playtest/levels/" + GetParam() + ".json";
    std::ifstream in(file);
    // With exceptions off, broken JSON comes back as a discarded value, and the next check reports
    // it with the file's path.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << file;
    const std::string outcome = doc.value("outcome", std::string());
    ASSERT_TRUE(outcome == "LevelCompleted" || outcome == "LevelFailed") << file;

    const PlaytestRun run = runScenarioFile(file, GetParam());
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.exitCode, 0) << run.end().dump();
    EXPECT_EQ(run.end()["reason"], "quit");
    const nlohmann::json last = run.lastDump();
    ASSERT_TRUE(last.is_object());
    EXPECT_EQ(last["GameConstants.currentGameState"], outcome);
    const char* dialog = outcome == "LevelCompleted" ? "#HUD/1/0/active" : "#HUD/1/1/active";
    EXPECT_EQ(last[dialog], true);
    // Played, not placed: no scenario moves or sets anything of the game.
    for (const auto& step : doc["steps"])
        EXPECT_FALSE(step.contains("move") || step.contains("set") || step.contains("call"))
            << step.dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenario, ::testing::ValuesIn(levelScenarios()),
                         [](const auto& info) {
                             std::string n = info.param;
                             // GoogleTest wants letters, digits and underscores in a test's name:
                             // "a-1" becomes "a_1", so two files must differ in more than
                             // punctuation.
                             std::replace_if(
                                 n.begin(), n.end(), [](char c) { return !isalnum(c); }, '_');
                             return n;
                         });

}  // namespace
