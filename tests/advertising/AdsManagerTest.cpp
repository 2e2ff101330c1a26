/*
 * Runs the ads manager in a headless engine on the test network and checks its fields, its log
 * lines and the ad events it causes. Loading the scene creates the manager and begins its timed
 * start-up, so tests that need held ads run 1.2 s first. Handler tests call the manager's
 * callbacks directly, which lets them set flags and counters beforehand and see the effect of
 * single events. Where start-up traffic would blur the counts, isDaySkipped is set to false.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "AdGame.h"
#include "advertising/AdsManagerX.h"

using adtest::AdGame;
using adtest::menuScene;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {
json menuOnly(json manager = json::object()) {
    return {{"Menu", menuScene(std::move(manager))}};
}
}  // namespace

TEST(AdsManagerSettings, IdsComeFromTheSettingsFileAndTheSceneMayOverrideThem) {
    AdGame game("fill", menuOnly({{"FullAdUnitIdBanner", "scene-banner"},
                                  {"_androidGameId", "android-1"},
                                  {"_iOsGameId", "ios-1"}}));
    game.load("Menu");
    game::AdsManager* ads = game.manager();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->FullAdUnitIdInterstitial, "test-full-interstitial");
    EXPECT_EQ(ads->FullAdUnitIdRewarded, "test-full-rewarded");
    EXPECT_EQ(ads->FullAdUnitIDOpenApplication, "test-full-app-open");
    EXPECT_EQ(ads->non_rewarded_placement_ads, "Android_Interstitial");
    EXPECT_EQ(ads->rewarded_placement_ads, "Android_Rewarded");
    EXPECT_EQ(ads->banner_placement_ads, "Android_Banner");
    EXPECT_FALSE(ads->_testMode);
    EXPECT_TRUE(ads->_enablePerPlacementMode);
    EXPECT_TRUE(ads->isDaySkipped);
    game.run(4.2);
    // adEvents joins network, action, format and placement with single spaces; initialisation has
    // an empty format, hence the two spaces in a row.
    EXPECT_EQ(game.count("placement initialize  android-1"), 1);  // not an iOS build
    EXPECT_EQ(game.count("full load banner scene-banner"), 1);
}

TEST(AdsManagerSettings, AMissingSettingsFileIsLoggedOnceAndLeavesTheIdsEmpty) {
    AdGame game("fill", menuOnly());
    // The order matters: the fixture has already copied the file into its data folder, and the
    // manager does not exist until the scene loads.
    std::filesystem::remove(game.engine().assets().resolve("settings/ads.json"));
    game.load("Menu");
    int complaints = 0;
    for (auto& line : game.log) complaints += line.find("cannot open") != std::string::npos;
    EXPECT_EQ(complaints, 1);
    EXPECT_EQ(game.manager()->FullAdUnitIdBanner, "");
    EXPECT_EQ(game.manager()->_androidGameId, "");
    game.run(1);  // an empty game id is the network's to refuse
    EXPECT_EQ(game.logged("TestPlacement Ads Initialization Failed: INVALID_ARGUMENT - The game "
                          "id is empty."),
              1);
}

TEST(AdsManagerLifecycle, ALaterManagerInTheSameSceneRemovesItselfAndStartsNothing) {
    json scene = menuScene();
    scene["objects"].push_back({{"name", "MoreAds"}, {"components", {{{"type", "AdsManager"}}}}});
    AdGame game("fill", {{"Menu", scene}});
    game.load("Menu");
    game.run(0.1);
    // The count covers the active and the persistent scene, so it finds the survivor in either,
    // and it leaves out roots that are awaiting destruction.
    EXPECT_EQ(AdGame::countManagers(game.engine()), 1);
    EXPECT_EQ(game.manager()->sceneObject().name(), "Ads");
    EXPECT_EQ(game.logged("isDaySkipped:::True"), 1);
}

TEST(AdsManagerLifecycle, AManagerGoneBeforeItsNetworksAnswerHearsNothing) {
    AdGame game("fill", menuOnly());
    game.load("Menu");
    // These two calls add requests to those of start-up, so that several answers are outstanding
    // when the manager is destroyed.
    game.manager()->ReRequestToLoadFullBannerAds();
    game.manager()->LoadOpenAppFull();
    game.engine().destroy(game.manager()->sceneObject());
    game.run(12);  // every pending answer arrives for a manager that is gone
    EXPECT_EQ(game.manager(), nullptr);
    EXPECT_EQ(game.logged("TestMobileAdsInitialized ====== True"), 0);
    EXPECT_EQ(game.logged("HandleOnAdLoadedFullBanner event received"), 0);
}

TEST(AdsManagerAppOpen, AnAdIsAvailableForLessThanAnHourAfterItLoaded) {
    struct Case {
        std::chrono::minutes age;
        bool shown;
    };
    for (const Case c : {Case{59min, true}, Case{61min, false}}) {
        AdGame game("fill", menuOnly());
        game.load("Menu");
        game.run(1.2);
        game::AdsManager* ads = game.manager();
        ASSERT_TRUE(ads->IsOpenAppFullAdAvailable());
        // Moving loadTime back replaces an hour of waiting. The ad was available just before, so
        // its age alone decides: 59 minutes keeps it usable, 61 expires it.
        ads->loadTime = std::chrono::system_clock::now() - c.age;
        EXPECT_EQ(ads->IsOpenAppFullAdAvailable(), c.shown);
        ads->ShowOpenAppFullAdIfAvailable();  // the loading scene's call
        game.run(0.1);
        EXPECT_EQ(ads->isOpenAppFullShowingAd, c.shown) << c.age.count();
        EXPECT_EQ(game.count("full show appopen test-full-app-open"), c.shown ? 1 : 0);
        // An expired ad is not reloaded by the call that found it expired.
        EXPECT_EQ(game.count("full load appopen test-full-app-open"), 1) << c.age.count();
    }
}

TEST(AdsManagerAppOpen, ResumingShowsTheHeldAdAndPausingDoesNot) {
    AdGame game("fill", menuOnly());
    game.load("Menu");
    game.run(1.2);
    game.engine().appPaused(true);
    game.run(0.1);
    EXPECT_FALSE(game.server().isShowing());
    game.engine().appPaused(false);
    game.run(0.1);
    EXPECT_TRUE(game.manager()->isOpenAppFullShowingAd);
    game.run(2.0);
    EXPECT_FALSE(game.manager()->isOpenAppFullShowingAd);
    EXPECT_EQ(game.logged("Closed app open ad"), 1);
    // The first load belongs to start-up and the second follows the close.
    EXPECT_EQ(game.count("full load appopen test-full-app-open"), 2);  // reloaded at once
}

TEST(AdsManagerHandlers, AFailedFullInterstitialLoadPassesAPendingShowToTheRotation) {
    for (bool required : {true, false}) {
        AdGame game("fill", menuOnly());
        game.load("Menu");
        game.run(1.2);  // the placement interstitial has loaded
        game::AdsManager* ads = game.manager();
        // The flags are set by hand to a state the handler must clear, and the counter starts at 2
        // so that a single step is visible.
        ads->currentAdCounter = 2;
        ads->isFullInterstitialAdsLoaded = true;
        ads->isFullInterstitialAdsRequired = required;
        ads->HandleOnAdFailedToLoadFullInterstitials({3, "No fill."});
        game.run(0.1);
        EXPECT_FALSE(ads->isFullInterstitialAdsLoaded);
        EXPECT_FALSE(ads->isFullInterstitialAdsRequired);
        // Only a pending show moves the rotation on, from 2 to 3, and that step shows the
        // placement interstitial; without one the counter stays at 2.
        EXPECT_EQ(ads->currentAdCounter, required ? 3 : 2);
        EXPECT_EQ(game.count("placement show interstitial Android_Interstitial"), required ? 1 : 0);
    }
}

TEST(AdsManagerHandlers, PlacementLoadFailuresRetryTwiceAndStayCountedAcrossASuccess) {
    struct Case {
        const char* placement;
        // A pointer to member lets one loop body check three separate counters through
        // ads->*c.counter.
        int game::AdsManager::*counter;
        const char* format;
    };
    const Case cases[] = {
        {"Android_Interstitial", &game::AdsManager::placementIntersitialsAdsCounter,
         "interstitial"},
        {"Android_Rewarded", &game::AdsManager::placementRewardedAdsCounter, "rewarded"},
        {"Android_Banner", &game::AdsManager::placementBannerAdsCounter, "banner"},
    };
    for (const Case& c : cases) {
        AdGame game("fill", menuOnly({{"isDaySkipped", false}}));  // nothing else loads
        game.load("Menu");
        game::AdsManager* ads = game.manager();
        const std::string load = std::string("placement load ") + c.format + " " + c.placement;
        // The first failure takes the counter to 1 and loads again, the second takes it to 2 and
        // loads again. The third, further down, sets it back to 0 without a load.
        ads->OnPlacementAdsFailedToLoad(c.placement, yk::PlacementLoadError::NoFill, "");
        ads->OnPlacementAdsFailedToLoad(c.placement, yk::PlacementLoadError::NoFill, "");
        EXPECT_EQ(ads->*c.counter, 2) << c.placement;
        EXPECT_EQ(game.count(load), 2) << c.placement;
        ads->OnPlacementAdsAdLoaded(c.placement);  // a success does not reset the counter
        EXPECT_EQ(ads->*c.counter, 2) << c.placement;
        const int before = game.count(load);
        ads->OnPlacementAdsFailedToLoad(c.placement, yk::PlacementLoadError::NoFill, "");
        EXPECT_EQ(ads->*c.counter, 0) << c.placement;
        EXPECT_EQ(game.count(load), before) << c.placement;  // gave up at once
    }
}

TEST(AdsManagerHandlers, EventsForAnUnknownPlacementChangeNothing) {
    AdGame game("fill", menuOnly({{"isDaySkipped", false}}));
    game.load("Menu");
    game::AdsManager* ads = game.manager();
    ads->OnPlacementAdsAdLoaded("Elsewhere");
    ads->OnPlacementAdsFailedToLoad("Elsewhere", yk::PlacementLoadError::NoFill, "");
    ads->OnPlacementAdsShowStart("Elsewhere");
    ads->OnPlacementAdsShowComplete("Elsewhere", yk::PlacementShowCompletion::Completed);
    EXPECT_FALSE(ads->isPlacementAdsIntersitialsLoaded);
    EXPECT_FALSE(ads->isPlacementAdsRewardedLoaded);
    EXPECT_EQ(ads->placementIntersitialsAdsCounter + ads->placementRewardedAdsCounter +
                  ads->placementBannerAdsCounter,
              0);
    // With the gate shut not even an initialisation is recorded, so the empty list rules out loads
    // and shows caused by these four calls.
    EXPECT_TRUE(game.adEvents().empty());
}

TEST(AdsManagerRewards, OnlyALiveRequesterThatTakesRewardsIsGrantedOncePerShowing) {
    json scene = menuScene();
    scene["objects"].push_back(
        {{"name", "Other"}, {"components", {{{"type", "AdsManagerX"}}}}});  // takes no rewards
    AdGame game("fill", {{"Menu", scene}});
    game.load("Menu");
    game::AdsManager* ads = game.manager();
    adtest::MenuStandIn* menu = game.menu();

    ads->WatchedAdReward(1);  // nobody asked yet
    // This component can be stored as the requester but is no reward receiver, so the grant must
    // pass it by.
    ads->myRefClass = game.engine().find("Other")->getComponent<game::AdsManagerX>();
    ads->WatchedAdReward(1);
    EXPECT_EQ(menu->unlocks, 0);

    ads->myRefClass = menu;
    // The earned and closed callbacks both belong to one showing, and together they add one
    // unlock.
    ads->HandleUserEarnedRewardFullAds({10, "coins"});
    ads->HandleRewardedAdClosedFullAds();
    EXPECT_EQ(menu->unlocks, 1);
    // The start makes a new grant possible; the click and the skipped completion then share it,
    // taking unlocks from 1 to 2.
    ads->OnPlacementAdsShowStart("Android_Rewarded");  // the next showing may grant again
    ads->OnPlacementAdsShowClick("Android_Rewarded");
    ads->OnPlacementAdsShowComplete("Android_Rewarded", yk::PlacementShowCompletion::Skipped);
    EXPECT_EQ(menu->unlocks, 2);
    // Opening makes a grant possible once more, so the absence of a third unlock is due to the
    // missing menu and not to a grant already spent.
    ads->HandleRewardedAdOpeningFullAds();
    game.engine().destroy(menu->sceneObject());
    game.run(0.05);
    ads->HandleRewardedAdClosedFullAds();  // the menu is gone: nothing to grant, no crash
    // The menu pointer dangles once its object is destroyed, so grants are counted from the line
    // RewardEarned logs and not from unlocks.
    EXPECT_EQ(game.logged("menu: level unlocked by a video"), 2);
}
