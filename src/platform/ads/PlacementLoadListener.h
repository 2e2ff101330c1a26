/*
 * Receives the outcome of loading a placement's ad; both reports carry the placement id, so one
 * listener can serve several placements.
 */
#pragma once

#include <string>

#include "PlacementAdTypes.h"

namespace yk {

class PlacementLoadListener {
public:
    virtual ~PlacementLoadListener() = default;
    virtual void OnPlacementAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnPlacementAdsFailedToLoad(const std::string& placementId,
                                            PlacementLoadError error,
                                            const std::string& message) = 0;
};

}  // namespace yk
