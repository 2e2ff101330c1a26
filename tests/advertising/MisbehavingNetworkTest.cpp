#include <gtest/gtest.h>

#include <stdexcept>

#include "AdGame.h"

namespace {

// An adapter whose interstitial throws when shown, as an outside SDK might.
class BrokenInterstitial : public yk::InterstitialAd {
public:
    const std::string& adUnitId() const override { return id_; }
    void load(const yk::AdRequest&) override {}
    bool isLoaded() const override { return true; }
    void show() override { throw std::runtime_error("the interstitial broke"); }

private:
    std::string id_ = "broken";
};

// An adapter that answers nothing and hands out no ad objects, except a broken interstitial
// when asked to.
class SilentFull : public yk::FullAdNetwork {
public:
    explicit SilentFull(bool brokenInterstitial) : brokenInterstitial_(brokenInterstitial) {}
    const char* name() const override { return "Silent"; }
    void initialize(std::function<void()>) override {}
    std::shared_ptr<yk::BannerView> createBanner(const std::string&, yk::AdSize,
                                                 yk::AdPosition) override {
        return nullptr;
    }
    std::shared_ptr<yk::InterstitialAd> createInterstitial(const std::string&) override {
        if (!brokenInterstitial_) return nullptr;
        return std::make_shared<BrokenInterstitial>();
    }
    std::shared_ptr<yk::RewardedAd> createRewarded(const std::string&) override { return nullptr; }
    void loadAppOpen(const std::string&, yk::ScreenOrientation, const yk::AdRequest&,
                     AppOpenLoaded onLoaded) override {
        onLoaded(nullptr, nullptr);  // neither an ad nor an error
    }

private:
    bool brokenInterstitial_;
};

// Never answers; keeps the placements it was asked to load and show.
class SilentPlacement : public yk::PlacementAdNetwork {
public:
    explicit SilentPlacement(std::vector<std::string>& calls) : calls_(calls) {}
    const char* name() const override { return "Silent"; }
    void initialize(const std::string&, bool, bool,
                    std::weak_ptr<yk::PlacementInitializationListener>) override {}
    bool isInitialized() const override { return false; }
    void load(const std::string& id, std::weak_ptr<yk::PlacementLoadListener>) override {
        calls_.push_back("load " + id);
    }
    void show(const std::string& id, std::weak_ptr<yk::PlacementShowListener>) override {
        calls_.push_back("show " + id);
    }

private:
    std::vector<std::string>& calls_;
};

// A menu scene over the two silent networks, with the log kept.
class SilentNetworks {
public:
    explicit SilentNetworks(bool brokenInterstitial)
        : dir_(adtest::dataDir({})),
          engine_({.headless = true, .dataDir = dir_, .saveDir = dir_ + "/save"}) {
        game::registerAdvertisingTypes(engine_.types());
        engine_.types().add<adtest::MenuStandIn>("MenuStandIn");
        engine_.addModule(std::make_unique<yk::AdsModule>(
            [brokenInterstitial](yk::AdReportQueue&) {
                return std::make_unique<SilentFull>(brokenInterstitial);
            },
            [this](yk::AdReportQueue&) { return std::make_unique<SilentPlacement>(placement); }));
        listener_ = yk::Log::addListener(
            [this](yk::Log::Level, std::string_view line) { log.emplace_back(line); });
        std::string error;
        EXPECT_TRUE(engine_.scenes().loadFromJson("Menu", adtest::menuScene(), error)) << error;
    }
    ~SilentNetworks() { yk::Log::removeListener(listener_); }
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    std::vector<std::string> log;
    std::vector<std::string> placement;

private:
    std::string dir_;
    yk::Engine engine_;
    int listener_ = 0;
};

}  // namespace

TEST(AdsManagerRotation, AFailureInsideTheRotationIsLoggedAndSwallowed) {
    SilentNetworks networks(true);
    game::AdsManager* ads = game::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->requestToInitializeFullInterstitialAds(ads->FullAdUnitIdInterstitial);
    ads->isFullAdsInitialized = true;
    ads->isFullInterstitialAdsLoaded = true;
    ads->currentAdCounter = 1;

    EXPECT_NO_THROW(ads->showInterstitialAdsInCounter());
    EXPECT_TRUE(networks.logged("the interstitial broke"));
    EXPECT_EQ(ads->currentAdCounter, 2);
    EXPECT_TRUE(ads->isFullInterstitialAdsRequired);  // set before the show that failed
}

// A real adapter may hand out no banner, interstitial or rewarded object (or an app-open load
// with neither ad nor error): each is one log line, the placement network is asked instead
// where it can serve, and the rotation and the rewarded show carry on without the object.
TEST(AdsManagerNoAdObject, EachRequestIsLoggedAndThePlacementNetworkServes) {
    SilentNetworks networks(false);
    game::AdsManager* ads = game::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->isFullAdsInitialized = true;
    ads->requestFullBannerAds(ads->FullAdUnitIdBanner);
    ads->requestToInitializeFullInterstitialAds(ads->FullAdUnitIdInterstitial);
    ads->requestToLoadRewardedFullAds(ads->FullAdUnitIdRewarded);
    ads->LoadOpenAppFull();
    const std::pair<const char*, std::string> requests[] = {
        {"banner", ads->FullAdUnitIdBanner},
        {"interstitial", ads->FullAdUnitIdInterstitial},
        {"rewarded", ads->FullAdUnitIdRewarded}};
    for (const auto& [format, unit] : requests)
        EXPECT_TRUE(networks.logged(std::string("ads: Silent gave no ") + format + " ad for \"" +
                                    unit + "\"; the placement network serves instead"))
            << format;
    EXPECT_TRUE(networks.logged("Failed to load the ad. (reason: )"));
    EXPECT_EQ(ads->bannerView, nullptr);
    EXPECT_FALSE(ads->IsOpenAppFullAdAvailable());

    ads->currentAdCounter = 1;  // the full-format turn, with no interstitial to show
    ads->showInterstitialAdsInCounter();
    EXPECT_EQ(ads->currentAdCounter, 3);
    EXPECT_FALSE(ads->isFullInterstitialAdsRequired);
    ads->ShowRewardedAdToObject(nullptr);
    ads->ShowOpenAppFullAdIfAvailable();
    EXPECT_EQ(networks.placement,
              (std::vector<std::string>{"load Android_Banner", "load Android_Rewarded",
                                        "load Android_Interstitial", "show Android_Rewarded"}));
}
