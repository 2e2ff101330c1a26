/*
 * Runs a level's on-screen interface by checking the shared game state after each frame and
 * switching scene objects on and off to match. An outcome arrives as a value in
 * GameConstants::currentGameState; onLateUpdate notices it, latches it and starts the matching
 * dialog, while the buttons' operations change the same state directly. The player controller is
 * looked up lazily, so counters, health bar and outcome checks wait until it is found. currentMeue
 * carries the chosen dialog across the delay at a level's end. Leaving a level means updating the
 * GameConstants values first and then loading the loading scene.
 */
#include "HUD.h"

#include "CutSceneText.h"
#include "SettingsDialog.h"

#include "advertising/AdsManager.h"
#include "gameflow/GameConstants.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchPad.h"
#include "player/HeroCtrl.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

// Sound ids.
constexpr int kClick = 0;
constexpr int kLetterTyping = 16;
constexpr int kGameplayMusic = 1;
constexpr int kFailMusic = 2;
constexpr int kSuccessMusic = 3;
constexpr int kDialogMusic = 4;

// Half speed lasts from the level's outcome until showLevelEndDelay opens the dialog and sets the
// scale back to 1.
constexpr float kLevelEndTimeScale = 0.5f;

// With no sound manager in the scene the call does nothing, so callers need no check of their own.
void playSound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(id);
}

void playMusic(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(id);
}

void showInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->showInterstitialAdsInCounter();
}

void setActive(yk::SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

// Switches the whole object that carries the component, so its children go with it; an empty
// reference is ignored.
template <class T>
void setActive(const yk::Ref<T>& component, bool active) {
    if (T* c = component.get()) c->sceneObject().setActive(active);
}

// Reads the object's own flag, not its parents', so a button under a hidden controls layer can
// still count as shown. An empty reference counts as hidden.
template <class T>
bool isShown(const yk::Ref<T>& component) {
    const T* c = component.get();
    return c && c->sceneObject().activeSelf();
}

// The panel a counter text sits in.
yk::SceneObject* panelOf(const yk::Ref<yk::Text>& counter) {
    const yk::Text* t = counter.get();
    return t ? t->sceneObject().parent() : nullptr;
}

// An index past the end of the list leaves the present image in place, so short level data does
// not break a button.
void setSprite(const yk::Ref<yk::Button>& button,
               const std::vector<std::shared_ptr<yk::Texture>>& sprites, size_t index) {
    yk::Button* b = button.get();
    if (!b || index >= sprites.size()) return;
    if (yk::Image* image = b->targetImage()) image->setSprite(sprites[index]);
}

// An attack button shows the move it makes now: its image and its caption (the first text
// below it).
void setMove(const yk::Ref<yk::Button>& button,
             const std::vector<std::shared_ptr<yk::Texture>>& sprites,
             const std::vector<std::string>& labels, size_t index) {
    setSprite(button, sprites, index);
    yk::Button* b = button.get();
    if (!b || index >= labels.size()) return;
    if (auto* caption = b->sceneObject().getComponentInChildren<yk::Text>(true))
        caption->setText(labels[index]);
}

void setText(const yk::Ref<yk::Text>& text, std::string value) {
    if (yk::Text* t = text.get()) t->setText(std::move(value));
}

// The negative test must come before the cast to size_t, which would turn -1 into a huge number.
// It also makes dialog(GP_Menus::GamePlayHUD), whose value is -1, come out as null.
yk::SceneObject* childOf(const yk::SceneObject* parent, int index) {
    if (!parent || index < 0 || size_t(index) >= parent->transform().childCount()) return nullptr;
    return &parent->transform().child(size_t(index)).sceneObject();
}

// The campaign level a challenge belongs to.
int levelOfChallenge(int dungeonLevel) {
    // This is the reverse of the mapping in AcceptChallenge, and the two must change together:
    // level 4 starts challenge 1, and challenge 1 leads back to level 4.
    switch (dungeonLevel) {
        case 0:
            return 1;
        case 1:
            return 4;
        case 2:
            return 7;
        default:
            return GameConstants::currentLevel;
    }
}

// AcceptChallenge sets currentLevel to 0, so the campaign level has to be rebuilt from
// currentDungeonLevel here. Outside challenge mode the call changes nothing, and a second call is
// harmless because the flag is already cleared.
void leaveChallengeMode() {
    if (!GameConstants::isDungeonModeActivated) return;
    GameConstants::isDungeonModeActivated = false;
    GameConstants::currentLevel = levelOfChallenge(GameConstants::currentDungeonLevel);
}

// The pointer refers into the caller's list, so it must not be kept past a change to that list;
// null means the index is out of range.
const std::string* textAt(const std::vector<std::string>& texts, int index) {
    if (index < 0 || size_t(index) >= texts.size()) return nullptr;
    return &texts[size_t(index)];
}

}  // namespace

// ---- Layout ------------------------------------------------------------------------------

yk::SceneObject* HUD::controlsLayer() const {
    return childOf(&sceneObject(), 0);
}
yk::SceneObject* HUD::dialogContainer() const {
    return childOf(&sceneObject(), 1);
}
yk::SceneObject* HUD::messageOverlay() const {
    return childOf(&sceneObject(), 2);
}

// The enum value is used directly as a child index, so reordering the container's children in the
// layout opens the wrong dialogs.
yk::SceneObject* HUD::dialog(GP_Menus menu) const {
    return childOf(dialogContainer(), int(menu));
}

// ---- Engine moments ----------------------------------------------------------------------

void HUD::onStart() {
    // These values live in GameConstants rather than in the HUD, so a previous level's state and
    // death counts would carry over without this reset.
    GameConstants::currentGameState = GameState::GamePlay;
    GameConstants::isShieldVisible = false;
    // A level can be left while the slowed level-end time scale is still in force; the new one
    // must start at full speed.
    engine().time().setTimeScale(1);

    isLevelFailed = false;
    isLevelCompleted = false;
    currentMeue = GP_Menus::LevelObjective;

    GameConstants::EnemyDiedByArrowCounter = 0;
    GameConstants::EnemyDiedCounter = 0;
    GameConstants::EnemyDiedBySurrikenCounter = 0;
    GameConstants::CivillionDiedCounter = 0;
    GameConstants::isTrackedByEnemy = false;

    if (AdsManager* ads = AdsManager::Instance())
        ads->requestFullBannerAds(ads->FullAdUnitIdBanner);
}

void HUD::onLateUpdate() {
    // The settings dialog over the pause dialog answers the back key itself.
    if (input().backKeyDown() && !SettingsDialog::capturesBackKey()) Back();

    // The player's object or its controller may not be there on the first frames, so the search
    // repeats until it succeeds. setPlayerStatus runs on that one success, because it takes the
    // health at that moment as the bar's maximum.
    if (!mPlayerConroller) {
        if (yk::SceneObject* player = ninja.get()) {
            mPlayerConroller = player->getComponent<HeroCtrl>();
            if (mPlayerConroller) setPlayerStatus();
        }
        // The frame that finds the controller ends here too; counters and outcome checks begin on
        // the next one.
        return;
    }
    HeroCtrl& player = *mPlayerConroller;

    // The flag is applied every frame, so showing or hiding the climb button directly would last
    // until the next update; change isClimbBtnVisible instead.
    setActive(climbBtn, isClimbBtnVisible);

    // Despite their names, the two max...Contains fields hold the current stock: RewardEarned adds
    // to them, and the change shows here without any further call.
    setText(surrikenCounter, std::to_string(player.maxSurrikenContains));
    setText(arrowCounter, std::to_string(player.maxArrowContains));
    if (yk::Slider* bar = playerHealthBar.get()) bar->setValue(float(player.currentHealth));

    // The level's first outcome stands: a wave's last guard falling to a shuriken in flight
    // after the ninja died (or a death after the win) must neither open the other dialog nor
    // store an unlock.
    if (isLevelFailed || isLevelCompleted) {
        // Writing the state back each frame undoes a late change. If the level failed and
        // something then stores LevelCompleted, the next update restores LevelFailed.
        GameConstants::currentGameState =
            isLevelFailed ? GameState::LevelFailed : GameState::LevelCompleted;
        return;
    }
    // The state is read once so that all the branches below judge the same value, even though the
    // methods they call write it again.
    const GameState state = GameConstants::currentGameState;
    const yk::SceneObject* failedDialog = dialog(GP_Menus::LevelFaided);
    const yk::SceneObject* completedDialog = dialog(GP_Menus::LevelCompleted);
    const yk::SceneObject* objectiveDialog = dialog(GP_Menus::LevelObjective);
    if (state == GameState::LevelFailed && !(failedDialog && failedDialog->activeSelf()) &&
        !isLevelFailed) {
        // The latch is set before the call because the dialog opens only after a delay. Without
        // it, the following frames would still see a closed dialog and start the end sequence
        // again.
        isLevelFailed = true;
        // Both steps are needed to stop the hero: a kinematic body no longer reacts to forces, and
        // the disabled controller no longer gets its updates.
        setPlayerKinematic(true);
        player.setEnabled(false);
        LevelFailed();
    } else if (state == GameState::LevelCompleted &&
               !(completedDialog && completedDialog->activeSelf()) && !isLevelCompleted) {
        isLevelCompleted = true;
        setPlayerKinematic(true);
        player.setEnabled(false);
        LevelComplete();
    } else if (state == GameState::LevelObjective &&
               !(objectiveDialog && objectiveDialog->activeSelf())) {
        // No latch is needed here, since LevelObjective activates its dialog at once and the test
        // above then fails on the next frame.
        LevelObjective();
    }
}

// The health at this moment becomes the full length of the bar: a player first seen with 80 gets a
// range up to 80. It must therefore run before the player takes damage.
void HUD::setPlayerStatus() {
    HeroCtrl* player = mPlayerConroller.get();
    if (!player) return;
    if (yk::SceneObject* bar = childOf(playerProfile.get(), 1)) {
        playerHealthBar = bar->getComponent<yk::Slider>();
        if (yk::Slider* slider = playerHealthBar.get()) {
            slider->setMaxValue(float(player->currentHealth));
            slider->setValue(float(player->currentHealth));
        }
    }
    // A weapon with no stock at the start shows no counter; for shurikens the throw button goes as
    // well.
    if (player->maxArrowContains <= 0) setActive(panelOf(arrowCounter), false);
    if (player->maxSurrikenContains <= 0) {
        setActive(panelOf(surrikenCounter), false);
        setActive(throwBtn, false);
    }
}

void HUD::setPlayerKinematic(bool kinematic) {
    const yk::SceneObject* player = ninja.get();
    if (!player) return;
    if (auto* body = player->getComponent<yk::Rigidbody>()) body->setKinematic(kinematic);
}

// ---- Level flow --------------------------------------------------------------------------

void HUD::Back() {
    // The answer depends on the state alone. The ammunition dialog also sets LevelPaused, so the
    // back key closes it through ResumeLevel just like the pause dialog. After an outcome the key
    // is ignored, leaving the choice to the dialog's buttons.
    switch (GameConstants::currentGameState) {
        case GameState::LevelObjective:
            HideLevelObjective();
            break;
        case GameState::LevelPaused:
            ResumeLevel();
            break;
        case GameState::GamePlay:
            PauseLevel();
            break;
        case GameState::LevelCompleted:
        case GameState::LevelFailed:
            break;
    }
}

// The container must be active too, because a child's own flag has no visible effect under an
// inactive parent. Dialogs that are already open stay open.
void HUD::showDialog(GP_Menus menu) {
    setActive(dialogContainer(), true);
    setActive(dialog(menu), true);
}

// The state is changed along with the visuals, since Back chooses its action from it; ResumeLevel
// reverses the music, layers, state and body set here.
void HUD::PauseLevel() {
    showInterstitial();
    playSound(kClick);
    playMusic(kDialogMusic);
    setActive(controlsLayer(), false);
    GameConstants::currentGameState = GameState::LevelPaused;
    currentMeue = GP_Menus::LevelPaused;
    setPlayerKinematic(true);
    showDialog(GP_Menus::LevelPaused);
}

// This is the shared way back to play from the pause, objective and ammunition dialogs.
void HUD::ResumeLevel() {
    playSound(kClick);
    playMusic(kGameplayMusic);
    // Hiding the container alone would leave the old dialog's own flag set, and it would reappear
    // beside the next dialog that showDialog opens.
    HideAllDialogs();
    setActive(dialogContainer(), false);
    GameConstants::currentGameState = GameState::GamePlay;
    currentMeue = GP_Menus::GamePlayHUD;
    setActive(controlsLayer(), true);
    setPlayerKinematic(false);
}

void HUD::HideAllDialogs() {
    const yk::SceneObject* container = dialogContainer();
    if (!container) return;
    for (size_t i = 0; i < container->transform().childCount(); ++i)
        container->transform().child(i).sceneObject().setActive(false);
}

void HUD::LevelObjective() {
    playMusic(kDialogMusic);
    setActive(controlsLayer(), false);
    GameConstants::currentGameState = GameState::LevelObjective;
    currentMeue = GP_Menus::LevelObjective;
    // Challenges have their own list, indexed by currentDungeonLevel, because currentLevel is 0
    // during a challenge and would pick the wrong text.
    const std::string* objective =
        GameConstants::isDungeonModeActivated
            ? textAt(GameConstants::dungeonTxts, GameConstants::currentDungeonLevel)
            : textAt(GameConstants::objectiveTexts, GameConstants::currentLevel);
    // An index without a text clears the field, so the layout's earlier wording is not left
    // standing.
    setText(objectiveTxt, objective ? *objective : std::string());
    showDialog(GP_Menus::LevelObjective);
}

// The map call is a toggle, not a switch-off: with isMapCamVisible at its initial true, closing
// the objective turns it to false.
void HUD::HideLevelObjective() {
    ResumeLevel();
    changeMapCameraStatus();
}

// currentMeue must be set before the routine starts, as showLevelEndDelay reads it after its wait
// to decide which dialog and music to use.
void HUD::LevelFailed() {
    showInterstitial();
    engine().time().setTimeScale(kLevelEndTimeScale);
    setActive(controlsLayer(), false);
    GameConstants::currentGameState = GameState::LevelFailed;
    currentMeue = GP_Menus::LevelFaided;
    startRoutine(showLevelEndDelay());
}

void HUD::LevelComplete() {
    showInterstitial();
    engine().time().setTimeScale(kLevelEndTimeScale);
    // Challenges unlock nothing: during one, currentLevel is 0 and says nothing about campaign
    // progress.
    if (!GameConstants::isDungeonModeActivated) {
        const int level = GameConstants::currentLevel;
        // Levels count from 0. With a total of 10, finishing level 9 gives 9 + 1 >= 10, so the
        // next button is disabled and no unlock is stored.
        if (level + 1 >= GameConstants::Total_Levels_In_Game) {
            if (yk::Button* next = nextLevelBtn.get()) next->setInteractable(false);
        } else if (level >= GameConstants::unlockedLevel) {
            // Reached only from the furthest unlocked level or beyond. With unlockedLevel at 3,
            // finishing level 3 stores 4, while replaying level 1 leaves the stored value alone,
            // so progress does not go backwards.
            GameConstants::unlockedLevel = level + 1;
            engine().prefs().setInt(GameConstants::UnlockedLevelKey, GameConstants::unlockedLevel);
            engine().prefs().save();
        }
    }
    setActive(controlsLayer(), false);
    GameConstants::currentGameState = GameState::LevelCompleted;
    currentMeue = GP_Menus::LevelCompleted;
    startRoutine(showLevelEndDelay());
}

// Shared by both outcomes, this waits a moment so the end of the fight stays visible, then opens
// the dialog named by currentMeue.
yk::Routine HUD::showLevelEndDelay() {
    co_await yk::WaitSeconds(1.0f);
    setActive(dialogContainer(), true);
    // Closes whatever dialog was still open, so that the result stands alone. It has to come
    // before the activation below, which it would otherwise undo.
    HideAllDialogs();
    setActive(dialog(currentMeue), true);
    engine().time().setTimeScale(1);
    if (currentMeue == GP_Menus::LevelCompleted) {
        playMusic(kSuccessMusic);
        const int level = GameConstants::currentLevel;
        // The rating request follows every second level until RateUs has stored its flag: levels 2
        // and 4 ask, level 3 does not. The lower bound keeps out level 0, which is also the value
        // during a challenge.
        if (level >= 1 && level % 2 == 0 && engine().prefs().getInt(GameConstants::RateUsKey) == 0)
            ShowRateUs();
    } else if (currentMeue == GP_Menus::LevelFaided) {
        playMusic(kFailMusic);
    }
    co_await yk::WaitSeconds(0.5f);
}

// Opens on top of the level-complete dialog without closing it, so HideRateUs uncovers that dialog
// again.
void HUD::ShowRateUs() {
    setActive(dialog(GP_Menus::RateUs), true);
}

void HUD::HideRateUs() {
    playSound(kClick);
    setActive(dialog(GP_Menus::RateUs), false);
}

void HUD::RateUs() {
    playSound(kClick);
    // The flag is stored and saved before the link opens, since the player leaves the app at that
    // point and may not return to it.
    engine().prefs().setInt(GameConstants::RateUsKey, 1);
    engine().prefs().save();
    engine().app().openUrl(GameConstants::Rate_Us_URL);
}

// Callers must finish their changes to GameConstants first; this call passes no target along.
void HUD::leaveThroughLoading() {
    engine().scenes().loadScene(GameConstants::LOADING_SCREEN);
}

// From a challenge this goes back to the campaign level it belongs to: after challenge 2,
// currentLevel becomes 7.
void HUD::RestartLevel() {
    leaveChallengeMode();
    leaveThroughLoading();
}

void HUD::NextLevel() {
    GameConstants::isLevelSelection = true;
    // Must come before the increment, because it overwrites currentLevel. After challenge 1 the
    // level goes from 0 to 4 and then to 5; in the other order it would end at 4.
    leaveChallengeMode();
    GameConstants::currentLevel += 1;
    leaveThroughLoading();
}

void HUD::LevelSelection() {
    GameConstants::isLevelSelection = true;
    GameConstants::currentScene = GameConstants::MAIN_SCREEN;
    leaveThroughLoading();
}

void HUD::Home() {
    // This flag is what sets Home apart from LevelSelection, which raises isLevelSelection
    // instead; both lead to the main screen.
    GameConstants::isLevelSelectionMenu = true;
    GameConstants::currentScene = GameConstants::MAIN_SCREEN;
    leaveThroughLoading();
}

void HUD::SkikCutScene() {
    playSound(kClick);
    backToPlayOnCutSceneCamera();
}

void HUD::backToPlayOnCutSceneCamera() {
    // The camera is looked up on each call, and a scene without a cut-scene camera simply ignores
    // the skip.
    yk::SceneObject* camera = engine().findWithTag("CutSceneCamera");
    if (!camera) return;
    if (auto* text = camera->getComponent<CutSceneText>()) text->BackToPlay();
}

// ---- In-play controls --------------------------------------------------------------------

void HUD::weaponSelected() {
    // Can be called before onLateUpdate has stored the controller, so it falls back to asking the
    // player's object directly.
    HeroCtrl* player = mPlayerConroller.get();
    if (!player && ninja) player = ninja->getComponent<HeroCtrl>();
    if (!player) return;

    // The arrow panel is hidden first for every weapon, and the bow's case alone shows it again.
    setActive(weaponSwitchBtn, false);
    setActive(panelOf(arrowCounter), false);
    if (yk::Button* punch = punchBtn.get()) punch->setInteractable(true);

    switch (player->weaponState) {
        // The indices tie this switch to the level data: movesSprites and movesLabels hold the
        // sword's moves at 0 and 1, the bow's at 2, and the unarmed kick and punch at 3 and 4.
        // Reordering either list changes what the buttons show.
        case WeaponState::None:
            setActive(kickBtn, true);
            setActive(throwBtn, true);
            setMove(punchBtn, movesSprites, movesLabels, 4);
            setActive(punchBtn, true);
            setMove(kickBtn, movesSprites, movesLabels, 3);
            setSprite(selectWeaponBtn, weaponSprites, 0);
            break;
        case WeaponState::Sword:
            setActive(kickBtn, true);
            setActive(throwBtn, false);
            setMove(punchBtn, movesSprites, movesLabels, 0);
            setActive(punchBtn, true);
            setMove(kickBtn, movesSprites, movesLabels, 1);
            setSprite(selectWeaponBtn, weaponSprites, 1);
            break;
        case WeaponState::Bow:
            // The bow has a single attack, so the punch button becomes its trigger and the other
            // two disappear.
            setActive(kickBtn, false);
            setActive(throwBtn, false);
            setMove(punchBtn, movesSprites, movesLabels, 2);
            setActive(punchBtn, true);
            setSprite(selectWeaponBtn, weaponSprites, 2);
            setActive(panelOf(arrowCounter), true);
            if (player->maxArrowContains <= 0 && GameConstants::currentLevel <= 0)
                setActive(punchBtn, false);
            break;
        // These weapons have no layout of their own; the attack buttons stay as the previous
        // weapon left them.
        case WeaponState::Rifle:
        case WeaponState::Pistol:
            break;
    }

    // Ties the shuriken count to the throw button, so it appears when unarmed and goes away with
    // the sword or bow.
    setActive(panelOf(surrikenCounter), isShown(throwBtn));
    if (player->maxSurrikenContains <= 0 && GameConstants::currentLevel <= 1)
        setActive(throwBtn, false);
    setActive(selectWeaponBtn, true);
}

// Hides the buttons one by one instead of the controls layer, so the rest of that layer stays
// usable. weaponSelected brings back those that fit the weapon in hand.
void HUD::HideControls() {
    setActive(selectWeaponBtn, false);
    setActive(kickBtn, false);
    setActive(throwBtn, false);
    setActive(punchBtn, false);
}

void HUD::showWeaponSwitchButton() {
    setActive(weaponSwitchBtn, true);
}

void HUD::HideWeaponSwitchButton() {
    setActive(weaponSwitchBtn, false);
}

void HUD::showHealPackButton() {
    setActive(healthRefillerBtn, true);
    startRoutine(ResetButtonAnimation(healthRefillerBtn));
}

// The reference is taken by value because the routine outlives its caller; it is resolved after
// the wait, as the button may be gone by then.
yk::Routine HUD::ResetButtonAnimation(yk::Ref<yk::Button> pBtn) {
    co_await yk::WaitSeconds(3.0f);
    yk::Button* button = pBtn.get();
    if (!button) co_return;
    // The animator is stopped before the scale is reset. Left running, it could write its own
    // scale over the normal size.
    if (auto* animator = button->sceneObject().getComponent<yk::Animator>())
        animator->setEnabled(false);
    button->transform().setLocalScale(yk::Vec3(1, 1, 1));
}

// Only the health value is set here; the bar catches up at the next onLateUpdate.
void HUD::UseHealthPack() {
    setActive(healthRefillerBtn, false);
    HeroCtrl* player = mPlayerConroller.get();
    if (!player && ninja) player = ninja->getComponent<HeroCtrl>();
    if (player) player->currentHealth = player->getTotalHealth();
}

void HUD::ShowBuySurrikenArrowConfirmationDialog(bool isSurriken) {
    playSound(kClick);
    playMusic(kDialogMusic);
    // Remembered until the video ends, when RewardEarned uses it to decide which stock grows.
    isSurrikenSelected = isSurriken;
    setActive(controlsLayer(), false);
    GameConstants::currentGameState = GameState::LevelPaused;
    currentMeue = GP_Menus::BuyArrowSurriken;
    showDialog(GP_Menus::BuyArrowSurriken);
}

void HUD::WatchVideoToGetSurrikenArrow() {
    playSound(kClick);
    isWatchVideoForReward = true;
    // The dialog promises more ammunition for a video: ask for one, with this HUD to reward.
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewardedAdToUser(this);
    else
        RewardedAdUnavailable();
}

void HUD::RewardEarned() {
    HeroCtrl* player = mPlayerConroller.get();
    if (!player && ninja) player = ninja->getComponent<HeroCtrl>();
    if (!player) return;
    // A reference to the chosen stock lets one addition serve both kinds: with 2 arrows and an
    // arrow request, the player ends up with 7.
    int& stock = isSurrikenSelected ? player->maxSurrikenContains : player->maxArrowContains;
    stock += kAmmunitionReward;
    isWatchVideoForReward = false;
}

void HUD::RewardedAdUnavailable() {
    // Typed into the message overlay over the dialog, like a warning, but not the level's one.
    yk::SceneObject* overlay = messageOverlay();
    // Child 1 is the skip button, which has no use here because no cut scene is running.
    setActive(childOf(overlay, 1), false);
    setActive(panelOf(cutSceneTxt), true);
    setActive(overlay, true);
    startRoutine(StartTextAnimation("No video to watch right now. Try again later."));
}

void HUD::showWarnningForUser(std::string pText) {
    // Once the flag is set, further warnings are dropped, not queued, which also keeps two of them
    // from typing into the same text together.
    if (isWarnningDisplayed) return;
    isWarnningDisplayed = true;
    yk::SceneObject* overlay = messageOverlay();
    setActive(childOf(overlay, 1), false);
    // A cut-scene text hides its panel when it ends; the warning types into the same one.
    setActive(panelOf(cutSceneTxt), true);
    setActive(overlay, true);
    startRoutine(StartTextAnimation(std::move(pText)));
}

// The string is held by value so that it lives in the routine across the waits. A 20-letter text
// takes about 1 + 20 * 0.1 + 1.25 = 4.25 seconds from start to hiding.
yk::Routine HUD::StartTextAnimation(std::string str) {
    setText(cutSceneTxt, "");
    co_await yk::WaitSeconds(1.0f);
    yk::Pace pace(0.1f);  // kept to game time on slow frames, as the cut-scene texts are
    for (char letter : str) {
        playSound(kLetterTyping);
        // Each letter is added to what the text shows at that moment, which is why the text is
        // emptied before the loop.
        if (yk::Text* t = cutSceneTxt.get()) t->setText(t->getText() + letter);
        co_await pace.next();
    }
    co_await yk::WaitSeconds(1.25f);
    setActive(messageOverlay(), false);
    setText(cutSceneTxt, "");
}

void HUD::AcceptChallenge() {
    playSound(kClick);
    GameConstants::isDungeonModeActivated = true;
    // The challenge number must be derived before currentLevel is set to 0 below. Levels other
    // than 1, 4 and 7 keep the earlier currentDungeonLevel.
    switch (GameConstants::currentLevel) {
        case 1:
            GameConstants::currentDungeonLevel = 0;
            break;
        case 4:
            GameConstants::currentDungeonLevel = 1;
            break;
        case 7:
            GameConstants::currentDungeonLevel = 2;
            break;
        default:
            break;
    }
    GameConstants::currentLevel = 0;
    leaveThroughLoading();
}

void HUD::RejectChallenge() {
    playSound(kClick);
    setActive(dialog(GP_Menus::Challenge), false);
}

// Flips the flag and shows the image for the new state: sprite 0 when the view is now on, sprite 1
// when it is now off.
void HUD::changeMapCameraStatus() {
    playSound(kClick);
    const bool wasOn = isMapCamVisible;
    isMapCamVisible = !isMapCamVisible;
    setSprite(showCamBtn, mapCamBtnSprites, wasOn ? 1 : 0);
}

void HUD::HideMap(float delay) {
    startRoutine(hideMapAfter(delay));
}

yk::Routine HUD::hideMapAfter(float delay) {
    co_await yk::WaitSeconds(delay);
    // The flag is tested after the wait, not before. If the player has already closed the map
    // meanwhile, an unconditional toggle would open it again.
    if (isMapCamVisible) changeMapCameraStatus();
}

// Brings the map button back after four seconds; the hiding itself does not happen here.
void HUD::HideMapCamFromHUD() {
    startRoutine(showMapButtonAfter(4.0f));
}

yk::Routine HUD::showMapButtonAfter(float delay) {
    co_await yk::WaitSeconds(delay);
    setActive(showCamBtn, true);
}

// ---- Reflection --------------------------------------------------------------------------

void HUD::reflect(yk::FieldList<HUD>& f) {
    // The quoted names are the keys by which level and interface data find these members, so a
    // misspelled one must keep its spelling even if the C++ member is renamed. The timed routines
    // are not listed; HideMap and HideMapCamFromHUD start theirs for callers that use names.
    f.field("ninja", &HUD::ninja)
        .field("leftStick", &HUD::leftStick)
        .field("touchPad", &HUD::touchPad)
        .field("nextLevelBtn", &HUD::nextLevelBtn)
        .field("showCamBtn", &HUD::showCamBtn)
        .field("weaponSwitchBtn", &HUD::weaponSwitchBtn)
        .field("selectWeaponBtn", &HUD::selectWeaponBtn)
        .field("healthRefillerBtn", &HUD::healthRefillerBtn)
        .field("climbBtn", &HUD::climbBtn)
        .field("kickBtn", &HUD::kickBtn)
        .field("punchBtn", &HUD::punchBtn)
        .field("throwBtn", &HUD::throwBtn)
        .field("objectiveTxt", &HUD::objectiveTxt)
        .field("arrowCounter", &HUD::arrowCounter)
        .field("surrikenCounter", &HUD::surrikenCounter)
        .field("cutSceneTxt", &HUD::cutSceneTxt)
        .field("playerProfile", &HUD::playerProfile)
        .field("isClimbBtnVisible", &HUD::isClimbBtnVisible)
        .field("playerHealthBar", &HUD::playerHealthBar)
        .field("mPlayerConroller", &HUD::mPlayerConroller)
        .field("isMapCamVisible", &HUD::isMapCamVisible)
        .field("isLevelFailed", &HUD::isLevelFailed)
        .field("isLevelCompleted", &HUD::isLevelCompleted)
        .field("mapCamBtnSprites", &HUD::mapCamBtnSprites)
        .field("weaponSprites", &HUD::weaponSprites)
        .field("movesSprites", &HUD::movesSprites)
        .field("movesLabels", &HUD::movesLabels)
        .field("mMap", &HUD::mMap)
        .field("mMapTarget", &HUD::mMapTarget)
        .field("currentMeue", &HUD::currentMeue)
        .field("isSurrikenSelected", &HUD::isSurrikenSelected)
        .field("isWatchVideoForReward", &HUD::isWatchVideoForReward)
        .field("isWarnningDisplayed", &HUD::isWarnningDisplayed)
        .operation("Back", &HUD::Back)
        .operation("PauseLevel", &HUD::PauseLevel)
        .operation("ResumeLevel", &HUD::ResumeLevel)
        .operation("HideAllDialogs", &HUD::HideAllDialogs)
        .operation("LevelObjective", &HUD::LevelObjective)
        .operation("HideLevelObjective", &HUD::HideLevelObjective)
        .operation("LevelFailed", &HUD::LevelFailed)
        .operation("LevelComplete", &HUD::LevelComplete)
        .operation("ShowRateUs", &HUD::ShowRateUs)
        .operation("HideRateUs", &HUD::HideRateUs)
        .operation("RateUs", &HUD::RateUs)
        .operation("RestartLevel", &HUD::RestartLevel)
        .operation("NextLevel", &HUD::NextLevel)
        .operation("LevelSelection", &HUD::LevelSelection)
        .operation("Home", &HUD::Home)
        .operation("SkikCutScene", &HUD::SkikCutScene)
        .operation("weaponSelected", &HUD::weaponSelected)
        .operation("HideControls", &HUD::HideControls)
        .operation("showWeaponSwitchButton", &HUD::showWeaponSwitchButton)
        .operation("HideWeaponSwitchButton", &HUD::HideWeaponSwitchButton)
        .operation("showHealPackButton", &HUD::showHealPackButton)
        .operation("UseHealthPack", &HUD::UseHealthPack)
        .operation("ShowBuySurrikenArrowConfirmationDialog",
                   &HUD::ShowBuySurrikenArrowConfirmationDialog)
        .operation("WatchVideoToGetSurrikenArrow", &HUD::WatchVideoToGetSurrikenArrow)
        .operation("showWarnningForUser", &HUD::showWarnningForUser)
        .operation("AcceptChallenge", &HUD::AcceptChallenge)
        .operation("RejectChallenge", &HUD::RejectChallenge)
        .operation("changeMapCameraStatus", &HUD::changeMapCameraStatus)
        .operation("HideMap", &HUD::HideMap)
        .operation("HideMapCamFromHUD", &HUD::HideMapCamFromHUD);
}

}  // namespace game
