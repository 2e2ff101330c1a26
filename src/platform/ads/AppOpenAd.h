#pragma once

#include <string>

#include "AdEvent.h"
#include "FullAdTypes.h"

namespace yk {

// A loaded app-open ad of the full-format network (it only exists once loaded).
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;

    AdEvent<> onAdDidDismissFullScreenContent;
    AdEvent<const AdError&> onAdFailedToPresentFullScreenContent;
    AdEvent<> onAdDidPresentFullScreenContent;
    AdEvent<> onAdDidRecordImpression;
    AdEvent<const AdValue&> onPaidEvent;

    virtual const std::string& adUnitId() const = 0;
    virtual void show() = 0;
};

}  // namespace yk
