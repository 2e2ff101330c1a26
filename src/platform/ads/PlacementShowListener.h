/*
 * Receives the progress of showing a placement's ad: failure, start, click and completion. Each
 * report names its placement, and completion also carries a state that tells a skipped show from a
 * completed one.
 */
#pragma once

#include <string>

#include "PlacementAdTypes.h"

namespace yk {

class PlacementShowListener {
public:
    virtual ~PlacementShowListener() = default;
    virtual void OnPlacementAdsShowFailure(const std::string& placementId, PlacementShowError error,
                                           const std::string& message) = 0;
    virtual void OnPlacementAdsShowStart(const std::string& placementId) = 0;
    virtual void OnPlacementAdsShowClick(const std::string& placementId) = 0;
    virtual void OnPlacementAdsShowComplete(const std::string& placementId,
                                            PlacementShowCompletion state) = 0;
};

}  // namespace yk
