/*
 * Runs the game's ads over two networks: full(), which serves banners, interstitials, rewarded and
 * app-open ads, and placement(), which serves ads by placement id and stands in for the first
 * three kinds when full() has none. One instance outlives its scene; its onCreate starts both
 * networks, whose callbacks then keep the flags that say what is loaded. Callers ask through
 * showInterstitialAdsInCounter and showRewardedAdFor, and a return to the app asks for an app-open
 * ad. The behaviour that asked for a rewarded ad is kept in myRefClass, because the callbacks do
 * not carry it. isDaySkipped has to be true both at start-up and when such a request is made.
 */
#include "AdsManager.h"

#include <exception>

#include "AdsSettings.h"
#include "RewardReceiver.h"
#include "platform/ads/AdsModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace game {

// The instance that won in onCreate. It is static so that a manager arriving with a later scene
// can find out that it is not the first.
yk::Ref<AdsManager> AdsManager::adsInitializer;

namespace {

// TARGET_OS_IOS comes from TargetConditionals.h, which is why that header is included above on
// Apple platforms. Where this is false, desktop included, MyStart picks _androidGameId.
constexpr bool kRunsOnIos =
#if defined(__APPLE__) && TARGET_OS_IOS
    true;
#else
    false;
#endif

const char* boolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

AdsManager::AdsManager() {
    // The build's identifiers come from the settings file; a scene may still override them.
    if (!yk::Engine::hasCurrent()) return;
    const AdsSettings& s =
        AdsSettings::load(yk::Engine::current().assets().resolve(AdsSettings::kFile));
    // The settings hold one game id, so both platforms start out with the same value; the two
    // reflected fields can still be set apart.
    _iOsGameId = s.gameId;
    _androidGameId = s.gameId;
    FullAdUnitIdBanner = s.fullAdUnitIdBanner;
    FullAdUnitIdInterstitial = s.fullAdUnitIdInterstitial;
    FullAdUnitIdRewarded = s.fullAdUnitIdRewarded;
    FullAdUnitIDOpenApplication = s.fullAdUnitIdOpenApplication;
}

void AdsManager::onCreate() {
    // The losing manager returns before MyStart, so the networks are not initialised a second
    // time. Its whole scene object is destroyed, along with whatever else sits on it.
    if (adsInitializer && adsInitializer.get() != this) {
        // Only the first manager of the run lives; the one a later scene brings goes.
        engine().destroy(sceneObject());
        return;
    }
    adsInitializer = this;
    // Without this the manager would go with its scene, and the loaded ads and pending callbacks
    // would lose their owner.
    engine().dontDestroyOnLoad(sceneObject());
    MyStart();
}

// Dropping the token expires the weak copy held by the callback in LoadOpenAppFull, which then
// returns before it touches this object.
void AdsManager::onDestroy() {
    // Nothing may call back into a manager that is gone.
    lifeToken_.reset();
}

// Null when the engine has no ads module. The request methods test for that and then do nothing,
// so the game also runs without ads.
yk::AdsModule* AdsManager::ads() const {
    return engine().module<yk::AdsModule>();
}

void AdsManager::MyStart() {
    yk::Log::info(std::string("isDaySkipped:::") + boolText(isDaySkipped));
    if (!isDaySkipped) return;
    yk::AdsModule* module = ads();
    if (!module) {
        yk::Log::warning("ads: no ad networks are set up; no ads this run");
        return;
    }
    // The two networks start independently and answer separately: this one through
    // handleFullAdsInitialized, the placement network through OnInitializationComplete or
    // OnInitializationFailed. The first ads are requested from those answers, not here.
    module->full().initialize(handler(&AdsManager::handleFullAdsInitialized));
    const std::string& gameId = kRunsOnIos ? _iOsGameId : _androidGameId;
    module->placement().initialize(gameId, _testMode, _enablePerPlacementMode,
                                   listener<yk::PlacementInitializationListener>());
}

void AdsManager::handleFullAdsInitialized() {
    yk::Log::info(std::string(ads()->full().name()) + "Initialized ====== True");
    // The rotation shows a full-format interstitial only once this is set, even if an ad object
    // already exists.
    isFullAdsInitialized = true;
    LoadOpenAppFull();
    startRoutine(LoadMultipleAdRequestWithDelay());
}

// Spreads the requests out instead of sending them together: banner about 3 seconds after
// initialisation, interstitial after 6 and rewarded after 9. The app-open ad is requested before
// this routine starts.
yk::Routine AdsManager::LoadMultipleAdRequestWithDelay() {
    co_await yk::WaitSeconds(3);
    requestFullBannerAds(FullAdUnitIdBanner);
    co_await yk::WaitSeconds(3);
    requestToInitializeFullInterstitialAds(FullAdUnitIdInterstitial);
    co_await yk::WaitSeconds(3);
    requestToLoadRewardedFullAds(FullAdUnitIdRewarded);
}

// ---- Interstitial rotation ----

void AdsManager::showInterstitialAdsInCounter() {
    if (!isDaySkipped) return;
    try {
        // Each call takes one turn of four: 0 and 2 belong to the placement network, 1 and 3 to
        // the full-format one. The counter moves on before anything is shown, so the nested call
        // below sees the next turn. That call goes no deeper, because a placement turn follows
        // each full-format turn.
        const int c = currentAdCounter;
        currentAdCounter = c + 1;
        switch (c) {
            case 0:
            case 2:
                // A turn that finds nothing loaded shows no ad. It only starts a load, and the ad
                // then waits for a later placement turn.
                if (isPlacementAdsIntersitialsLoaded)
                    showPlacement(non_rewarded_placement_ads);
                else
                    loadPlacement(non_rewarded_placement_ads);
                break;
            case 3:
                // Wraps before falling through, because the nested call reads the counter. With no
                // full-format ad ready, turn 3 sets it to 0, the nested call takes turn 0, and the
                // counter ends at 1.
                currentAdCounter = 0;
                [[fallthrough]];
            case 1:
                if (isFullAdsInitialized && isFullInterstitialAdsLoaded && fullInterstitialAd) {
                    // Marks a showing that has been asked for but has not opened yet. If a load
                    // failure arrives in that state, its handler takes another turn; opening
                    // clears the mark.
                    isFullInterstitialAdsRequired = true;
                    fullInterstitialAd->show();
                } else {
                    // The full-format slot passes its turn to the next placement slot.
                    showInterstitialAdsInCounter();
                }
                break;
            default:
                break;
        }
    } catch (const std::exception& failure) {
        // An ad failure is logged and goes no further, so it does not interrupt the game code that
        // asked for the interstitial.
        yk::Log::info(failure.what());
    }
}

// ---- Requests ----

void AdsManager::requestFullBannerAds(const std::string& adUnitId) {
    yk::AdsModule* module = ads();
    if (!module) return;
    bannerView = module->full().createBanner(adUnitId, yk::AdSize::banner(), yk::AdPosition::Top);
    if (!bannerView) {
        logNoAdObject("banner", adUnitId);
        requestPlacementBannerAds();
        return;
    }
    // The handlers are subscribed before load(), so a result that is reported straight away still
    // finds them. The interstitial and rewarded requests keep the same order.
    bannerView->onAdLoaded.subscribe(handler(&AdsManager::HandleOnAdLoadedFullBanner));
    bannerView->onAdFailedToLoad.subscribe(handler(&AdsManager::HandleOnAdFailedToLoadFullBanner));
    bannerView->onAdOpening.subscribe(handler(&AdsManager::HandleOnAdOpenedFullBanner));
    bannerView->load(yk::AdRequest{});
}

void AdsManager::ReRequestToLoadFullBannerAds() {
    requestFullBannerAds(FullAdUnitIdBanner);
}

void AdsManager::requestPlacementBannerAds() {
    loadPlacement(banner_placement_ads);
}

void AdsManager::requestToInitializeFullInterstitialAds(const std::string& adUnitId) {
    yk::AdsModule* module = ads();
    if (!module) return;
    // Replaces the ad object of the previous round. HandleOnAdOpenedFullInterstitials calls this
    // method again, so each showing is followed by a fresh request.
    fullInterstitialAd = module->full().createInterstitial(adUnitId);
    if (!fullInterstitialAd) {
        // The rotation passes the full-format turns to the placement network meanwhile.
        logNoAdObject("interstitial", adUnitId);
        isFullInterstitialAdsLoaded = false;
        return;
    }
    fullInterstitialAd->onAdLoaded.subscribe(
        handler(&AdsManager::HandleOnAdLoadedFullInterstitials));
    fullInterstitialAd->onAdFailedToLoad.subscribe(
        handler(&AdsManager::HandleOnAdFailedToLoadFullInterstitials));
    fullInterstitialAd->onAdOpening.subscribe(
        handler(&AdsManager::HandleOnAdOpenedFullInterstitials));
    fullInterstitialAd->load(yk::AdRequest{});
}

void AdsManager::requestToLoadRewardedFullAds(const std::string& adUnitId) {
    yk::AdsModule* module = ads();
    if (!module) return;
    fullRewardedAd = module->full().createRewarded(adUnitId);
    if (!fullRewardedAd) {
        logNoAdObject("rewarded", adUnitId);
        // Cleared before the fallback, so that showRewardedAdFor does not choose a full-format ad
        // that does not exist.
        isFullRewardedAdsLoaded = false;
        requestPlacementRewardedAds();
        return;
    }
    fullRewardedAd->onAdLoaded.subscribe(handler(&AdsManager::HandleRewardedAdLoadedFullAds));
    fullRewardedAd->onAdFailedToLoad.subscribe(
        handler(&AdsManager::HandleRewardedAdFailedToLoadFullAds));
    fullRewardedAd->onAdOpening.subscribe(handler(&AdsManager::HandleRewardedAdOpeningFullAds));
    fullRewardedAd->onAdFailedToShow.subscribe(
        handler(&AdsManager::HandleRewardedAdFailedToShowFullAds));
    fullRewardedAd->onUserEarnedReward.subscribe(
        handler(&AdsManager::HandleUserEarnedRewardFullAds));
    fullRewardedAd->onAdClosed.subscribe(handler(&AdsManager::HandleRewardedAdClosedFullAds));
    fullRewardedAd->load(yk::AdRequest{});
}

void AdsManager::requestPlacementRewardedAds() {
    loadPlacement(rewarded_placement_ads);
}

// Uses ads() without a null test, so call it only after the module has been found, as the three
// request methods do.
void AdsManager::logNoAdObject(const char* format, const std::string& adUnitId) {
    yk::Log::warning(std::string("ads: ") + ads()->full().name() + " gave no " + format +
                     " ad for \"" + adUnitId + "\"; the placement network serves instead");
}

// The outcome arrives later through OnPlacementAdsAdLoaded or OnPlacementAdsFailedToLoad, which
// recognise the ad by this id.
void AdsManager::loadPlacement(const std::string& placementId) {
    if (yk::AdsModule* module = ads())
        module->placement().load(placementId, listener<yk::PlacementLoadListener>());
}

void AdsManager::showPlacement(const std::string& placementId) {
    if (yk::AdsModule* module = ads())
        module->placement().show(placementId, listener<yk::PlacementShowListener>());
}

// ---- App-open ads ----

bool AdsManager::IsOpenAppFullAdAvailable() const {
    if (!fullOpenAppAd) return false;
    // The ratio of 3600 makes the unit hours, and double keeps the fraction: an ad loaded 45
    // minutes ago has age 0.75 and still counts, while one of exactly 60 minutes has 1.0 and does
    // not.
    const std::chrono::duration<double, std::ratio<3600>> age =
        std::chrono::system_clock::now() - loadTime;
    return age.count() < 1.0;
}

void AdsManager::LoadOpenAppFull() {
    // An ad that is still fresh is kept. Code that wants a new one must therefore drop
    // fullOpenAppAd before calling this.
    if (IsOpenAppFullAdAvailable()) return;
    yk::AdsModule* module = ads();
    if (!module) return;
    // The load may finish after the manager is gone, and the callback holds a plain this, so it
    // tests the token before using any member. The copy is weak because a strong one would keep
    // the token alive past onDestroy.
    std::weak_ptr<void> alive = lifeToken_;
    module->full().loadAppOpen(
        FullAdUnitIDOpenApplication, yk::ScreenOrientation::LandscapeLeft, yk::AdRequest{},
        [this, alive](std::shared_ptr<yk::AppOpenAd> ad, const yk::AdError* error) {
            if (alive.expired()) return;
            // Either an error or a missing ad counts as a failure. With no error object there is
            // no message, and the logged reason stays empty.
            if (error || !ad) {
                yk::Log::info("Failed to load the ad. (reason: " +
                              (error ? error->message : std::string()) + ")");
                return;
            }
            fullOpenAppAd = std::move(ad);
            // Starts the one-hour life that IsOpenAppFullAdAvailable checks.
            loadTime = std::chrono::system_clock::now();
        });
}

void AdsManager::ShowOpenAppFullAdIfAvailable() {
    if (!IsOpenAppFullAdAvailable() || isOpenAppFullShowingAd) return;
    // A second request before the first showing reports must not subscribe the handlers twice.
    if (openAppAdSubscribed_ != fullOpenAppAd.get()) {
        // This pointer is only compared. The handlers that drop the ad clear it too, since a later
        // ad could be allocated at the same address and would then be taken for one already
        // subscribed.
        openAppAdSubscribed_ = fullOpenAppAd.get();
        fullOpenAppAd->onAdDidDismissFullScreenContent.subscribe(
            handler(&AdsManager::HandleAdDidDismissFullScreenContent));
        fullOpenAppAd->onAdFailedToPresentFullScreenContent.subscribe(
            handler(&AdsManager::HandleAdFailedToPresentFullScreenContent));
        fullOpenAppAd->onAdDidPresentFullScreenContent.subscribe(
            handler(&AdsManager::HandleAdDidPresentFullScreenContent));
        fullOpenAppAd->onAdDidRecordImpression.subscribe(
            handler(&AdsManager::HandleAdDidRecordImpression));
        fullOpenAppAd->onPaidEvent.subscribe(handler(&AdsManager::HandlePaidEvent));
    }
    fullOpenAppAd->show();
}

void AdsManager::onAppPause(bool paused) {
    // Reacts to the return from the background (paused is false), not to leaving the app.
    if (!paused && isDaySkipped) ShowOpenAppFullAdIfAvailable();
}

// ---- Rewarded ads ----

bool AdsManager::CheckRewardedVideoAvailable() const {
    // Either network is enough, in keeping with showRewardedAdFor, which tries the full-format ad
    // first and then the placement one.
    return isDaySkipped && (isFullRewardedAdsLoaded || isPlacementAdsRewardedLoaded);
}

// Remembers who asked before showing anything, because the reward and failure callbacks look the
// receiver up in myRefClass. A new request replaces the earlier asker and clears the reward mark.
void AdsManager::showRewardedAdFor(yk::Behaviour* referClass) {
    if (!isDaySkipped) return tellRewardedAdUnavailable(referClass);
    myRefClass = referClass;
    rewardGrantedThisShowing_ = false;
    if (isFullRewardedAdsLoaded && fullRewardedAd) {
        fullRewardedAd->show();
        return;
    }
    // Asked of the placement network also when it has nothing loaded: it then reports a show
    // failure. The player hears at once that there is no video.
    if (!isPlacementAdsRewardedLoaded) tellRewardedAdUnavailable(referClass);
    showPlacement(rewarded_placement_ads);
}

void AdsManager::tellRewardedAdUnavailable(yk::Behaviour* referClass) {
    // The cast gives null both for a null pointer and for a behaviour that is not a
    // RewardReceiver; in either case nobody is told.
    if (auto* receiver = dynamic_cast<RewardReceiver*>(referClass))
        receiver->RewardedAdUnavailable();
}

void AdsManager::WatchedAdReward(int xFactor) {
    (void)xFactor;
    // Both networks report a watched video twice (earned and closed, click and complete).
    if (rewardGrantedThisShowing_) return;
    auto* receiver = dynamic_cast<RewardReceiver*>(myRefClass.get());
    if (!receiver) return;
    // Set before the receiver runs. RewardEarned may ask for another video, which clears the mark;
    // setting it afterwards would overwrite that and block the next reward.
    rewardGrantedThisShowing_ = true;
    receiver->RewardEarned();
}

// ---- Full-format banner ----

void AdsManager::HandleOnAdLoadedFullBanner() {
    yk::Log::info("HandleOnAdLoadedFullBanner event received");
    if (bannerView) bannerView->show();
}

void AdsManager::HandleOnAdFailedToLoadFullBanner(const yk::AdError& error) {
    yk::Log::info("HandleOnAdFailedToLoadFullBanner event received with message: " + error.message);
    // A failed load ends in the same fallback as a banner that could not be created: the placement
    // network is asked for one.
    requestPlacementBannerAds();
}

void AdsManager::HandleOnAdOpenedFullBanner() {
    yk::Log::info("HandleOnAdOpenedFullBanner event received");
}

// ---- Full-format interstitial ----

void AdsManager::HandleOnAdLoadedFullInterstitials() {
    yk::Log::info("HandleOnAdLoadedFullInterstitials event received");
    isFullInterstitialAdsLoaded = true;
}

void AdsManager::HandleOnAdFailedToLoadFullInterstitials(const yk::AdError& error) {
    yk::Log::info("HandleOnAdFailedToLoad event received with message: " + error.message);
    isFullInterstitialAdsLoaded = false;
    // The turn was already spent on an ad that then failed, so another one is taken. The loaded
    // flag is false by now, which means a full-format turn would pass straight on to the placement
    // network.
    if (isFullInterstitialAdsRequired) {
        isFullInterstitialAdsRequired = false;
        showInterstitialAdsInCounter();
    }
}

void AdsManager::HandleOnAdOpenedFullInterstitials() {
    yk::Log::info("HandleOnAdOpenedFullInterstitials event received");
    // Both flags are cleared before the next request, because the outcome of that request sets the
    // loaded flag anew.
    isFullInterstitialAdsLoaded = false;
    isFullInterstitialAdsRequired = false;
    requestToInitializeFullInterstitialAds(FullAdUnitIdInterstitial);
}

// ---- Full-format rewarded ----

void AdsManager::HandleRewardedAdLoadedFullAds() {
    yk::Log::info("HandleRewardedAdLoadedFullAds event received");
    isFullRewardedAdsLoaded = true;
}

void AdsManager::HandleRewardedAdFailedToLoadFullAds(const yk::AdError& error) {
    yk::Log::info("HandleRewardedAdFailedToLoadFullAds event received with message: " +
                  error.message);
    isFullRewardedAdsLoaded = false;
    requestPlacementRewardedAds();
}

void AdsManager::HandleRewardedAdOpeningFullAds() {
    // An ad that opens is used up, so CheckRewardedVideoAvailable must stop counting it. The
    // reward mark is cleared as well, because a new showing begins here.
    isFullRewardedAdsLoaded = false;
    rewardGrantedThisShowing_ = false;
    yk::Log::info("HandleRewardedAdOpeningFullAds event received");
}

void AdsManager::HandleRewardedAdFailedToShowFullAds(const yk::AdError& error) {
    yk::Log::info("HandleRewardedAdFailedToShowFullAds event received with message: " +
                  error.message);
    tellRewardedAdUnavailable(myRefClass.get());
    // If the flag is still set, the ad did not get as far as opening. It is written off, and the
    // placement network is asked for a replacement.
    if (isFullRewardedAdsLoaded) {
        isFullRewardedAdsLoaded = false;
        requestPlacementRewardedAds();
    }
}

void AdsManager::HandleRewardedAdClosedFullAds() {
    yk::Log::info("HandleRewardedAdClosedFullAds event received");
    WatchedAdReward(1);
}

// The amount and type are only logged. RewardEarned takes no arguments, so the receiver decides
// for itself what a reward is worth.
void AdsManager::HandleUserEarnedRewardFullAds(const yk::Reward& reward) {
    yk::Log::info("HandleUserEarnedRewardFullAds event received for " +
                  yk::amountText(reward.amount) + " " + reward.type);
    WatchedAdReward(1);
}

// ---- Full-format app-open ----

void AdsManager::HandleAdDidDismissFullScreenContent() {
    yk::Log::info("Closed app open ad");
    // The ad, its subscription mark and the showing flag go before the reload, because
    // LoadOpenAppFull returns at once while a fresh ad is still held.
    fullOpenAppAd.reset();
    openAppAdSubscribed_ = nullptr;
    isOpenAppFullShowingAd = false;
    LoadOpenAppFull();
}

void AdsManager::HandleAdFailedToPresentFullScreenContent(const yk::AdError& error) {
    yk::Log::info("Failed to present the ad (reason: " + error.message + ")");
    fullOpenAppAd.reset();
    openAppAdSubscribed_ = nullptr;
    LoadOpenAppFull();
}

void AdsManager::HandleAdDidPresentFullScreenContent() {
    yk::Log::info("Displayed app open ad");
    // Until the ad is dismissed, this makes ShowOpenAppFullAdIfAvailable turn further requests
    // away.
    isOpenAppFullShowingAd = true;
}

void AdsManager::HandleAdDidRecordImpression() {
    yk::Log::info("Recorded ad impression");
}

void AdsManager::HandlePaidEvent(const yk::AdValue& value) {
    yk::Log::info("Received paid event. (currency: " + value.currencyCode +
                  ", value: " + std::to_string(value.value));
}

// ---- Placement network ----

void AdsManager::OnInitializationComplete() {
    yk::Log::info(std::string(ads()->placement().name()) + " Ads initialization complete.");
    // Loaded up front because turns 0 and 2 of the rotation belong to this network. The banner and
    // rewarded placements are left to the fallbacks.
    loadPlacement(non_rewarded_placement_ads);
}

void AdsManager::OnInitializationFailed(yk::PlacementInitializationError error,
                                        const std::string& message) {
    yk::Log::info(std::string(ads()->placement().name()) +
                  " Ads Initialization Failed: " + yk::toString(error) + " - " + message);
}

void AdsManager::OnPlacementAdsAdLoaded(const std::string& placementId) {
    // One listener hears about all placements, so the id decides what happens, and an unknown id
    // is ignored. An interstitial is only noted here and waits for its turn in the rotation.
    if (placementId == non_rewarded_placement_ads) {
        isPlacementAdsIntersitialsLoaded = true;
    } else if (placementId == rewarded_placement_ads) {
        isPlacementAdsRewardedLoaded = true;
        showPlacement(placementId);
    } else if (placementId == banner_placement_ads) {
        // A banner needs no loaded flag, since it is shown as soon as it arrives.
        showPlacement(placementId);
    }
}

// The caller passes the counter that belongs to the placement. Starting from 0, the first and
// second failures load again, while the third stops and resets the counter, so a later request
// gets its own retries.
void AdsManager::retryPlacementLoad(const std::string& placementId, int& failures) {
    ++failures;
    if (failures <= 2)
        loadPlacement(placementId);
    else
        failures = 0;
}

void AdsManager::OnPlacementAdsFailedToLoad(const std::string& placementId, yk::PlacementLoadError,
                                            const std::string&) {
    if (placementId == non_rewarded_placement_ads) {
        isPlacementAdsIntersitialsLoaded = false;
        retryPlacementLoad(placementId, placementIntersitialsAdsCounter);
    } else if (placementId == rewarded_placement_ads) {
        isPlacementAdsRewardedLoaded = false;
        retryPlacementLoad(placementId, placementRewardedAdsCounter);
    } else if (placementId == banner_placement_ads) {
        retryPlacementLoad(placementId, placementBannerAdsCounter);
    }
}

void AdsManager::OnPlacementAdsShowFailure(const std::string& placementId, yk::PlacementShowError,
                                           const std::string&) {
    // Told already when nothing was loaded at the request.
    if (placementId == rewarded_placement_ads && isPlacementAdsRewardedLoaded)
        tellRewardedAdUnavailable(myRefClass.get());
}

void AdsManager::OnPlacementAdsShowStart(const std::string& placementId) {
    if (placementId == non_rewarded_placement_ads) {
        // The ad now on screen is used up, so the flag falls and the same placement is loaded
        // again for a later turn.
        isPlacementAdsIntersitialsLoaded = false;
        loadPlacement(placementId);
    } else if (placementId == rewarded_placement_ads) {
        isPlacementAdsRewardedLoaded = false;
        rewardGrantedThisShowing_ = false;
        loadPlacement(placementId);
    }
}

void AdsManager::OnPlacementAdsShowClick(const std::string& placementId) {
    if (placementId == rewarded_placement_ads) WatchedAdReward(1);
}

void AdsManager::OnPlacementAdsShowComplete(const std::string& placementId,
                                            yk::PlacementShowCompletion) {
    if (placementId == rewarded_placement_ads) WatchedAdReward(1);
}

// ---- Reflection ----

void AdsManager::reflect(yk::FieldList<AdsManager>& f) {
    using A = AdsManager;
    // The quoted names are what reflection exposes, so data that uses them keeps working when a
    // C++ member is renamed, provided the string stays as it is.
    f.field("_testMode", &A::_testMode)
        .field("_enablePerPlacementMode", &A::_enablePerPlacementMode)
        .field("_iOsGameId", &A::_iOsGameId)
        .field("_androidGameId", &A::_androidGameId)
        .field("non_rewarded_placement_ads", &A::non_rewarded_placement_ads)
        .field("rewarded_placement_ads", &A::rewarded_placement_ads)
        .field("banner_placement_ads", &A::banner_placement_ads)
        .field("FullAdUnitIdBanner", &A::FullAdUnitIdBanner)
        .field("FullAdUnitIdInterstitial", &A::FullAdUnitIdInterstitial)
        .field("FullAdUnitIdRewarded", &A::FullAdUnitIdRewarded)
        .field("FullAdUnitIDOpenApplication", &A::FullAdUnitIDOpenApplication)
        .field("isDaySkipped", &A::isDaySkipped)
        .field("isFullAdsInitialized", &A::isFullAdsInitialized)
        .field("isFullInterstitialAdsLoaded", &A::isFullInterstitialAdsLoaded)
        .field("isFullInterstitialAdsRequired", &A::isFullInterstitialAdsRequired)
        .field("isFullRewardedAdsLoaded", &A::isFullRewardedAdsLoaded)
        .field("isOpenAppFullShowingAd", &A::isOpenAppFullShowingAd)
        .field("isPlacementAdsIntersitialsLoaded", &A::isPlacementAdsIntersitialsLoaded)
        .field("isPlacementAdsRewardedLoaded", &A::isPlacementAdsRewardedLoaded)
        .field("currentAdCounter", &A::currentAdCounter)
        .field("myRefClass", &A::myRefClass)
        .field("placementIntersitialsAdsCounter", &A::placementIntersitialsAdsCounter)
        .field("placementRewardedAdsCounter", &A::placementRewardedAdsCounter)
        .field("placementBannerAdsCounter", &A::placementBannerAdsCounter);
    // The value is worked out from the ad's age on each read. The setter is empty, so writing to
    // the property has no effect.
    f.property<bool>(
        "IsOpenAppFullAdAvailable", [](const A& a) { return a.IsOpenAppFullAdAvailable(); },
        [](A&, const bool&) {});
    // These names can be called through reflection. ShowRewardedAdToUser is the one that differs
    // from its method, ShowRewardedAdToObject, so a search for the exposed name will not lead to
    // the code.
    f.operation("showInterstitialAdsInCounter", &A::showInterstitialAdsInCounter)
        .operation("requestFullBannerAds", &A::requestFullBannerAds)
        .operation("ReRequestToLoadFullBannerAds", &A::ReRequestToLoadFullBannerAds)
        .operation("requestPlacementBannerAds", &A::requestPlacementBannerAds)
        .operation("requestToInitializeFullInterstitialAds",
                   &A::requestToInitializeFullInterstitialAds)
        .operation("requestToLoadRewardedFullAds", &A::requestToLoadRewardedFullAds)
        .operation("requestPlacementRewardedAds", &A::requestPlacementRewardedAds)
        .operation("LoadOpenAppFull", &A::LoadOpenAppFull)
        .operation("ShowOpenAppFullAdIfAvailable", &A::ShowOpenAppFullAdIfAvailable)
        .operation("CheckRewardedVideoAvailable", &A::CheckRewardedVideoAvailable)
        .operation("ShowRewardedAdToUser", &A::ShowRewardedAdToObject)
        .operation("WatchedAdReward", &A::WatchedAdReward);
}

}  // namespace game
