/*
 * Carries one app-open ad from show request to dismissal. show() either posts a refusal or takes
 * the server's single showing and registers a handler for the player's actions. Events are posted
 * to the server's report queue instead of being raised inside show(), and they hold the ad weakly,
 * so a released ad is skipped. The ad must be owned by a std::shared_ptr, because show() calls
 * shared_from_this().
 */
#pragma once

#include <memory>
#include <string>

#include "AppOpenAd.h"
#include "TestFullAdLoad.h"

namespace yk {

// The full-format test network's app-open ad (made loaded), answered by the test server.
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
        // The showing check comes first so that a refusal for a busy screen does not use up a
        // scripted outcome.
        if (server_.isShowing())
            refusal = {2, "Another ad is showing."};
        else if ((outcome = server_.nextShow("full.appopen")).outcome == "fail")
            refusal = {3, "The ad could not be presented."};
        if (!refusal.message.empty()) {
            server_.record(testfull::kFull, "show-failed", "appopen", adUnitId_);
            server_.reports().post([weak, refusal] {
                if (auto self = weak.lock())
                    self->onAdFailedToPresentFullScreenContent.raise(refusal);
            });
            return;
        }
        // Set only after the refusals, so an ad that failed to show can be tried again.
        used_ = true;
        AdPanel panel{AdPanelKind::AppOpen, testfull::kFull, adUnitId_, 0, outcome.outcome};
        // The handler captures the server and unit id without `this`, so it can still record the
        // close and free the screen after the ad is gone.
        server_.beginShowing(
            panel, [&server = server_, unit = adUnitId_, weak](AdPanelAction action) {
                // A click is only recorded and leaves the showing open; any other action ends it.
                if (action == AdPanelAction::Click)
                    return server.record(testfull::kFull, "click", "appopen", unit);
                server.record(testfull::kFull, "close", "appopen", unit);
                server.endShowing();
                server.reports().post([weak] {
                    if (auto self = weak.lock()) self->onAdDidDismissFullScreenContent.raise();
                });
            });
        server_.record(testfull::kFull, "show", "appopen", adUnitId_);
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

}  // namespace yk
