/*
 * Checks how the menu and the loading scene use ads, with a test network that answers the
 * requests. SetUp() loads a boot scene holding the ad manager and waits until a rewarded video and
 * an app-open ad are ready; the tests then open the menu or the loading scene on top of that.
 * Results are read from the watch-video buttons, the GameConstants statics, the prefs and the
 * engine's event log. Ads load and finish over several frames, so the tests wait on conditions
 * with a time limit instead of counting frames.
 */
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "GameflowFixture.h"
#include "advertising/AdsManager.h"
#include "gameflow/MainMenus.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/AdsTypes.h"

using game::GameConstants;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// One definition of the manager object, shared by the boot, menu and loading scenes.
json adsManager() {
    return {{"name", "AdsManager"}, {"components", {{{"type", "AdsManager"}}}}};
}

// Nine level buttons (lock shown, watch-video hidden) under a menu that also carries the
// scene's ad manager, as every scene of the game does.
json menuScene() {
    json levels = json::array();
    for (int i = 0; i < 9; ++i)
        levels.push_back(
            {{"name", "L" + std::to_string(i)},
             {"children", {{{"name", "Lock"}}, {{"name", "Video"}, {"active", false}}}}});
    // rateUsBtn and loadingBar are left out, and the loading panel starts hidden; the tests here
    // look at the level buttons alone.
    json menus = {{"type", "MainMenus"},
                  {"mainMenu", {{"ref", "Menus/Title"}}},
                  {"levelSelectionMenu", {{"ref", "Menus/Selection"}}},
                  {"loadingMenu", {{"ref", "Menus/Loading"}}},
                  {"levels", {{"ref", "Menus/Levels"}}}};
    return {{"objects",
             {adsManager(),
              {{"name", "Menus"},
               {"components", {menus}},
               {"children",
                {{{"name", "Title"}},
                 {{"name", "Selection"}, {"active", false}},
                 {{"name", "Loading"}, {"active", false}},
                 {{"name", "Levels"}, {"children", levels}}}}}}}};
}

// The menu and the loading scene over the test ad network filling every request.
class MenuAds : public gameflow_test::GameflowFixture {
protected:
    void SetUp() override {
        GameflowFixture::SetUp();
        // copy_file does not create missing folders, so the settings folder has to exist first.
        std::filesystem::create_directories(dir / "settings");
        std::filesystem::copy_file(
            std::filesystem::path(YK_SOURCE_DIR) / "assets/settings/ads.json",
            dir / "settings/ads.json");
        // The ad types and module go in before any scene loads, since the scenes below contain the
        // ad manager.
        yk::registerAdsTypes(engine->types());
        engine->addModule(yk::AdsModule::createTestNetwork(*engine, "fill", "settings/ads.json"));
        write("scenes/Boot.json", json{{"objects", {adsManager()}}}.dump());
        write("scenes/MainMenu.json", menuScene().dump());
        write("scenes/GamePlay.json", R"({ "objects": [ { "name": "Level" } ] })");
        // Unlike a bare scene, this one carries the Loading component, which moves on to the scene
        // named in GameConstants::currentScene.
        write("scenes/Loading.json",
              json{{"objects",
                    {adsManager(), {{"name", "L"}, {"components", {{{"type", "Loading"}}}}}}}}
                  .dump());
        // The ad manager starts in the first scene and loads one ad of each kind.
        load("Boot");
        // The instance is tested for null first, because the predicate may run before the manager
        // has started.
        runUntil(
            [] {
                return ads() && ads()->CheckRewardedVideoAvailable() &&
                       ads()->IsOpenAppFullAdAvailable();
            },
            20);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs without
        // a rewarded video ready.
        ASSERT_TRUE(ads() && ads()->CheckRewardedVideoAvailable());
    }
    static game::AdsManager* ads() { return game::AdsManager::Instance(); }
    // Takes effect once per launch: the pref is written before the load, and a later visit does
    // not read it again.
    void openMenu(int stored) {
        engine->prefs().setInt(GameConstants::UnlockedLevelKey, stored);
        load("MainMenu");
        frame();
    }
    game::MainMenus& menus() { return *object("Menus").getComponent<game::MainMenus>(); }
    // Returns the indexes of the visible watch-video buttons in rising order, so one comparison
    // proves both which button is shown and that no other is.
    std::vector<int> videoButtons() {
        std::vector<int> shown;
        for (int i = 0; i < 9; ++i)
            if (active("Menus/Levels/L" + std::to_string(i) + "/Video")) shown.push_back(i);
        return shown;
    }
    bool locked(int level) { return active("Menus/Levels/L" + std::to_string(level) + "/Lock"); }
    // Counts the shows of one ad format in the whole event log. The log keeps growing during a
    // test, so compare against a count taken earlier. The defaults in value() let events lacking a
    // key pass as non-matching.
    int shows(const std::string& format) {
        int n = 0;
        for (const auto& e : engine->events().events())
            if (e.value("kind", "") == "ad" && e.value("action", "") == "show" &&
                e.value("format", "") == format)
                ++n;
        return n;
    }
};

// The test names count levels from one, the indexes from zero: with 0 stored, the second level is
// index 1.
TEST_F(MenuAds, AFreshInstallOffersAVideoForTheSecondLevelOnly) {
    openMenu(0);
    EXPECT_EQ(videoButtons(), std::vector<int>{1});
}

TEST_F(MenuAds, TheVideoOpensTheNextLevel) {
    openMenu(3);
    EXPECT_EQ(videoButtons(), std::vector<int>{4});
    menus().WatchVideoToUnlockNextLevel();
    // The reward arrives some frames after the request, so the test waits for the unlocked level
    // to change and then checks what it became.
    runUntil([&] { return GameConstants::unlockedLevel != 3; }, 60);
    EXPECT_EQ(GameConstants::unlockedLevel, 4);
    EXPECT_FALSE(locked(4));
    EXPECT_FALSE(active("Menus/Levels/L4/Video"));
    // One video opens one level: 4 is open, 5 stays locked.
    EXPECT_TRUE(locked(5));
    EXPECT_EQ(engine->prefs().getInt(GameConstants::UnlockedLevelKey), 4);
}

TEST_F(MenuAds, AfterTheVideoForTheEighthLevelNoFurtherVideoIsOffered) {
    openMenu(6);
    // Index 7 is the eighth level, the highest one for which a button is offered.
    EXPECT_EQ(videoButtons(), std::vector<int>{7});
    menus().WatchVideoToUnlockNextLevel();
    runUntil([&] { return GameConstants::unlockedLevel != 6; }, 60);
    EXPECT_EQ(GameConstants::unlockedLevel, 7);
    EXPECT_FALSE(locked(7));
    // Even with a fresh video loaded, the last level opens only by play.
    runUntil([] { return ads()->CheckRewardedVideoAvailable(); }, 60);
    // Calls the reward step directly, without showing an ad. It moves progress from 7 to 8, after
    // which no button remains to offer.
    menus().UnlockLevelAfterWatchingVideo();
    EXPECT_EQ(GameConstants::unlockedLevel, 8);
    EXPECT_TRUE(videoButtons().empty());
}

// Level index 8 is still locked here, yet it gets no button, so a locked next level is not enough
// for an offer.
TEST_F(MenuAds, WithTheSeventhLevelOpenNoVideoIsOffered) {
    openMenu(7);
    EXPECT_TRUE(videoButtons().empty());
}

TEST_F(MenuAds, TheLoadingSceneShowsAnAppOpenAdOnlyWhileItIsFresh) {
    const struct {
        std::chrono::minutes age;
        int shown;
    } cases[] = {{30min, 1}, {90min, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age.count());
        // Waits for an ad to have been loaded before its load time is changed; a load that ended
        // later could replace the backdated value.
        runUntil(
            [] {
                return ads()->IsOpenAppFullAdAvailable() ||
                       ads()->loadTime.time_since_epoch().count() != 0;
            },
            20);
        // Backdating the load time ages the ad without waiting: at 30 minutes it is still shown,
        // at 90 it is not.
        ads()->loadTime = std::chrono::system_clock::now() - c.age;
        const int before = shows("appopen");
        // Tells the loading scene where to go next; the wait below ends when that scene is active.
        GameConstants::currentScene = "GamePlay";
        load("Loading");
        runUntil([&] { return engine->scenes().activeName() == "GamePlay"; }, 5);
        EXPECT_EQ(engine->scenes().activeName(), "GamePlay") << "the scene loads behind the ad";
        EXPECT_EQ(shows("appopen") - before, c.shown);
        // Let a shown ad finish before the next case.
        runUntil([] { return !ads()->isOpenAppFullShowingAd; }, 30);
        // Returns to the boot scene and waits for an available ad, so the next case starts with
        // one whatever became of the last.
        load("Boot");
        runUntil([] { return ads()->IsOpenAppFullAdAvailable(); }, 20);
    }
}

}  // namespace
