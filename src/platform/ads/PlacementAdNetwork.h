#pragma once

#include <memory>
#include <string>

#include "PlacementInitializationListener.h"
#include "PlacementLoadListener.h"
#include "PlacementShowListener.h"

namespace yk {

// The placement ad network: ads are held by the network and named by placement id. Listeners
// are held weakly (a listener gone before its report is skipped) and are called on the main
// thread. A real SDK adapter implements this in place of the test network.
class PlacementAdNetwork {
public:
    virtual ~PlacementAdNetwork() = default;
    virtual const char* name() const = 0;

    virtual void initialize(const std::string& gameId, bool testMode, bool perPlacementLoading,
                            std::weak_ptr<PlacementInitializationListener> listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& placementId,
                      std::weak_ptr<PlacementLoadListener> listener) = 0;
    virtual void show(const std::string& placementId,
                      std::weak_ptr<PlacementShowListener> listener) = 0;
};

}  // namespace yk
