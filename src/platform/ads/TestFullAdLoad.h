#pragma once

#include <memory>
#include <string>

#include "FullAdTypes.h"
#include "TestAdServer.h"

// What the full-format test ads share: how a load is answered.
namespace yk::testfull {

inline constexpr const char* kFull = "full";

inline AdError loadError(const std::string& outcome) {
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

}  // namespace yk::testfull
