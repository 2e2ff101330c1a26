#pragma once

#include <chrono>
#include <concepts>
#include <memory>
#include <string>

#include "platform/ads/FullAdNetwork.h"
#include "platform/ads/PlacementAdNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class AdsModule;
}

namespace game {

// The one place where the game meets the two ad networks: starts them once per run, keeps one
// ad of each format loaded, runs the interstitial rotation, shows app-open ads at scene
// changes and on resume, and hands rewards to whoever asked for a rewarded ad. Every scene
// carries one; only the first lives, the later ones remove themselves.
class AdsManager : public yk::Behaviour,
                   public yk::PlacementInitializationListener,
                   public yk::PlacementLoadListener,
                   public yk::PlacementShowListener {
public:
    static yk::Ref<AdsManager> adsInitializer;
    static AdsManager* Instance() { return adsInitializer.get(); }

    AdsManager();
    static void reflect(yk::FieldList<AdsManager>& f);

    // Settings.
    bool _testMode = false;
    bool _enablePerPlacementMode = true;
    std::string _iOsGameId;
    std::string _androidGameId;
    std::string non_rewarded_placement_ads = "Android_Interstitial";
    std::string rewarded_placement_ads = "Android_Rewarded";
    std::string banner_placement_ads = "Android_Banner";
    std::string FullAdUnitIdBanner;
    std::string FullAdUnitIdInterstitial;
    std::string FullAdUnitIdRewarded;
    std::string FullAdUnitIDOpenApplication;
    bool isDaySkipped = true;

    // Ad objects of the full-format network.
    std::shared_ptr<yk::BannerView> bannerView;
    std::shared_ptr<yk::InterstitialAd> fullInterstitialAd;
    std::shared_ptr<yk::RewardedAd> fullRewardedAd;
    std::shared_ptr<yk::AppOpenAd> fullOpenAppAd;

    // State.
    bool isFullAdsInitialized = false;
    bool isFullInterstitialAdsLoaded = false;
    bool isFullInterstitialAdsRequired = false;
    bool isFullRewardedAdsLoaded = false;
    bool isOpenAppFullShowingAd = false;
    bool isPlacementAdsIntersitialsLoaded = false;
    bool isPlacementAdsRewardedLoaded = false;
    int currentAdCounter = 0;
    std::chrono::system_clock::time_point loadTime{};
    yk::Ref<yk::Behaviour> myRefClass;
    int placementIntersitialsAdsCounter = 0;
    int placementRewardedAdsCounter = 0;
    int placementBannerAdsCounter = 0;

    void onCreate() override;
    void onDestroy() override;
    void onAppPause(bool paused) override;

    void MyStart();
    yk::Routine LoadMultipleAdRequestWithDelay();

    void showInterstitialAdsInCounter();
    void requestFullBannerAds(const std::string& adUnitId);
    void ReRequestToLoadFullBannerAds();
    void requestPlacementBannerAds();
    void requestToInitializeFullInterstitialAds(const std::string& adUnitId);
    void requestToLoadRewardedFullAds(const std::string& adUnitId);
    void requestPlacementRewardedAds();

    bool IsOpenAppFullAdAvailable() const;
    void LoadOpenAppFull();
    void ShowOpenAppFullAdIfAvailable();

    bool CheckRewardedVideoAvailable() const;
    template <std::derived_from<yk::Behaviour> T>
    void ShowRewardedAdToUser(T* referClass) {
        showRewardedAdFor(referClass);
    }
    // The same, for buttons and scenarios that name the requester by reference.
    void ShowRewardedAdToObject(yk::Ref<yk::Behaviour> referClass) {
        showRewardedAdFor(referClass.get());
    }
    // At most one grant per showing: one video never unlocks two levels.
    void WatchedAdReward(int xFactor);

    // Full-format network events.
    void HandleOnAdLoadedFullBanner();
    void HandleOnAdFailedToLoadFullBanner(const yk::AdError& error);
    void HandleOnAdOpenedFullBanner();
    void HandleOnAdLoadedFullInterstitials();
    void HandleOnAdFailedToLoadFullInterstitials(const yk::AdError& error);
    void HandleOnAdOpenedFullInterstitials();
    void HandleRewardedAdLoadedFullAds();
    void HandleRewardedAdFailedToLoadFullAds(const yk::AdError& error);
    void HandleRewardedAdOpeningFullAds();
    void HandleRewardedAdFailedToShowFullAds(const yk::AdError& error);
    void HandleRewardedAdClosedFullAds();
    void HandleUserEarnedRewardFullAds(const yk::Reward& reward);
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const yk::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const yk::AdValue& value);

    // Placement network listeners.
    void OnInitializationComplete() override;
    void OnInitializationFailed(yk::PlacementInitializationError error,
                                const std::string& message) override;
    void OnPlacementAdsAdLoaded(const std::string& placementId) override;
    void OnPlacementAdsFailedToLoad(const std::string& placementId, yk::PlacementLoadError error,
                                    const std::string& message) override;
    void OnPlacementAdsShowFailure(const std::string& placementId, yk::PlacementShowError error,
                                   const std::string& message) override;
    void OnPlacementAdsShowStart(const std::string& placementId) override;
    void OnPlacementAdsShowClick(const std::string& placementId) override;
    void OnPlacementAdsShowComplete(const std::string& placementId,
                                    yk::PlacementShowCompletion state) override;

private:
    yk::AdsModule* ads() const;
    void showRewardedAdFor(yk::Behaviour* referClass);
    void tellRewardedAdUnavailable(yk::Behaviour* referClass);
    void handleFullAdsInitialized();
    // A network that hands out no ad object is passed over, not trusted.
    void logNoAdObject(const char* format, const std::string& adUnitId);
    void loadPlacement(const std::string& placementId);
    void showPlacement(const std::string& placementId);
    void retryPlacementLoad(const std::string& placementId, int& failures);

    // Network callbacks reach the manager only while it exists.
    template <class... Args>
    std::function<void(Args...)> handler(void (AdsManager::*fn)(Args...)) {
        return [alive = std::weak_ptr<void>(lifeToken_), this, fn](Args... args) {
            if (!alive.expired()) (this->*fn)(args...);
        };
    }
    template <class Listener>
    std::weak_ptr<Listener> listener() {
        return std::shared_ptr<Listener>(lifeToken_, static_cast<Listener*>(this));
    }

    std::shared_ptr<void> lifeToken_ = std::make_shared<int>(0);
    bool rewardGrantedThisShowing_ = false;
    const yk::AppOpenAd* openAppAdSubscribed_ = nullptr;
};

}  // namespace game
