#include "CutSceneText.h"

#include "FlightCamera.h"
#include "HUD.h"
#include "camera/HeroCamera.h"
#include "characters/EnemyWaveController.h"
#include "gameflow/GameConstants.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Model.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

constexpr int kLetterTyping = 16;
constexpr int kWaveLevel = 9;
// The controller's state that plays the camera's challenge clip.
constexpr const char* kChallengeState = "ChallengeFlight";
constexpr const char* kChallengeClip = "CutSceneCameraChallenge";

void playSound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(id);
}

void setActive(yk::SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void CutSceneText::onStart() {
    // The camera's flight waits for play to begin.
    if (!isAnimationStarted)
        if (auto* animator = sceneObject().getComponent<yk::Animator>())
            animator->setEnabled(false);
    if (yk::SceneObject* hudObject = engine().findWithTag("HUD"))
        mHUD = yk::Ref<HUD>(hudObject->getComponent<HUD>());
}

void CutSceneText::onUpdate() {
    if (isAnimationStarted || !playHasStarted()) return;
    isAnimationStarted = true;
    if (auto* animator = sceneObject().getComponent<yk::Animator>()) {
        animator->setEnabled(true);
        // A challenge has one text and its own waves to show: a flight of its own, where the
        // camera has one.
        const bool challengeFlight = animator->model && animator->model->findClip(kChallengeClip);
        if (GameConstants::isDungeonModeActivated && challengeFlight)
            animator->play(kChallengeState);
    }
    setControlsVisible(false);
}

std::string CutSceneText::textFor(int id) {
    if (GameConstants::isDungeonModeActivated) {
        const auto& texts = GameConstants::cutSceneDungeonTexts;
        return id >= 0 && size_t(id) < texts.size() ? texts[size_t(id)] : std::string();
    }
    const int level = GameConstants::currentLevel;
    const int perLevel = GameConstants::cutSceneTextsPerLevel;
    const auto& texts = GameConstants::cutSceneTexts;
    if (id < 0 || id >= perLevel || level < 0) return {};
    const size_t at = size_t(level) * size_t(perLevel) + size_t(id);
    return at < texts.size() ? texts[at] : std::string();
}

yk::Text* CutSceneText::hudText() const {
    const HUD* hud = mHUD.get();
    return hud ? hud->cutSceneTxt.get() : nullptr;
}

yk::SceneObject* CutSceneText::textPanel() const {
    const yk::Text* text = hudText();
    return text ? text->sceneObject().parent() : nullptr;
}

yk::SceneObject* CutSceneText::messageOverlay() const {
    const yk::SceneObject* panel = textPanel();
    return panel ? panel->parent() : nullptr;
}

void CutSceneText::showText(int id) {
    // A number without a text (a challenge's, or a level's empty cell) shows no empty panel.
    std::string text = textFor(id);
    if (text.empty()) return;
    setActive(messageOverlay(), true);
    setActive(textPanel(), true);
    startRoutine(StartTextAnimation(std::move(text)));
}

yk::Routine CutSceneText::StartTextAnimation(std::string str) {
    // No clearing first: every typing clears the text when it ends.
    co_await yk::WaitSeconds(1.0f);
    // Kept to game time (several letters in a slow frame), so that the clip's next text never
    // types into this one.
    yk::Pace pace(0.1f);
    for (char letter : str) {
        playSound(kLetterTyping);
        if (yk::Text* text = hudText()) text->setText(text->getText() + letter);
        co_await pace.next();
    }
    co_await yk::WaitSeconds(2.5f);
    setActive(textPanel(), false);
    if (yk::Text* text = hudText()) text->setText("");
}

void CutSceneText::BackToPlay() {
    if (FlightCamera* flight = FlightCamera::below(sceneObject())) flight->handBack();
    setActive(messageOverlay(), false);
    setControlsVisible(true);
    // The player's view comes back behind the ninja, however the flight left the camera.
    if (const HUD* hud = mHUD.get())
        if (hud->ninja)
            if (auto* view = hud->ninja->getComponent<HeroCamera>()) view->HandBack();
    if (GameConstants::currentLevel == kWaveLevel || GameConstants::isDungeonModeActivated)
        startEnemyWaves();
    sceneObject().setActive(false);
    yk::Log::info(GameConstants::isDungeonModeActivated
                      ? "CutSceneCompleted:E1:Dungeon:" +
                            std::to_string(GameConstants::currentDungeonLevel)
                      : "CutSceneCompleted:E1:Lvl:" + std::to_string(GameConstants::currentLevel));
}

// HUD::currentMeue turns to GamePlayHUD when the player closes the objective dialog.
bool CutSceneText::playHasStarted() const {
    const HUD* hud = mHUD.get();
    return hud && hud->currentMeue == GP_Menus::GamePlayHUD;
}

// HUD::controlsLayer is the HUD's child 0, the on-screen controls.
void CutSceneText::setControlsVisible(bool visible) {
    if (const HUD* hud = mHUD.get()) setActive(hud->controlsLayer(), visible);
}

// EnemyWaveController::StartEnemiesTracking sends the wave's guards after the player.
void CutSceneText::startEnemyWaves() {
    const yk::SceneObject* parent = sceneObject().parent();
    if (auto* waves = parent ? parent->getComponent<EnemyWaveController>() : nullptr)
        waves->StartEnemiesTracking();
}

void CutSceneText::reflect(yk::FieldList<CutSceneText>& f) {
    f.field("mHUD", &CutSceneText::mHUD)
        .field("isAnimationStarted", &CutSceneText::isAnimationStarted)
        .operation("showText", &CutSceneText::showText)
        .operation("BackToPlay", &CutSceneText::BackToPlay);
}

}  // namespace game
