/*
 * Receives the outcome of starting the placement network, with an error kind and a message when it
 * failed.
 */
#pragma once

#include <string>

#include "PlacementAdTypes.h"

namespace yk {

class PlacementInitializationListener {
public:
    virtual ~PlacementInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(PlacementInitializationError error,
                                        const std::string& message) = 0;
};

}  // namespace yk
