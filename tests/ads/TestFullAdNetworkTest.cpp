/*
 * Exercises the full-ad side of the test network: initialisation, banners, interstitials, rewarded
 * ads and app-open ads. Each test scripts outcomes through the settings, starts a load or showing,
 * and runs frames until the delayed reports arrive through the ad's events. Loads take 0.5 s
 * unless scripted otherwise, so run(0.6) is the usual wait for an answer and run(0.1) the wait for
 * reports of a showing or click. The test must hold on to an ad while it waits, because a dropped
 * one reports nothing.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AdsFixture.h"

using adstest::AdsWorld;
using yk::AdPanelAction;

namespace {
// Default placements plus one load script. The key is network and format, such as
// "full.interstitial"; a script already under that key is replaced.
yk::TestAdSettings withLoads(const char* key, std::vector<yk::ScriptedOutcome> outcomes) {
    yk::TestAdSettings s = adstest::placementSettings();
    s.loads[key] = {outcomes.begin(), outcomes.end()};
    return s;
}
}  // namespace

TEST(TestFullAdNetwork, InitialisationReportsOnTheMainThreadAfterTheLatency) {
    AdsWorld w;
    bool done = false;
    std::thread::id on;
    w.ads().full().initialize([&] {
        done = true;
        on = std::this_thread::get_id();
    });
    // 24 frames, or 0.4 s, stay below the latency of 0.5 s; the 12 frames after them pass it.
    w.run(0.4);
    EXPECT_FALSE(done);
    w.run(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(on, std::this_thread::get_id());
    // Initialisation concerns no format or placement, so both are empty and two spaces remain at
    // the end.
    EXPECT_EQ(w.adEvents(), (std::vector<std::string>{"full initialize  ", "full initialized  "}));
}

TEST(TestFullAdNetwork, AnUnreachableNetworkNeverInitialisesAndFailsEveryLoad) {
    yk::TestAdSettings s = adstest::placementSettings();
    s.policy = yk::AdFillPolicy::Off;
    AdsWorld w(s);
    bool done = false;
    w.ads().full().initialize([&] { done = true; });
    auto banner = w.ads().full().createBanner("B", yk::AdSize::banner(), yk::AdPosition::Top);
    std::string failure;
    banner->onAdFailedToLoad.subscribe([&](const yk::AdError& e) { failure = e.message; });
    banner->load({});
    // Ten times the default latency, so a report that was merely late would have arrived.
    w.run(5);
    EXPECT_FALSE(done);
    // An unreachable network gives a different message from one without an ad, which says "No
    // fill."
    EXPECT_EQ(failure, "Internal error.");
}

TEST(TestFullAdNetwork, ScriptedLoadsAnswerInOrderWithTheirLatencyThenThePolicyServes) {
    // The first entry has no latency of its own and uses the settings' 0.5 s; the second sets 2 s.
    AdsWorld w(withLoads("full.interstitial", {{"nofill"}, {"fill", 2.0}}));
    std::vector<std::string> seen;
    auto load = [&] {
        auto ad = w.ads().full().createInterstitial("I");
        ad->onAdLoaded.subscribe([&] { seen.push_back("loaded"); });
        ad->onAdFailedToLoad.subscribe(
            [&](const yk::AdError& e) { seen.push_back("failed " + e.message); });
        ad->load({});
        // Returned so that the caller keeps the ad alive until its answer arrives.
        return ad;
    };
    auto first = load();
    w.run(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed No fill."}));
    auto second = load();
    // The second load is now 1.0 s old and silent. After the next 1.1 s it is 2.1 s old and has
    // answered.
    w.run(1.0);
    EXPECT_EQ(seen.size(), 1u);  // 2 s latency
    w.run(1.1);
    auto third = load();  // script used up: the fill policy
    w.run(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed No fill.", "loaded", "loaded"}));
    EXPECT_TRUE(second->isLoaded());
}

TEST(TestFullAdNetwork, AnAdDroppedBeforeItsLoadAnswersHearsNothing) {
    AdsWorld w;
    int heard = 0;
    {
        // Leaving this block gives up the test's reference while the load is still under way.
        auto ad = w.ads().full().createRewarded("R");
        ad->onAdLoaded.subscribe([&] { ++heard; });
        ad->load({});
    }
    w.run(1);
    EXPECT_EQ(heard, 0);
    // The request stays on record, but no loaded event follows for an ad that is gone.
    EXPECT_EQ(w.countAdEvents("full load rewarded R"), 1);
    EXPECT_EQ(w.countAdEvents("full loaded rewarded R"), 0);
}

TEST(TestFullAdNetwork, InterstitialShowsOnceAndClosesAfterTheFixedTime) {
    AdsWorld w;
    auto ad = w.ads().full().createInterstitial("I");
    std::vector<std::string> seen;
    ad->onAdOpening.subscribe([&] { seen.push_back("opening"); });
    ad->onAdClosed.subscribe([&] { seen.push_back("closed"); });
    ad->show();  // not loaded: refused, no event of its own
    ad->load({});
    w.run(0.6);
    ad->show();
    ad->show();  // the showing is under way
    w.run(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening"}));
    ASSERT_NE(w.server().currentPanel(), nullptr);
    EXPECT_EQ(w.server().currentPanel()->kind, yk::AdPanelKind::Interstitial);
    // Together with the 0.1 s above this is 2.1 s after the show, by which time the ad has closed
    // itself.
    w.run(2.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_FALSE(w.server().isShowing());
    // The two refusals are the show before the load and the repeated show during the showing;
    // neither starts a second showing.
    EXPECT_EQ(w.countAdEvents("full show-failed interstitial I"), 2);
    EXPECT_EQ(w.countAdEvents("full show interstitial I"), 1);
}

TEST(TestFullAdNetwork, RewardedFinishEarnsThenClosesAndASkipOnlyCloses) {
    struct Case {
        AdPanelAction action;
        std::vector<std::string> events;
    };
    // Finishing pays the reward before the closing report; closing early leaves the reward out.
    const Case cases[] = {
        {AdPanelAction::Finish, {"opening", "earned 10 coins", "closed"}},
        {AdPanelAction::Close, {"opening", "closed"}},
    };
    for (const Case& c : cases) {
        yk::TestAdSettings s = adstest::placementSettings();
        s.shows["full.rewarded"] = {{"stay"}};
        AdsWorld w(s);
        auto ad = w.ads().full().createRewarded("R");
        std::vector<std::string> seen;
        ad->onAdOpening.subscribe([&] { seen.push_back("opening"); });
        ad->onUserEarnedReward.subscribe([&](const yk::Reward& r) {
            seen.push_back("earned " + yk::amountText(r.amount) + " " + r.type);
        });
        ad->onAdClosed.subscribe([&] { seen.push_back("closed"); });
        ad->load({});
        w.run(0.6);
        ad->show();
        w.run(10);  // "stay": only the player ends it
        EXPECT_TRUE(w.server().isShowing());
        // Stands in for the player's press on the panel and returns whether there was a showing to
        // act on.
        EXPECT_TRUE(w.server().act(c.action));
        w.run(0.1);
        EXPECT_EQ(seen, c.events);
        // One load serves one showing, whichever way it ended.
        EXPECT_FALSE(ad->isLoaded());
    }
}

TEST(TestFullAdNetwork, RewardedShowFailuresReportWithAMessage) {
    yk::TestAdSettings s = adstest::placementSettings();
    s.shows["full.rewarded"] = {{"fail"}};
    AdsWorld w(s);
    auto ad = w.ads().full().createRewarded("R");
    std::vector<std::string> failures;
    ad->onAdFailedToShow.subscribe([&](const yk::AdError& e) { failures.push_back(e.message); });
    // Not loaded yet, so this is refused as not ready. The refusal does not use up the scripted
    // "fail", which is left for the loaded ad below.
    ad->show();
    w.run(0.1);
    ad->load({});
    w.run(0.6);
    ad->show();
    w.run(0.1);
    EXPECT_EQ(failures, (std::vector<std::string>{"The ad is not ready to be shown.",
                                                  "The video player failed."}));
}

TEST(TestFullAdNetwork, AppOpenAdLoadsThroughItsCallbackAndReportsItsShowing) {
    AdsWorld w;
    std::shared_ptr<yk::AppOpenAd> ad;
    w.ads().full().loadAppOpen("A", yk::ScreenOrientation::LandscapeLeft, {},
                               [&](std::shared_ptr<yk::AppOpenAd> a, const yk::AdError* e) {
                                   // On success the error pointer is null and the ad is set; a
                                   // failed load is the reverse.
                                   EXPECT_EQ(e, nullptr);
                                   ad = std::move(a);
                               });
    w.run(0.6);
    ASSERT_TRUE(ad);
    // The ad first exists when the callback hands it over, so its events are subscribed after the
    // load, unlike with the other formats.
    std::vector<std::string> seen;
    ad->onAdDidPresentFullScreenContent.subscribe([&] { seen.push_back("presented"); });
    ad->onAdDidRecordImpression.subscribe([&] { seen.push_back("impression"); });
    ad->onPaidEvent.subscribe([&](const yk::AdValue& v) {
        seen.push_back("paid " + v.currencyCode + " " + std::to_string(v.value));
    });
    ad->onAdDidDismissFullScreenContent.subscribe([&] { seen.push_back("dismissed"); });
    ad->show();
    w.run(0.1);
    ad->show();  // shown once only
    w.run(2.0);
    // The second show adds no reports: each event appears once, in this order.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"presented", "impression", "paid USD 1500", "dismissed"}));
    EXPECT_EQ(w.countAdEvents("full show appopen A"), 1);
}

TEST(TestFullAdNetwork, AppOpenLoadAndPresentationFailures) {
    // One scripted load failure, so the first load finds no ad and the second falls back to the
    // fill policy. The show script then makes that loaded ad fail to present.
    yk::TestAdSettings s = withLoads("full.appopen", {{"nofill"}});
    s.shows["full.appopen"] = {{"fail"}};
    AdsWorld w(s);
    std::string loadError;
    std::shared_ptr<yk::AppOpenAd> ad;
    auto load = [&] {
        w.ads().full().loadAppOpen("A", yk::ScreenOrientation::LandscapeLeft, {},
                                   [&](std::shared_ptr<yk::AppOpenAd> a, const yk::AdError* e) {
                                       if (e) loadError = e->message;
                                       ad = std::move(a);
                                   });
    };
    load();
    w.run(0.6);
    EXPECT_EQ(loadError, "No fill.");
    // The callback ran with an error and handed over an empty pointer.
    EXPECT_FALSE(ad);
    load();
    w.run(0.6);
    ASSERT_TRUE(ad);
    std::string presentError;
    ad->onAdFailedToPresentFullScreenContent.subscribe(
        [&](const yk::AdError& e) { presentError = e.message; });
    ad->show();
    w.run(0.1);
    EXPECT_EQ(presentError, "The ad could not be presented.");
    // A failed presentation must not leave a panel behind.
    EXPECT_FALSE(w.server().isShowing());
}

TEST(TestFullAdNetwork, ALoadedBannerTakesTheStripAndAClickOpensIt) {
    AdsWorld w;
    auto first = w.ads().full().createBanner("B1", yk::AdSize::banner(), yk::AdPosition::Top);
    auto second = w.ads().full().createBanner("B2", yk::AdSize::banner(), yk::AdPosition::Top);
    int opened = 0;
    second->onAdOpening.subscribe([&] { ++opened; });
    first->show();  // not loaded yet: nothing
    EXPECT_EQ(w.server().currentBanner(), nullptr);
    first->load({});
    second->load({});
    w.run(0.6);
    first->show();
    // Takes the strip from B1 without B1 being hidden first; there is one current banner at a
    // time.
    second->show();
    ASSERT_NE(w.server().currentBanner(), nullptr);
    EXPECT_EQ(w.server().currentBanner()->label, "B2");
    // The click goes to the banner in the strip. It is B2's event that is counted, and its report
    // needs the frames below to arrive.
    EXPECT_TRUE(w.server().clickBanner());
    w.run(0.1);
    EXPECT_EQ(opened, 1);
}
