/*
 * Checks the main menu by writing a small scene as JSON, loading it into the engine, running
 * frames and then reading which objects are active. The menu's results land in three places that
 * the tests compare: the scene's active flags, the GameConstants statics and the saved prefs. The
 * statics outlive a scene load and a new engine, so a test that replays a first launch calls
 * GameConstants::restoreStartValues() before it opens the menu again. Prefs have to be set before
 * openMenu(), because progress is read while the menu opens.
 */
#include <nlohmann/json.hpp>

#include "GameflowFixture.h"
#include "gameflow/MainMenus.h"
#include "platform/ui/Image.h"

using game::GameConstants;
using nlohmann::json;

namespace {

// The menu's shape: panels, nine level buttons (lock overlay shown, watch-video hidden) and
// the background pair as the menu object's 9th child.
json menuScene() {
    // Video begins hidden, so seeing one active later means that menu code switched it on; Lock
    // begins shown, so an open level is one whose lock was taken away.
    json levels = json::array();
    for (int i = 0; i < 9; ++i)
        levels.push_back(
            {{"name", "L" + std::to_string(i)},
             {"children", {{{"name", "Lock"}}, {{"name", "Video"}, {"active", false}}}}});
    // The order matters: A, B and C fill places 5 to 7 so that Background lands at index 8.
    // Removing or adding an entry before it would shift the pair.
    json children = {{{"name", "Title"}},
                     {{"name", "Selection"}, {"active", false}},
                     {{"name", "RateUs"}},
                     {{"name", "LoadingPanel"},
                      {"active", false},
                      {"children", {{{"name", "Bar"}, {"components", {{{"type", "Image"}}}}}}}},
                     {{"name", "Levels"}, {"children", levels}},
                     {{"name", "A"}},
                     {{"name", "B"}},
                     {{"name", "C"}},
                     {{"name", "Background"},
                      {"children", {{{"name", "Plain"}}, {{"name", "Lit"}, {"active", false}}}}}};
    // Each ref is a path of object names from the scene's root, so renaming an object in the list
    // above means changing its path here too.
    json menus = {{"type", "MainMenus"},
                  {"mainMenu", {{"ref", "Menus/Title"}}},
                  {"levelSelectionMenu", {{"ref", "Menus/Selection"}}},
                  {"rateUsBtn", {{"ref", "Menus/RateUs"}}},
                  {"loadingMenu", {{"ref", "Menus/LoadingPanel"}}},
                  {"levels", {{"ref", "Menus/Levels"}}},
                  {"loadingBar", {{"ref", "Menus/LoadingPanel/Bar"}}}};
    return {{"objects", {{{"name", "Menus"}, {"components", {menus}}, {"children", children}}}}};
}

// Fixture for the menu tests. The helpers find objects by path on every call instead of keeping
// them, so they stay usable after openMenu() loads the scene a second time.
class MainMenu : public gameflow_test::GameflowFixture {
protected:
    void SetUp() override {
        GameflowFixture::SetUp();
        write("scenes/MainMenu.json", menuScene().dump());
        // This loading scene has no component to lead on to another scene, so the engine stays in
        // it and a test can still see "Loading" as the active scene.
        write("scenes/Loading.json", R"({ "objects": [ { "name": "LoadingScreen" } ] })");
    }
    // The menu starts with the first frame after its scene is loaded.
    void openMenu() {
        load("MainMenu");
        frame();
    }
    // Needs openMenu() first, as the component is looked up in the loaded scene and dereferenced
    // without a check.
    game::MainMenus& menus() { return *object("Menus").getComponent<game::MainMenus>(); }
    bool locked(int level) { return active("Menus/Levels/L" + std::to_string(level) + "/Lock"); }
    bool videoOffered(int level) {
        return active("Menus/Levels/L" + std::to_string(level) + "/Video");
    }
    // Runs frames until the panel hides, giving up at a limit of 6, just above the 5 the bar may
    // take. The elapsed time is dropped, so a bar that never ends shows up in the caller's next
    // expectations.
    void finishLoadingBar() {
        runUntil([&] { return !active("Menus/LoadingPanel"); }, 6);
    }
    // The press is queued on the injector before the frame runs, so that the same frame delivers
    // it to the menu.
    void pressBack() {
        injector->next = [](yk::Engine& e) { e.input().pressBack(); };
        frame();
    }
};

TEST_F(MainMenu, AFreshInstallOpensOnlyTheFirstLevel) {
    openMenu();
    EXPECT_FALSE(locked(0));
    for (int i = 1; i < 9; ++i) EXPECT_TRUE(locked(i)) << i;
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(videoOffered(i)) << "no rewarded ad is loaded";
    EXPECT_EQ(GameConstants::currentLevel, 0);
    EXPECT_TRUE(GameConstants::isGamePlayVisited);
}

// Stored values are clamped to the level indexes 0 to 8: 12 becomes 8 and -3 becomes 0, while 6
// and 8 pass unchanged.
TEST_F(MainMenu, StoredProgressIsReadOnceAndKeptWithinTheLevels) {
    const struct {
        int stored;
        int open;
    } cases[] = {{6, 6}, {8, 8}, {12, 8}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this reset the later cases would keep the first one's 6, since progress is read
        // just once per launch.
        GameConstants::restoreStartValues();
        engine->prefs().setInt(GameConstants::UnlockedLevelKey, c.stored);
        openMenu();
        EXPECT_EQ(GameConstants::unlockedLevel, c.open);
        EXPECT_EQ(GameConstants::currentLevel, c.open);
        // Levels up to and including the stored one are open: with 6, locks remain on 7 and 8;
        // with 8, on none.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(locked(i), i > c.open) << i;
    }
}

TEST_F(MainMenu, ProgressIsNotReadAgainOnALaterVisit) {
    engine->prefs().setInt(GameConstants::UnlockedLevelKey, 2);
    openMenu();
    engine->prefs().setInt(GameConstants::UnlockedLevelKey, 5);
    // A value different from the unlocked level shows that a later visit leaves the player's
    // choice alone instead of resetting it to 2.
    GameConstants::currentLevel = 1;
    openMenu();
    EXPECT_EQ(GameConstants::unlockedLevel, 2);
    EXPECT_EQ(GameConstants::currentLevel, 1);
    EXPECT_FALSE(locked(2));
    EXPECT_TRUE(locked(3));
}

TEST_F(MainMenu, TheLoadingBarFillsThenTheTitleShows) {
    openMenu();
    EXPECT_FALSE(active("Menus/Title"));
    EXPECT_TRUE(active("Menus/LoadingPanel"));
    const auto* bar = object("Menus/LoadingPanel/Bar").getComponent<yk::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.01f);
    // The bounds carry a little slack because time advances in whole frames and is summed in
    // floating point.
    const double took = runUntil([&] { return !active("Menus/LoadingPanel"); }, 6);
    EXPECT_GE(took, 1.5 - 1e-3);
    EXPECT_LE(took, 5.0 + 0.05);
    // The bar can still be read here: hiding the panel deactivates its objects but does not remove
    // them.
    EXPECT_GE(bar->fillAmount, 1.0f);
    EXPECT_TRUE(active("Menus/Title"));
    EXPECT_FALSE(active("Menus/Selection"));
}

TEST_F(MainMenu, TheHomeButtonsWishOpensTheLevelSelectionOnce) {
    // Together these two flags set up a return from play: the menu has been visited before, and
    // the level selection is wanted instead of the title.
    GameConstants::isGamePlayVisited = true;
    GameConstants::isLevelSelectionMenu = true;
    openMenu();
    finishLoadingBar();
    EXPECT_TRUE(active("Menus/Selection"));
    EXPECT_FALSE(active("Menus/Title"));
    EXPECT_FALSE(GameConstants::isLevelSelectionMenu);

    // The first visit used up the wish, so the same steps now end on the title.
    openMenu();
    finishLoadingBar();
    EXPECT_TRUE(active("Menus/Title"));
    EXPECT_FALSE(active("Menus/Selection"));
}

// A choice outside the open levels falls back to the highest open one. With 3 unlocked, 2 stays 2,
// while 5 and -1 both become 3.
TEST_F(MainMenu, PlayLevelGoesThroughTheLoadingScene) {
    const struct {
        int selected;
        int expected;
    } cases[] = {{2, 2}, {5, 3}, {-1, 3}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        GameConstants::restoreStartValues();
        engine->prefs().setInt(GameConstants::UnlockedLevelKey, 3);
        openMenu();
        menus().PlayLevel(c.selected);
        // The scene change is checked after a frame. By then currentScene names the destination,
        // GamePlay, while the active scene is still Loading.
        frame();
        EXPECT_EQ(GameConstants::currentLevel, c.expected);
        EXPECT_EQ(GameConstants::currentScene, "GamePlay");
        EXPECT_EQ(engine->scenes().activeName(), "Loading");
    }
}

TEST_F(MainMenu, TheBackKeyWalksBackOutOfTheMenus) {
    openMenu();
    pressBack();  // on the loading panel: a click and nothing else
    EXPECT_TRUE(active("Menus/LoadingPanel"));
    EXPECT_FALSE(engine->app().quitRequested());

    finishLoadingBar();
    // PlayGame() swaps the title for the selection at once, so no frame is needed before the
    // check.
    menus().PlayGame();
    EXPECT_TRUE(active("Menus/Selection"));
    pressBack();
    EXPECT_TRUE(active("Menus/Title"));
    EXPECT_FALSE(active("Menus/Selection"));
    EXPECT_FALSE(engine->app().quitRequested());

    // Quitting is requested from the title alone; the previous press was spent on leaving the
    // level selection.
    pressBack();
    EXPECT_TRUE(engine->app().quitRequested());
}

TEST_F(MainMenu, RateUsIsGoneForGoodOnceTapped) {
    openMenu();
    EXPECT_TRUE(active("Menus/RateUs"));
    menus().RateUs();
    EXPECT_FALSE(active("Menus/RateUs"));
    EXPECT_EQ(countEvents("url"), 1);

    // The next launch reads the saved store.
    startEngine();
    // The statics survive the engine restart within one process, so they are reset by hand; what
    // keeps the button hidden is then the saved store.
    GameConstants::restoreStartValues();
    openMenu();
    EXPECT_FALSE(active("Menus/RateUs"));
}

// The step counts from the unlocked level, not the current one: 6 unlocked with 2 current gives 7.
// With level 8 current nothing opens, so 7 stays 7, and 8 unlocked stays 8.
TEST_F(MainMenu, TheVideoRewardOpensTheNextLevelButNeverPastTheLast) {
    const struct {
        int unlocked;
        int current;
        int after;
    } cases[] = {{3, 3, 4}, {6, 2, 7}, {7, 8, 7}, {8, 5, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " " << c.current);
        GameConstants::restoreStartValues();
        engine->prefs().setInt(GameConstants::UnlockedLevelKey, c.unlocked);
        openMenu();
        // Set after openMenu(), which would otherwise overwrite it with the stored progress.
        GameConstants::currentLevel = c.current;
        menus().UnlockLevelAfterWatchingVideo();
        EXPECT_EQ(GameConstants::unlockedLevel, c.after);
        EXPECT_EQ(engine->prefs().getInt(GameConstants::UnlockedLevelKey), c.after);
        EXPECT_FALSE(locked(c.after));
        // Level 8 is the last button, so there is no following lock to look up.
        if (c.after < 8) {
            EXPECT_TRUE(locked(c.after + 1));
        }
    }
}

TEST_F(MainMenu, TheSkippedButtonOnlyLogs) {
    openMenu();
    // Counted after opening, so events from the menu's own start don't matter.
    const size_t before = engine->events().events().size();
    menus().ClickSkipped();
    EXPECT_EQ(engine->events().events().size(), before) << "no sound, no scene, no link";
}

}  // namespace
