/*
 * Exercises the key and integer store through real files on disk. Most tests save through one
 * Preferences object and read back through a second one built on the same path, so a value can
 * only arrive by way of the file. The rest plant broken text, a blocked temporary path or a
 * missing directory, and check that reads fall back to the caller's default or to the last good
 * save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Preferences.h"

using yk::Preferences;
namespace fs = std::filesystem;

namespace {
// The directory carries the running test's name, so tests do not see each other's files, and SetUp
// wipes whatever an earlier run left there.
struct Prefs : ::testing::Test {
    std::string dir = ::testing::TempDir() + "/prefs-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Built from dir, so it has to stay declared after it.
    std::string file = dir + "/preferences.json";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next line reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }
};
}  // namespace

TEST_F(Prefs, SavedValuesComeBackInANewStore) {
    Preferences p(file);
    p.setInt("unlockedLevel_ep", 4);
    p.setInt("RateUS", 1);
    ASSERT_TRUE(p.save());
    Preferences again(file);
    EXPECT_EQ(again.getInt("unlockedLevel_ep", 0), 4);
    EXPECT_EQ(again.getInt("RateUS", 0), 1);
    EXPECT_EQ(again.getInt("missing", 7), 7);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(Prefs, BrokenOrMissingFilesGiveDefaults) {
    // In order: empty, malformed, an array at the root, a string where a number belongs, and a
    // number above the int maximum of 2147483647.
    for (const char* text : {"", "{ not json", "[1, 2]", "{\"unlockedLevel_ep\": \"three\"}",
                             "{\"unlockedLevel_ep\": 99999999999}"}) {
        write(text);
        Preferences p(file);
        EXPECT_EQ(p.getInt("unlockedLevel_ep", -1), -1) << text;
    }
    Preferences none(dir + "/nothing-here.json");
    EXPECT_EQ(none.getInt("unlockedLevel_ep", 2), 2);
}

TEST_F(Prefs, AFailedSaveKeepsThePreviousFile) {
    Preferences p(file);
    p.setInt("unlockedLevel_ep", 3);
    ASSERT_TRUE(p.save());
    // A directory where the temporary file must go makes the write fail part way.
    fs::create_directories(file + ".tmp");
    // The value 5 exists only in memory; the file must still say 3 after the refused save.
    p.setInt("unlockedLevel_ep", 5);
    EXPECT_FALSE(p.save());
    fs::remove_all(file + ".tmp");
    EXPECT_EQ(Preferences(file).getInt("unlockedLevel_ep", 0), 3);
}

TEST_F(Prefs, ALeftoverTemporaryFromAnInterruptedSaveIsIgnored) {
    Preferences p(file);
    p.setInt("unlockedLevel_ep", 2);
    ASSERT_TRUE(p.save());
    std::ofstream(file + ".tmp") << "{\"unlockedLevel_ep\": 8";  // a save cut short
    EXPECT_EQ(Preferences(file).getInt("unlockedLevel_ep", 0), 2);
}

TEST_F(Prefs, SaveCreatesTheDataDirectory) {
    // SetUp makes only dir, so save has two missing levels to create.
    Preferences p(dir + "/deeper/still/preferences.json");
    p.setInt("k", 1);
    EXPECT_TRUE(p.save());
    EXPECT_EQ(Preferences(dir + "/deeper/still/preferences.json").getInt("k"), 1);
}
