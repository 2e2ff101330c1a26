#pragma once

#include <set>
#include <string>

#include "PlacementAdNetwork.h"

namespace yk {

class TestAdServer;

// The placement network served by the built-in test server. Each placement id has a format
// in the settings ("placements"); an id without one cannot load.
class TestPlacementAdNetwork : public PlacementAdNetwork {
public:
    explicit TestPlacementAdNetwork(TestAdServer& server) : server_(server) {}

    const char* name() const override { return "TestPlacement"; }
    void initialize(const std::string& gameId, bool testMode, bool perPlacementLoading,
                    std::weak_ptr<PlacementInitializationListener> listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& placementId,
              std::weak_ptr<PlacementLoadListener> listener) override;
    void show(const std::string& placementId,
              std::weak_ptr<PlacementShowListener> listener) override;

    bool isLoaded(const std::string& placementId) const { return loaded_.count(placementId) != 0; }

private:
    std::string formatOf(const std::string& placementId) const;

    TestAdServer& server_;
    bool initialized_ = false;
    bool initializationFailed_ = false;
    std::set<std::string> loaded_;
};

}  // namespace yk
