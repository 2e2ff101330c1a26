/*
 * Takes one rewarded video from load to close and decides whether the reward is earned. show()
 * either posts a refusal as an event or spends the fill and opens a panel with a countdown. The
 * panel's callback then records how it ended, frees the server and posts the reward and close
 * events. Events reach the ad through a weak pointer, so they are skipped once it is gone.
 */
#pragma once

#include <memory>
#include <string>

#include "RewardedAd.h"
#include "TestFullAdLoad.h"

namespace yk {

// The full-format test network's rewarded video, answered by the test server.
class TestRewardedAd : public RewardedAd, public std::enable_shared_from_this<TestRewardedAd> {
public:
    TestRewardedAd(TestAdServer& server, std::string adUnitId)
        : server_(server), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }
    void load(const AdRequest&) override {
        testfull::loadAd(server_, shared_from_this(), "rewarded");
    }
    bool isLoaded() const override { return loaded; }
    void show() override {
        std::weak_ptr<TestRewardedAd> weak = shared_from_this();
        AdError refusal;
        ScriptedOutcome outcome;
        // The script is asked only after the ad's own checks pass, so a show refused by them does
        // not take a scripted outcome.
        if (!loaded)
            refusal = {1, "The ad is not ready to be shown."};
        else if (server_.isShowing())
            refusal = {2, "Another ad is showing."};
        else if ((outcome = server_.nextShow("full.rewarded")).outcome == "fail")
            refusal = {3, "The video player failed."};
        // The message tells a refusal from a default AdError, so each refusal needs a text.
        // `loaded` is left as it was, which lets a fill survive a scripted failure.
        if (!refusal.message.empty()) {
            server_.record(testfull::kFull, "show-failed", "rewarded", adUnitId_);
            server_.reports().post([weak, refusal] {
                if (auto self = weak.lock()) self->onAdFailedToShow.raise(refusal);
            });
            return;
        }
        // The fill is spent once the show is accepted, whether or not the reward is earned later.
        loaded = false;
        AdPanel panel{AdPanelKind::Rewarded, testfull::kFull, adUnitId_,
                      server_.settings().rewardSeconds, outcome.outcome};
        server_.beginShowing(
            panel, [&server = server_, unit = adUnitId_, weak](AdPanelAction action) {
                if (action == AdPanelAction::Click)
                    return server.record(testfull::kFull, "click", "rewarded", unit);
                // Closing during the countdown arrives as Close and records "skip"; closing after
                // it arrives as Finish and records "reward". A "close" record follows in both
                // cases.
                const bool earned = action == AdPanelAction::Finish;
                server.record(testfull::kFull, earned ? "reward" : "skip", "rewarded", unit);
                server.record(testfull::kFull, "close", "rewarded", unit);
                server.endShowing();
                server.reports().post([weak, earned] {
                    auto self = weak.lock();
                    if (!self) return;
                    // The reward is raised before the close, so an onAdClosed handler runs after
                    // the reward has been given.
                    if (earned) self->onUserEarnedReward.raise(Reward{10, "coins"});
                    if ((self = weak.lock())) self->onAdClosed.raise();
                });
            });
        server_.record(testfull::kFull, "show", "rewarded", adUnitId_);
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
