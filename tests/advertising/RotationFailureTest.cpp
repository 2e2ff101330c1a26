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

// Gives out an object for interstitials alone. The callbacks of initialize and loadAppOpen are
// dropped, so no completion ever arrives from this network.
class SilentFull : public yk::FullAdNetwork {
public:
    const char* name() const override { return "Silent"; }
    void initialize(std::function<void()>) override {}
    std::shared_ptr<yk::BannerView> createBanner(const std::string&, yk::AdSize,
                                                 yk::AdPosition) override {
        return nullptr;
    }
    std::shared_ptr<yk::InterstitialAd> createInterstitial(const std::string&) override {
        return std::make_shared<BrokenInterstitial>();
    }
    std::shared_ptr<yk::RewardedAd> createRewarded(const std::string&) override { return nullptr; }
    void loadAppOpen(const std::string&, yk::ScreenOrientation, const yk::AdRequest&,
                     AppOpenLoaded) override {}
};

class SilentPlacement : public yk::PlacementAdNetwork {
public:
    const char* name() const override { return "Silent"; }
    void initialize(const std::string&, bool, bool,
                    std::weak_ptr<yk::PlacementInitializationListener>) override {}
    bool isInitialized() const override { return false; }
    void load(const std::string&, std::weak_ptr<yk::PlacementLoadListener>) override {}
    void show(const std::string&, std::weak_ptr<yk::PlacementShowListener>) override {}
};

}  // namespace

TEST(AdsManagerRotation, AFailureInsideTheRotationIsLoggedAndSwallowed) {
    const std::string dir = adtest::dataDir({});
    yk::Engine engine({.headless = true, .dataDir = dir, .saveDir = dir + "/save"});
    game::registerAdvertisingTypes(engine.types());
    engine.types().add<adtest::MenuStandIn>("MenuStandIn");
    engine.addModule(std::make_unique<yk::AdsModule>(
        [](yk::AdReportQueue&) { return std::make_unique<SilentFull>(); },
        [](yk::AdReportQueue&) { return std::make_unique<SilentPlacement>(); }));
    std::vector<std::string> log;
    // Listening starts before the scene loads, so lines logged during loading are gathered as
    // well.
    const int listener = yk::Log::addListener(
        [&log](yk::Log::Level, std::string_view line) { log.emplace_back(line); });
    std::string error;
    ASSERT_TRUE(engine.scenes().loadFromJson("Menu", adtest::menuScene(), error)) << error;
    game::AdsManager* ads = game::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->requestToInitializeFullInterstitialAds(ads->FullAdUnitIdInterstitial);
    // SilentFull never reports that it is initialized, so the test sets by hand the state that a
    // completed start and load would leave.
    ads->isFullAdsInitialized = true;
    ads->isFullInterstitialAdsLoaded = true;
    ads->currentAdCounter = 1;

    EXPECT_NO_THROW(ads->showInterstitialAdsInCounter());
    yk::Log::removeListener(listener);
    EXPECT_NE(std::find(log.begin(), log.end(), "the interstitial broke"), log.end());
    // The turn still counts although the show threw: the counter goes from 1 to 2.
    EXPECT_EQ(ads->currentAdCounter, 2);
    EXPECT_TRUE(ads->isFullInterstitialAdsRequired);  // set before the show that failed
}
