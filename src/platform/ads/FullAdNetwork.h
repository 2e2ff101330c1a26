#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AppOpenAd.h"
#include "BannerView.h"
#include "FullAdTypes.h"
#include "InterstitialAd.h"
#include "RewardedAd.h"

namespace yk {

// The full-format ad network: banner, interstitial, rewarded and app-open formats, each ad
// an object with its own events. Every callback and event arrives on the main thread.
// A real SDK adapter implements this in place of the test network.
class FullAdNetwork {
public:
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

    virtual ~FullAdNetwork() = default;
    virtual const char* name() const = 0;

    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;
    // `onLoaded` receives the ad, or null and the error.
    virtual void loadAppOpen(const std::string& adUnitId, ScreenOrientation orientation,
                             const AdRequest& request, AppOpenLoaded onLoaded) = 0;
};

}  // namespace yk
