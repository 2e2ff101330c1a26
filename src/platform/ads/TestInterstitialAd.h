/*
 * Takes one interstitial from load to close. A fill sets `loaded`, show() spends it and opens a
 * panel, and the panel's callback records clicks and the close. Events are raised from posted
 * reports through a weak pointer, so they are skipped once the ad is gone, while the records go on
 * with the callback's own copy of the ad unit id.
 */
#pragma once

#include <memory>
#include <string>

#include "InterstitialAd.h"
#include "TestFullAdLoad.h"

namespace yk {

// The full-format test network's interstitial, answered by the test server.
class TestInterstitialAd : public InterstitialAd,
                           public std::enable_shared_from_this<TestInterstitialAd> {
public:
    TestInterstitialAd(TestAdServer& server, std::string adUnitId)
        : server_(server), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }
    void load(const AdRequest&) override {
        testfull::loadAd(server_, shared_from_this(), "interstitial");
    }
    bool isLoaded() const override { return loaded; }
    void show() override {
        // The format has no show-failure event: a refused show is only recorded. A show the
        // network refuses by itself leaves the script's next outcome for the next show.
        if (!loaded || server_.isShowing())
            return server_.record(testfull::kFull, "show-failed", "interstitial", adUnitId_);
        const ScriptedOutcome outcome = server_.nextShow("full.interstitial");
        // A scripted failure leaves `loaded` set, so the same fill can be shown again.
        if (outcome.outcome == "fail")
            return server_.record(testfull::kFull, "show-failed", "interstitial", adUnitId_);
        // One fill pays for one show; the next needs another load.
        loaded = false;
        std::weak_ptr<TestInterstitialAd> weak = shared_from_this();
        AdPanel panel{AdPanelKind::Interstitial, testfull::kFull, adUnitId_, 0, outcome.outcome};
        server_.beginShowing(
            panel, [&server = server_, unit = adUnitId_, weak](AdPanelAction action) {
                // A click does not end the ad: the panel stays open and more actions may follow.
                if (action == AdPanelAction::Click)
                    return server.record(testfull::kFull, "click", "interstitial", unit);
                server.record(testfull::kFull, "close", "interstitial", unit);
                // The showing ends before the close event is posted, so an onAdClosed handler can
                // start the next ad.
                server.endShowing();
                server.reports().post([weak] {
                    if (auto self = weak.lock()) self->onAdClosed.raise();
                });
            });
        server_.record(testfull::kFull, "show", "interstitial", adUnitId_);
        server_.reports().post([weak] {
            if (auto self = weak.lock()) self->onAdOpening.raise();
        });
    }

    bool loaded = false;

private:
    TestAdServer& server_;
    std::string adUnitId_;
};

}  // namespace yk
