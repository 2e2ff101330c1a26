#pragma once

#include <string>

#include "AdEvent.h"
#include "FullAdTypes.h"

namespace yk {

// A full-screen interstitial of the full-format network; shown at most once.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;

    virtual const std::string& adUnitId() const = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

}  // namespace yk
