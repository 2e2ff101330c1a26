/*
 * Pins the start values, fixed strings and text tables of GameConstants, then reads and writes the
 * same state by name through the type registry and through scenario paths, and last loads the
 * links from a file. The state is static, so all tests in the process share it. Tests that write
 * it put it back through a fixture or a guard object, and the tests that check start values
 * without a fixture rely on that.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>

#include "gameflow/GameConstants.h"
#include "gameflow/GameflowTypes.h"
#include "gameflow/LinkSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenario/MemberAccess.h"

using game::GameConstants;
using game::GameState;

namespace {
// Tests that write the shared state put it back, so the start values stay checkable.
struct SharedState : ::testing::Test {
    // GoogleTest calls this even when an ASSERT ended the test early, so a test that stops half
    // way does not leak its state into the next.
    void TearDown() override { GameConstants::restoreStartValues(); }
};

// The table is flat, three texts to a level: level 9, number 0 is index 9 * 3 + 0 = 27. An index
// past the end throws, but a number above 2 runs on into the next level, so (1, 3) would read the
// cell of (2, 0).
const std::string& cutSceneText(int level, int number) {
    return GameConstants::cutSceneTexts.at(level * GameConstants::cutSceneTextsPerLevel + number);
}
}  // namespace

// Uses no fixture and resets nothing first, so it also fails if an earlier test in the same
// process changed the state and did not restore it.
TEST(GameConstantsStart, AppStartsInTheMainMenuAtLevelZeroPlaying) {
    EXPECT_EQ(GameConstants::currentScene, "MainMenu");
    EXPECT_EQ(GameConstants::currentLevel, 0);
    EXPECT_EQ(GameConstants::unlockedLevel, 0);
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_EQ(GameConstants::currentDungeonLevel, 0);
    for (bool flag : {GameConstants::isDungeonModeActivated, GameConstants::isGamePlayVisited,
                      GameConstants::isLevelSelectionMenu, GameConstants::isLevelSelection,
                      GameConstants::isShieldVisible, GameConstants::isTrackedByEnemy})
        EXPECT_FALSE(flag);
    for (int counter :
         {GameConstants::EnemyDiedCounter, GameConstants::EnemyDiedByArrowCounter,
          GameConstants::EnemyDiedBySurrikenCounter, GameConstants::CivillionDiedCounter})
        EXPECT_EQ(counter, 0);
}

TEST(GameConstantsStart, ConstantsAndKeys) {
    EXPECT_EQ(GameConstants::MAIN_SCREEN, "MainMenu");
    EXPECT_EQ(GameConstants::GAMEPLAY_SCREEN, "GamePlay");
    EXPECT_EQ(GameConstants::LOADING_SCREEN, "Loading");
    EXPECT_EQ(GameConstants::Total_Levels_In_Game, 9);
    EXPECT_FLOAT_EQ(GameConstants::Shield_Time, 120.0f);
    EXPECT_EQ(GameConstants::UnlockedLevelKey, "unlockedLevel_ep");
    EXPECT_EQ(GameConstants::RateUsKey, "RateUS");
    // The state values are stored and compared as these numbers.
    EXPECT_EQ(int(GameState::GamePlay), 0);
    // These numbers follow from the order of the enumerators, unless they are given explicitly, so
    // a new state put in the middle could shift the later ones.
    EXPECT_EQ(int(GameState::LevelCompleted), 1);
    EXPECT_EQ(int(GameState::LevelFailed), 2);
    EXPECT_EQ(int(GameState::LevelPaused), 3);
    EXPECT_EQ(int(GameState::LevelObjective), 4);
}

// Levels run from 0 to 9, which makes ten objectives and 10 * 3 = 30 cut scene texts, although
// Total_Levels_In_Game is 9.
TEST(GameConstantsTexts, TablesHaveAnEntryForEveryIndex) {
    EXPECT_EQ(GameConstants::objectiveTexts.size(), 10u);
    EXPECT_EQ(GameConstants::dungeonTxts.size(), 3u);
    EXPECT_EQ(GameConstants::cutSceneTexts.size(), 30u);
    EXPECT_EQ(GameConstants::cutSceneDungeonTexts.size(), 1u);
}

TEST(GameConstantsTexts, CellsAreStoredRowAfterRow) {
    struct Cell {
        int level, number;
        const char* text;
    };
    // The cells are picked so that swapped rows and columns would show: (2, 1) sits at index 7,
    // whereas number by number it would be 1 * 10 + 2 = 12. Texts are compared letter for letter,
    // including the blank at the end of (2, 1).
    const Cell cells[] = {
        {0, 0, "You're inside the caslt now! Move ahead and find your targets."},
        {0, 2,
         "Warning! He is the captain guard, Use bow to kill him. Hint: Stay away from his "
         "sight."},
        {1, 1, "Don't move ahead before killing him. Otherwise he'll see you."},
        {2, 0, "Kill him with surrikens and go upstairs!"},
        {2, 1, "Be aware! He'll catch you. So, Find another way to go up. "},
        {3, 0, "Kill any 5 guards and collect the lockup key from secret chamber of castle."},
        {3, 1, ""},
        {4, 0, "Kill everyone who come into your way to Escape the prisoners. Good Luck!"},
        {9, 0, "Kill all of them and get the treasure chest. Best of Luck!"},
        {9, 2, ""},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(cutSceneText(c.level, c.number), c.text) << c.level << "," << c.number;
    // Levels 5 to 8 have no texts, yet their twelve empty cells, indices 15 to 26, must stay in
    // the table. Dropping them would move level 9 away from index 27.
    for (int level = 5; level <= 8; ++level)
        for (int number = 0; number < 3; ++number)
            EXPECT_EQ(cutSceneText(level, number), "") << level << "," << number;
}

TEST(GameConstantsTexts, ObjectiveAndChallengeTexts) {
    EXPECT_EQ(GameConstants::objectiveTexts[0],
              "Kill the gate keepers and go inside the castle to find your targets!");
    EXPECT_EQ(GameConstants::objectiveTexts[4], "Kill all the Royal's guards! ");
    EXPECT_EQ(GameConstants::objectiveTexts[9],
              "Accept the final challenge, and kill all of guards and Gladiators.");
    EXPECT_EQ(GameConstants::dungeonTxts[1],
              "The best way to survive is to kill all guards and Gladiators.");
    // The first and the last challenge share one text, so a change to either has to be made to
    // both.
    EXPECT_EQ(GameConstants::dungeonTxts[0], GameConstants::dungeonTxts[2]);
    EXPECT_EQ(GameConstants::cutSceneDungeonTexts[0],
              "Kill all of them and get free coins. Best of Luck!");
}

TEST(GameConstantsTexts, OnlyTwoTextsEndInASpace) {
    std::vector<std::string> trailing;
    // The braced list compiles only while all four tables have the same type. The found texts keep
    // the order of this list, which is why the objective comes before the cut scene text in the
    // expected result.
    for (auto* table : {&GameConstants::objectiveTexts, &GameConstants::dungeonTxts,
                        &GameConstants::cutSceneTexts, &GameConstants::cutSceneDungeonTexts})
        for (const std::string& t : *table)
            if (!t.empty() && t.back() == ' ') trailing.push_back(t);
    EXPECT_EQ(trailing, (std::vector<std::string>{
                            "Kill all the Royal's guards! ",
                            "Be aware! He'll catch you. So, Find another way to go up. "}));
}

namespace {
// A registry of its own is filled for each test, but the fields behind it are still the static
// ones, so the inherited TearDown is needed here as well. The assets are declared before the
// context because the context is built from them.
struct Registered : SharedState {
    yk::TypeRegistry types;
    yk::Assets assets{"assets"};
    yk::NullContext ctx{assets};
    const yk::TypeInfo* info = nullptr;
    void SetUp() override {
        game::registerGameflowTypes(types);
        info = types.find("GameConstants");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests and the
        // helpers below can use the pointer without checking it.
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->isStatic);
    }
    // The object passed on is null because the type is static. An unknown name also returns false
    // with an error, so a test that expects a refusal has to use a field that exists, or it would
    // pass for the wrong reason.
    bool set(const char* field, const yk::Json& value, std::string& err) {
        const yk::FieldInfo* f = info->findField(field);
        if (!f) return err = "no field", false;
        return f->set(nullptr, value, ctx, err);
    }
    // An unknown name gives the text "no field", which then shows up in the message of the failed
    // comparison.
    yk::Json get(const char* field) {
        const yk::FieldInfo* f = info->findField(field);
        return f ? f->get(nullptr) : yk::Json("no field");
    }
};
}  // namespace

TEST_F(Registered, StateIsReadAndWrittenByName) {
    EXPECT_EQ(get("currentGameState"), "GamePlay");
    std::string err;
    ASSERT_TRUE(set("currentGameState", "LevelFailed", err)) << err;
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelFailed);
    ASSERT_TRUE(set("currentScene", "GamePlay", err)) << err;
    ASSERT_TRUE(set("currentLevel", 4, err)) << err;
    ASSERT_TRUE(set("isDungeonModeActivated", true, err)) << err;
    EXPECT_EQ(GameConstants::currentScene, "GamePlay");
    EXPECT_EQ(GameConstants::currentLevel, 4);
    EXPECT_TRUE(GameConstants::isDungeonModeActivated);

    // Written directly and read by name, the reverse of the steps above: the registry has to reach
    // the variable itself and not a copy taken at registration.
    GameConstants::EnemyDiedByArrowCounter = 3;
    EXPECT_EQ(get("EnemyDiedByArrowCounter"), 3);
}

TEST_F(Registered, EveryMemberHasItsName) {
    // The names are plain strings looked up at run time, so the compiler does not notice when one
    // is missing or spelled differently; this list does.
    for (const char* name : {"MAIN_SCREEN",
                             "GAMEPLAY_SCREEN",
                             "LOADING_SCREEN",
                             "Total_Levels_In_Game",
                             "Shield_Time",
                             "Rate_Us_URL",
                             "More_Game_URL",
                             "Game_PrivacyPolicy_URL",
                             "Game_Package_Name",
                             "currentScene",
                             "currentLevel",
                             "unlockedLevel",
                             "currentGameState",
                             "isDungeonModeActivated",
                             "currentDungeonLevel",
                             "isGamePlayVisited",
                             "isLevelSelectionMenu",
                             "isLevelSelection",
                             "isShieldVisible",
                             "isTrackedByEnemy",
                             "EnemyDiedCounter",
                             "EnemyDiedByArrowCounter",
                             "EnemyDiedBySurrikenCounter",
                             "CivillionDiedCounter",
                             "objectiveTexts",
                             "dungeonTxts",
                             "cutSceneTexts",
                             "cutSceneDungeonTexts"})
        EXPECT_NE(info->findField(name), nullptr) << name;
    EXPECT_EQ(get("Total_Levels_In_Game"), 9);
    EXPECT_EQ(get("cutSceneTexts").size(), 30u);
    EXPECT_EQ(get("cutSceneTexts")[27],
              "Kill all of them and get the treasure chest. Best of Luck!");
}

TEST_F(Registered, BadWritesAreRefusedAndLeaveTheValue) {
    struct Case {
        const char* field;
        yk::Json value;
    };
    // The cases are an unknown state name, values of the wrong kind, a fraction for an integer,
    // writes to constants, and text lists of another length. A fraction cut down to an integer
    // would leave currentLevel at 1, which the check for 0 after the loop would catch.
    const Case cases[] = {
        {"currentGameState", "Paused"}, {"currentGameState", true},
        {"currentLevel", "three"},      {"currentLevel", 1.5},
        {"MAIN_SCREEN", "Elsewhere"},   {"Total_Levels_In_Game", 10},
        {"objectiveTexts", {"a", "b"}}, {"cutSceneTexts", yk::Json::array()},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by an earlier refusal cannot pass
        // for this one's.
        std::string err;
        EXPECT_FALSE(set(c.field, c.value, err)) << c.field << " " << c.value;
        EXPECT_FALSE(err.empty()) << c.field;
    }
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_EQ(GameConstants::currentLevel, 0);
    EXPECT_EQ(GameConstants::MAIN_SCREEN, "MainMenu");
    EXPECT_EQ(GameConstants::objectiveTexts.size(), 10u);
}

TEST_F(Registered, RestoringStartValuesUndoesALevel) {
    std::string err;
    // Each value differs from the start value of its field, otherwise the checks at the end could
    // not tell a reset from no change. The first entry spells out the pair type; the other braced
    // entries have no type of their own and take it from there.
    for (auto [field, value] : {std::pair<const char*, yk::Json>{"currentScene", "GamePlay"},
                                {"currentLevel", 7},
                                {"unlockedLevel", 8},
                                {"currentGameState", "LevelCompleted"},
                                {"isDungeonModeActivated", true},
                                {"currentDungeonLevel", 2},
                                {"isShieldVisible", true},
                                {"EnemyDiedCounter", 5},
                                {"CivillionDiedCounter", 2}})
        ASSERT_TRUE(set(field, value, err)) << field << ": " << err;
    yk::Json result;
    // The reset is called by its registered name, with no object and an empty argument list, so
    // this covers the registration of the operation along with its effect.
    ASSERT_TRUE(info->findOperation("restoreStartValues")
                    ->invoke(nullptr, yk::Json::array(), ctx, result, err))
        << err;
    EXPECT_EQ(GameConstants::currentScene, "MainMenu");
    EXPECT_EQ(GameConstants::currentLevel, 0);
    EXPECT_EQ(GameConstants::unlockedLevel, 0);
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_FALSE(GameConstants::isDungeonModeActivated);
    EXPECT_EQ(GameConstants::currentDungeonLevel, 0);
    EXPECT_FALSE(GameConstants::isShieldVisible);
    EXPECT_EQ(GameConstants::EnemyDiedCounter, 0);
    EXPECT_EQ(GameConstants::CivillionDiedCounter, 0);
}

TEST_F(SharedState, ScenarioPathsReachTheSharedState) {
    // Uses a whole engine in place of the bare registry, because the path is resolved through the
    // engine's own types: the part before the dot names the type, the part after it the field.
    yk::Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/gameflow"}};
    game::registerGameflowTypes(engine.types());
    yk::MemberAccess access(engine);
    std::string err;
    ASSERT_TRUE(access.set("GameConstants.currentGameState", "LevelPaused", err)) << err;
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelPaused);
    yk::Json value;
    ASSERT_TRUE(access.get("GameConstants.objectiveTexts", value, err)) << err;
    EXPECT_EQ(value[4], "Kill all the Royal's guards! ");
    // A path to a constant must be refused as well, and the next line makes sure the refused write
    // left no trace.
    EXPECT_FALSE(access.set("GameConstants.LOADING_SCREEN", "Elsewhere", err));
    EXPECT_EQ(GameConstants::LOADING_SCREEN, "Loading");
}

namespace {
// The links are process-wide; each test puts back what it found.
struct KeepLinks {
    // The copies are taken when the guard is created, so it has to be declared before anything in
    // the test changes a link. Its destructor puts them back on every way out of the test, a
    // failed ASSERT included.
    std::string package = GameConstants::Game_Package_Name, rate = GameConstants::Rate_Us_URL,
                more = GameConstants::More_Game_URL,
                privacy = GameConstants::Game_PrivacyPolicy_URL;
    ~KeepLinks() {
        GameConstants::Game_Package_Name = package;
        GameConstants::Rate_Us_URL = rate;
        GameConstants::More_Game_URL = more;
        GameConstants::Game_PrivacyPolicy_URL = privacy;
    }
};
}  // namespace

TEST(LinkSettingsFile, ReplacesTheLinksAndKeepsWhatItLacks) {
    KeepLinks keep;
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's file.
    const std::string dir = ::testing::TempDir() + "/links-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    GameConstants::restoreStartValues();
    const std::string builtInPrivacy = GameConstants::Game_PrivacyPolicy_URL;
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before it is loaded. The file holds one good link, one of the wrong type, and no privacy
    // link at all; the load must still succeed and take the good one.
    std::ofstream(dir + "/links.json")
        << R"({ "Rate_Us_URL": "https://example.org/rate", "More_Game_URL": 7 })";
    EXPECT_TRUE(game::loadLinkSettings(dir + "/links.json"));
    EXPECT_EQ(GameConstants::Rate_Us_URL, "https://example.org/rate");
    EXPECT_EQ(GameConstants::Game_PrivacyPolicy_URL, builtInPrivacy);
    EXPECT_NE(GameConstants::More_Game_URL, "7");

    const std::string rate = GameConstants::Rate_Us_URL;
    // The first text is not JSON, the second is valid JSON but not an object. Both must be refused
    // as a whole, and the link taken from the good file above must survive.
    for (const char* broken : {"{ not json", "[1, 2]"}) {
        std::ofstream(dir + "/links.json") << broken;
        EXPECT_FALSE(game::loadLinkSettings(dir + "/links.json")) << broken;
        EXPECT_EQ(GameConstants::Rate_Us_URL, rate) << broken;
    }
    EXPECT_FALSE(game::loadLinkSettings(dir + "/missing.json"));
}

TEST(LinkSettingsFile, TheShippedFileNamesEveryLink) {
    KeepLinks keep;
    GameConstants::restoreStartValues();
    // Reads the real file from the source tree, so an edit to the shipped links can fail this test
    // without any change to the code.
    EXPECT_TRUE(game::loadLinkSettings(std::string(YK_SOURCE_DIR) + "/assets/settings/links.json"));
    for (const std::string* link : {&GameConstants::Rate_Us_URL, &GameConstants::More_Game_URL,
                                    &GameConstants::Game_PrivacyPolicy_URL})
        EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
    EXPECT_EQ(GameConstants::Game_Package_Name, "com.tolva.yamikage");
}
