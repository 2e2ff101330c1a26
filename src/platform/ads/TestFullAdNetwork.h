/*
 * Declares the network that turns full-format requests into ads and reports backed by one test
 * server. The network and the ads it creates refer to that server without owning it, so the server
 * has to outlive them all.
 */
#pragma once

#include "FullAdNetwork.h"

namespace yk {

// The header only holds a reference, so a forward declaration is enough here.
class TestAdServer;

// The full-format network served by the built-in test server.
class TestFullAdNetwork : public FullAdNetwork {
public:
    explicit TestFullAdNetwork(TestAdServer& server) : server_(server) {}

    const char* name() const override { return "TestMobileAds"; }
    void initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;
    void loadAppOpen(const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, AppOpenLoaded onLoaded) override;

private:
    TestAdServer& server_;
};

}  // namespace yk
