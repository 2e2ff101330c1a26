#include "TestFullAdNetwork.h"

#include "TestAdServer.h"

namespace yk {
namespace {

const char* kFull = "full";

AdError loadError(const std::string& outcome) {
    if (outcome == "nofill") return {3, "No fill."};
    return {0, "Internal error."};
}

// Loads an ad object of `format` and reports the outcome on the object, if it still exists.
template <class Ad>
void loadAd(TestAdServer& server, const std::shared_ptr<Ad>& ad, const char* format) {
    server.record(kFull, "load", format, ad->adUnitId());
    const ScriptedOutcome outcome = server.nextLoad(std::string("full.") + format);
    if (outcome.outcome == "never") return;
    std::weak_ptr<Ad> weak = ad;
    server.reports().post(
        [&server, weak, outcome, format] {
            auto ad = weak.lock();
            if (!ad) return;
            if (outcome.outcome == "fill") {
                ad->loaded = true;
                server.record(kFull, "loaded", format, ad->adUnitId());
                ad->onAdLoaded.raise();
            } else {
                ad->loaded = false;
                server.record(kFull, "load-failed", format, ad->adUnitId());
                ad->onAdFailedToLoad.raise(loadError(outcome.outcome));
            }
        },
        server.dueAfter(outcome));
}

class TestBannerView : public BannerView, public std::enable_shared_from_this<TestBannerView> {
public:
    TestBannerView(TestAdServer& server, std::string adUnitId)
        : server_(server), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }
    void load(const AdRequest&) override { loadAd(server_, shared_from_this(), "banner"); }
    void show() override {
        if (!loaded) return;
        server_.record(kFull, "show", "banner", adUnitId_);
        std::weak_ptr<TestBannerView> weak = shared_from_this();
        server_.showBanner({AdPanelKind::Banner, kFull, adUnitId_}, [&server = server_, weak] {
            auto self = weak.lock();
            if (!self) return;
            server.record(kFull, "click", "banner", self->adUnitId());
            server.reports().post([weak] {
                if (auto self = weak.lock()) self->onAdOpening.raise();
            });
        });
    }
    void hide() override {}

    bool loaded = false;

private:
    TestAdServer& server_;
    std::string adUnitId_;
};

class TestInterstitialAd : public InterstitialAd,
                           public std::enable_shared_from_this<TestInterstitialAd> {
public:
    TestInterstitialAd(TestAdServer& server, std::string adUnitId)
        : server_(server), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }
    void load(const AdRequest&) override { loadAd(server_, shared_from_this(), "interstitial"); }
    bool isLoaded() const override { return loaded; }
    void show() override {
        // The format has no show-failure event: a refused show is only recorded. A show the
        // network refuses by itself leaves the script's next outcome for the next show.
        if (!loaded || server_.isShowing())
            return server_.record(kFull, "show-failed", "interstitial", adUnitId_);
        const ScriptedOutcome outcome = server_.nextShow("full.interstitial");
        if (outcome.outcome == "fail")
            return server_.record(kFull, "show-failed", "interstitial", adUnitId_);
        loaded = false;
        std::weak_ptr<TestInterstitialAd> weak = shared_from_this();
        AdPanel panel{AdPanelKind::Interstitial, kFull, adUnitId_, 0, outcome.outcome};
        server_.beginShowing(panel,
                             [&server = server_, unit = adUnitId_, weak](AdPanelAction action) {
                                 if (action == AdPanelAction::Click)
                                     return server.record(kFull, "click", "interstitial", unit);
                                 server.record(kFull, "close", "interstitial", unit);
                                 server.endShowing();
                                 server.reports().post([weak] {
                                     if (auto self = weak.lock()) self->onAdClosed.raise();
                                 });
                             });
        server_.record(kFull, "show", "interstitial", adUnitId_);
        server_.reports().post([weak] {
            if (auto self = weak.lock()) self->onAdOpening.raise();
        });
    }

    bool loaded = false;

private:
    TestAdServer& server_;
    std::string adUnitId_;
};

class TestRewardedAd : public RewardedAd, public std::enable_shared_from_this<TestRewardedAd> {
public:
    TestRewardedAd(TestAdServer& server, std::string adUnitId)
        : server_(server), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }
    void load(const AdRequest&) override { loadAd(server_, shared_from_this(), "rewarded"); }
    bool isLoaded() const override { return loaded; }
    void show() override {
        std::weak_ptr<TestRewardedAd> weak = shared_from_this();
        AdError refusal;
        ScriptedOutcome outcome;
        if (!loaded)
            refusal = {1, "The ad is not ready to be shown."};
        else if (server_.isShowing())
            refusal = {2, "Another ad is showing."};
        else if ((outcome = server_.nextShow("full.rewarded")).outcome == "fail")
            refusal = {3, "The video player failed."};
        if (!refusal.message.empty()) {
            server_.record(kFull, "show-failed", "rewarded", adUnitId_);
            server_.reports().post([weak, refusal] {
                if (auto self = weak.lock()) self->onAdFailedToShow.raise(refusal);
            });
            return;
        }
        loaded = false;
        AdPanel panel{AdPanelKind::Rewarded, kFull, adUnitId_, server_.settings().rewardSeconds,
                      outcome.outcome};
        server_.beginShowing(panel,
                             [&server = server_, unit = adUnitId_, weak](AdPanelAction action) {
                                 if (action == AdPanelAction::Click)
                                     return server.record(kFull, "click", "rewarded", unit);
                                 const bool earned = action == AdPanelAction::Finish;
                                 server.record(kFull, earned ? "reward" : "skip", "rewarded", unit);
                                 server.record(kFull, "close", "rewarded", unit);
                                 server.endShowing();
                                 server.reports().post([weak, earned] {
                                     auto self = weak.lock();
                                     if (!self) return;
                                     if (earned)
                                         self->onUserEarnedReward.raise(Reward{10, "coins"});
                                     if ((self = weak.lock())) self->onAdClosed.raise();
                                 });
                             });
        server_.record(kFull, "show", "rewarded", adUnitId_);
        server_.reports().post([weak] {
            if (auto self = weak.lock()) self->onAdOpening.raise();
        });
    }

    bool loaded = false;

private:
    TestAdServer& server_;
    std::string adUnitId_;
};

class TestAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<TestAppOpenAd> {
public:
    TestAppOpenAd(TestAdServer& server, std::string adUnitId)
        : server_(server), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }
    void show() override {
        // An app-open ad is shown once; a repeated request for it changes nothing.
        if (used_) return;
        std::weak_ptr<TestAppOpenAd> weak = shared_from_this();
        AdError refusal;
        ScriptedOutcome outcome;
        if (server_.isShowing())
            refusal = {2, "Another ad is showing."};
        else if ((outcome = server_.nextShow("full.appopen")).outcome == "fail")
            refusal = {3, "The ad could not be presented."};
        if (!refusal.message.empty()) {
            server_.record(kFull, "show-failed", "appopen", adUnitId_);
            server_.reports().post([weak, refusal] {
                if (auto self = weak.lock())
                    self->onAdFailedToPresentFullScreenContent.raise(refusal);
            });
            return;
        }
        used_ = true;
        AdPanel panel{AdPanelKind::AppOpen, kFull, adUnitId_, 0, outcome.outcome};
        server_.beginShowing(panel,
                             [&server = server_, unit = adUnitId_, weak](AdPanelAction action) {
                                 if (action == AdPanelAction::Click)
                                     return server.record(kFull, "click", "appopen", unit);
                                 server.record(kFull, "close", "appopen", unit);
                                 server.endShowing();
                                 server.reports().post([weak] {
                                     if (auto self = weak.lock())
                                         self->onAdDidDismissFullScreenContent.raise();
                                 });
                             });
        server_.record(kFull, "show", "appopen", adUnitId_);
        server_.reports().post([weak] {
            auto self = weak.lock();
            if (!self) return;
            self->onAdDidPresentFullScreenContent.raise();
            if ((self = weak.lock())) self->onAdDidRecordImpression.raise();
            if ((self = weak.lock())) self->onPaidEvent.raise(AdValue{1500, "USD"});
        });
    }

private:
    TestAdServer& server_;
    std::string adUnitId_;
    bool used_ = false;
};

}  // namespace

void TestFullAdNetwork::initialize(std::function<void()> onComplete) {
    server_.record(kFull, "initialize", "", "");
    if (!server_.fullInitializes()) return;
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
                if (onLoaded) onLoaded(nullptr, &error);
            }
        },
        server_.dueAfter(outcome));
}

}  // namespace yk
