#pragma once

#include <string>

#include "AdEvent.h"
#include "FullAdTypes.h"

namespace yk {

// A banner of the full-format network. Shown until another banner takes its place.
class BannerView {
public:
    virtual ~BannerView() = default;

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;
    // The player opened the banner's content.
    AdEvent<> onAdOpening;

    virtual const std::string& adUnitId() const = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

}  // namespace yk
