#pragma once

#include <string>

#include "AdEvent.h"
#include "FullAdTypes.h"

namespace yk {

// A rewarded video of the full-format network; shown at most once.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<const AdError&> onAdFailedToShow;
    AdEvent<const Reward&> onUserEarnedReward;
    AdEvent<> onAdClosed;

    virtual const std::string& adUnitId() const = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

}  // namespace yk
