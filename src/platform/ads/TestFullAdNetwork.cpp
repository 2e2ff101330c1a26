/*
 * Answers full-format requests from the test server. Banners, interstitials and rewarded ads are
 * handed out unloaded and load themselves later, while an app-open ad is created only when its
 * load report runs with a fill. Results of initialisation and app-open loads go through the
 * server's reports with a due time.
 */
#include "TestFullAdNetwork.h"

#include "TestAppOpenAd.h"
#include "TestBannerView.h"
#include "TestInterstitialAd.h"
#include "TestRewardedAd.h"

namespace yk {

using testfull::kFull;
using testfull::loadError;

void TestFullAdNetwork::initialize(std::function<void()> onComplete) {
    server_.record(kFull, "initialize", "", "");
    // The request is recorded either way, but on this path onComplete is never called.
    if (!server_.fullInitializes()) return;
    // Capturing the server instead of `this` lets the report run even if this network object is
    // gone.
    TestAdServer& server = server_;
    server_.reports().post(
        [&server, onComplete = std::move(onComplete)] {
            server.record(kFull, "initialized", "", "");
            if (onComplete) onComplete();
        },
        server_.dueAfter({}));
}

std::shared_ptr<BannerView> TestFullAdNetwork::createBanner(const std::string& adUnitId, AdSize,
                                                            AdPosition) {
    // The ad must be owned by a shared_ptr, because its load() and show() call shared_from_this().
    // Size and position are not used.
    return std::make_shared<TestBannerView>(server_, adUnitId);
}

std::shared_ptr<InterstitialAd> TestFullAdNetwork::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<TestInterstitialAd>(server_, adUnitId);
}

std::shared_ptr<RewardedAd> TestFullAdNetwork::createRewarded(const std::string& adUnitId) {
    return std::make_shared<TestRewardedAd>(server_, adUnitId);
}

void TestFullAdNetwork::loadAppOpen(const std::string& adUnitId, ScreenOrientation,
                                    const AdRequest&, AppOpenLoaded onLoaded) {
    server_.record(kFull, "load", "appopen", adUnitId);
    const ScriptedOutcome outcome = server_.nextLoad("full.appopen");
    if (outcome.outcome == "never") return;
    TestAdServer& server = server_;
    server_.reports().post(
        [&server, adUnitId, outcome, onLoaded = std::move(onLoaded)] {
            if (outcome.outcome == "fill") {
                server.record(kFull, "loaded", "appopen", adUnitId);
                if (onLoaded) onLoaded(std::make_shared<TestAppOpenAd>(server, adUnitId), nullptr);
            } else {
                server.record(kFull, "load-failed", "appopen", adUnitId);
                const AdError error = loadError(outcome.outcome);
                // The error is a local of this report, so the pointer holds only for the length of
                // the call.
                if (onLoaded) onLoaded(nullptr, &error);
            }
        },
        server_.dueAfter(outcome));
}

}  // namespace yk
