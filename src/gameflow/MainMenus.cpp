/*
 * Runs the menu scene from its loading bar to the choice of a level. onStart restores progress on
 * the first visit, opens the locks and starts LoadingMenu, which reveals either the title or the
 * level selection. Button handlers then switch panels, open links or store the choice in
 * GameConstants and load the loading scene. A watched video comes back through the reward
 * callbacks, which move the open levels and the video offer one step on. Progress lives in
 * GameConstants during the run and in the preferences between runs.
 */
#include "MainMenus.h"

#include <algorithm>

#include "GameConstants.h"
#include "advertising/AdsManager.h"
#include "hud/SettingsDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

// Level indexes start at 0, so the last one is the total minus one.
constexpr int kLastLevel = GameConstants::Total_Levels_In_Game - 1;
// A video can open levels up to this one; the last level opens only by play.
constexpr int kLastVideoLevel = kLastLevel - 1;

void setActive(const yk::Ref<yk::SceneObject>& object, bool active) {
    if (yk::SceneObject* o = object.get()) o->setActive(active);
}

// Asks for the state in the hierarchy, so a panel under a switched-off parent counts as closed.
bool isActive(const yk::Ref<yk::SceneObject>& object) {
    const yk::SceneObject* o = object.get();
    return o && o->activeInHierarchy();
}

bool rewardedVideoReady() {
    const AdsManager* ads = AdsManager::adsInitializer.get();
    return ads && ads->CheckRewardedVideoAvailable();
}

}  // namespace

void MainMenus::reflect(yk::FieldList<MainMenus>& f) {
    f.field("mainMenu", &MainMenus::mainMenu)
        .field("levelSelectionMenu", &MainMenus::levelSelectionMenu)
        .field("rateUsBtn", &MainMenus::rateUsBtn)
        .field("loadingMenu", &MainMenus::loadingMenu)
        .field("levels", &MainMenus::levels)
        .field("loadingBar", &MainMenus::loadingBar)
        .operation("PlayGame", &MainMenus::PlayGame)
        .operation("PlayLevel", &MainMenus::PlayLevel)
        .operation("WatchVideoToUnlockNextLevel", &MainMenus::WatchVideoToUnlockNextLevel)
        .operation("MoreGames", &MainMenus::MoreGames)
        .operation("PrivacyPolicy", &MainMenus::PrivacyPolicy)
        .operation("RateUs", &MainMenus::RateUs)
        .operation("ExistGame", &MainMenus::ExistGame)
        .operation("BackKeyPressed", &MainMenus::BackKeyPressed)
        .operation("ClickSkipped", &MainMenus::ClickSkipped)
        .operation("UnlockLevelAfterWatchingVideo", &MainMenus::UnlockLevelAfterWatchingVideo);
}

void MainMenus::onStart() {
    engine().time().setTimeScale(1);
    // The routine reads isGamePlayVisited only after at least one half-second wait, when the code
    // below has already set it. On the first visit too, isLevelSelectionMenu therefore decides
    // which panel opens.
    startRoutine(LoadingMenu());

    if (GameConstants::isGamePlayVisited) {
        if (AdsManager* ads = AdsManager::adsInitializer.get()) ads->ReRequestToLoadFullBannerAds();
    } else {
        GameConstants::isGamePlayVisited = true;
        // A hand-edited or damaged store must not open levels that do not exist.
        const int stored =
            engine().prefs().getInt(GameConstants::UnlockedLevelKey, GameConstants::unlockedLevel);
        GameConstants::unlockedLevel = std::clamp(stored, 0, kLastLevel);
        // Only the first visit picks the newest open level; later visits keep the level that was
        // last chosen.
        GameConstants::currentLevel = GameConstants::unlockedLevel;
        yk::Log::info("CL:" + std::to_string(GameConstants::unlockedLevel));
        engine().prefs().save();
    }

    // The bound is inclusive because unlockedLevel is itself playable: a value of 2 removes the
    // locks of levels 0, 1 and 2.
    for (int i = 0; i <= GameConstants::unlockedLevel; ++i)
        if (yk::SceneObject* lock = levelPart(i, 0)) lock->setActive(false);
    showWatchVideoAfter(GameConstants::unlockedLevel);

    if (engine().prefs().getInt(GameConstants::RateUsKey) == 1) setActive(rateUsBtn, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(0);
}

void MainMenus::onUpdate() {
    // The settings dialog answers the back key itself.
    if (input().backKeyDown() && !SettingsDialog::capturesBackKey()) BackKeyPressed();
}

yk::Routine MainMenus::LoadingMenu() {
    setActive(mainMenu, false);
    setActive(loadingMenu, true);
    // The bar is purely timed and follows no real load. With steps of 0.3 it goes 0.01, 0.31,
    // 0.61, 0.91, 1.21 and ends after four waits, about 2 s. The cap on additions ends the loop
    // even if the fill does not get there.
    float fill = 0.01f;
    if (yk::Image* bar = loadingBar.get()) bar->fillAmount = fill;
    int additions = 0;
    do {
        co_await yk::WaitSeconds(0.5f);
        fill += float(random().range(1, 5)) / 10.0f;
        ++additions;
        if (yk::Image* bar = loadingBar.get()) bar->fillAmount = fill;
    } while (fill < 1.0f && additions < 99);

    if (GameConstants::isGamePlayVisited && GameConstants::isLevelSelectionMenu) {
        // The request to open the level selection is used up here, so the next visit shows the
        // title unless it is set again.
        GameConstants::isLevelSelectionMenu = false;
        setActive(levelSelectionMenu, true);
    } else {
        setActive(mainMenu, true);
    }
    // Hidden last, once the next panel is already up.
    setActive(loadingMenu, false);
}

void MainMenus::PlayGame() {
    playClick();
    setActive(levelSelectionMenu, true);
    setActive(mainMenu, false);
}

void MainMenus::PlayLevel(int selectLevel) {
    playClick();
    // A challenge left through Home or the level selection ends here: a level picked from
    // the menu is a campaign level, with its own texts, unlock and restart.
    GameConstants::isDungeonModeActivated = false;
    // An index outside the open levels leaves currentLevel as it was; the gameplay scene is opened
    // either way.
    if (selectLevel >= 0 && selectLevel <= GameConstants::unlockedLevel)
        GameConstants::currentLevel = selectLevel;
    // Must be set before the loading scene opens, because Loading::onStart reads currentScene to
    // learn what to load.
    GameConstants::currentScene = GameConstants::GAMEPLAY_SCREEN;
    engine().scenes().loadScene(GameConstants::LOADING_SCREEN);
}

void MainMenus::WatchVideoToUnlockNextLevel() {
    playClick();
    // Passes this menu as the receiver: RewardEarned unlocks the next level, RewardedAdUnavailable
    // withdraws the offer.
    if (AdsManager* ads = AdsManager::adsInitializer.get()) ads->ShowRewardedAdToUser(this);
}

void MainMenus::MoreGames() {
    playClick();
    openLink(GameConstants::More_Game_URL);
}

void MainMenus::PrivacyPolicy() {
    playClick();
    openLink(GameConstants::Game_PrivacyPolicy_URL);
}

void MainMenus::RateUs() {
    playClick();
    // Stored and saved before the link takes the player out of the app; onStart reads the 1 and
    // keeps the button hidden on later visits.
    engine().prefs().setInt(GameConstants::RateUsKey, 1);
    engine().prefs().save();
    openLink(GameConstants::Rate_Us_URL);
    setActive(rateUsBtn, false);
}

void MainMenus::ExistGame() {
    playClick();
    BackKeyPressed();
}

void MainMenus::BackKeyPressed() {
    playClick();
    // From the title the key quits, from the level selection it returns to the title. While the
    // loading bar shows, neither panel is active and nothing but the click happens.
    if (isActive(mainMenu)) {
        engine().app().quit();
    } else if (isActive(levelSelectionMenu)) {
        if (AdsManager* ads = AdsManager::adsInitializer.get()) ads->showInterstitialAdsInCounter();
        setActive(mainMenu, true);
        setActive(levelSelectionMenu, false);
    }
}

void MainMenus::ClickSkipped() {
    yk::Log::info("<<<<<<<<<<<<<<<< Skipped >>>>>>>>>>>>>>>>>>>");
}

void MainMenus::UnlockLevelAfterWatchingVideo() {
    if (GameConstants::currentLevel > kLastVideoLevel) return;
    // A late reward with every level open must not push past the last one.
    if (GameConstants::unlockedLevel >= kLastLevel) return;
    // Raised first, so the lines below address the newly opened level. Going from 3 to 4 saves 4,
    // clears the lock and video button of level 4, and moves the offer to level 5 if a video is
    // ready.
    ++GameConstants::unlockedLevel;
    engine().prefs().setInt(GameConstants::UnlockedLevelKey, GameConstants::unlockedLevel);
    engine().prefs().save();
    if (yk::SceneObject* lock = levelPart(GameConstants::unlockedLevel, 0)) lock->setActive(false);
    if (yk::SceneObject* video = levelPart(GameConstants::unlockedLevel, 1))
        video->setActive(false);
    showWatchVideoAfter(GameConstants::unlockedLevel);
}

namespace {
constexpr const char* kVideoOffer = "Watch video";
constexpr const char* kNoVideo = "No video right now";

void setCaption(yk::SceneObject* button, const char* caption) {
    if (!button) return;
    if (auto* text = button->getComponentInChildren<yk::Text>(true)) text->setText(caption);
}
}  // namespace

void MainMenus::RewardedAdUnavailable() {
    const int level = GameConstants::unlockedLevel + 1;
    yk::SceneObject* offer = levelPart(level, 1);
    // Without a visible offer there is nothing to explain, so no routine is started.
    if (!offer || !offer->activeSelf()) return;
    setCaption(offer, kNoVideo);
    startRoutine(withdrawVideoOffer(level));
}

// Takes the level as an argument, since unlockedLevel may move on during the wait, and looks the
// button up again afterwards. The normal caption is put back in any case, ready for the next
// showing; the button itself stays if a video has become available by then.
yk::Routine MainMenus::withdrawVideoOffer(int level) {
    co_await yk::WaitRealSeconds(2.5f);
    yk::SceneObject* offer = levelPart(level, 1);
    setCaption(offer, kVideoOffer);
    if (offer && !rewardedVideoReady()) offer->setActive(false);
}

void MainMenus::playClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(0);
}

void MainMenus::openLink(const std::string& url) {
    engine().app().openUrl(url);
}

void MainMenus::showWatchVideoAfter(int level) {
    // The offer is for level + 1, which must not pass kLastVideoLevel. If the last level were 9,
    // that limit would be 8: level 7 still offers 8, while level 8 offers nothing.
    if (level > kLastVideoLevel - 1 || !rewardedVideoReady()) return;
    if (yk::SceneObject* video = levelPart(level + 1, 1)) video->setActive(true);
}

// Finds a part of a level button by position, so the child order in the scene matters. It returns
// null for a missing container, level or part, and callers must check for that.
yk::SceneObject* MainMenus::levelPart(int level, size_t part) const {
    const yk::SceneObject* parent = levels.get();
    if (!parent || level < 0 || size_t(level) >= parent->transform().childCount()) return nullptr;
    const yk::Transform& button = parent->transform().child(size_t(level));
    if (part >= button.childCount()) return nullptr;
    return &button.child(part).sceneObject();
}

}  // namespace game
