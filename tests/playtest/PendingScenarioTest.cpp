#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scenario/Scenario.h"

// Level plays the bot cannot finish yet (see tests/playtest/pending/README.md) are kept
// readable, so they run as they are once the levels and combat allow it.
TEST(PendingScenarios, ParseAndOnlyPlayThroughTheControls) {
    const std::filesystem::path dir =
        std::filesystem::path(YK_SOURCE_DIR) / "tests/playtest/pending";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << entry.path();
        yk::Scenario s;
        std::string error;
        EXPECT_TRUE(yk::Scenario::parse(doc, s, error)) << entry.path() << ": " << error;
        EXPECT_EQ(doc.value("outcome", std::string()), "LevelCompleted") << entry.path();
        for (const auto& step : doc["steps"])
            EXPECT_FALSE(step.contains("move") || step.contains("set") || step.contains("call"))
                << entry.path() << ": " << step.dump();
    }
    // None left is where the plays are meant to end up; the notes beside them show that this
    // is the folder meant.
    if (files == 0) {
        EXPECT_TRUE(std::filesystem::exists(dir / "README.md")) << dir;
    }
}
