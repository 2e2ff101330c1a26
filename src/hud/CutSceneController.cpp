/*
 * Runs a level's opening from a silent wait to the objective dialog. onStart holds the animator
 * and hides the controls, then StartCutScene either lets the clip run or opens the objective
 * directly. Each text the clip asks for starts two routines side by side, one typing the letters
 * and one hiding the dialog after its delay. SkipCutScene cancels the pending hidings and starts a
 * last one, which sees isCutSceneSkiped, opens the objective and switches this object off.
 */
#include "CutSceneController.h"

#include "FlightCamera.h"
#include "HUD.h"
#include "gameflow/GameConstants.h"
#include "platform/animation/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

constexpr int kClick = 0;
constexpr int kLetterTyping = 16;
constexpr int kCutSceneMusic = 5;

void playSound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(id);
}

void playMusic(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(id);
}

// An empty reference is passed over, so scene fields may stay unset.
void setActive(const yk::Ref<yk::SceneObject>& object, bool active) {
    if (yk::SceneObject* o = object.get()) o->setActive(active);
}

}  // namespace

// Built once, on the first call. Every controller copies it into cutSceneTexts, and textAt reads
// that copy. Unused cells hold empty strings: row 0 has three texts, row 2 only one.
const CutSceneController::TextTable& CutSceneController::openingTexts() {
    static const TextTable kTexts = {{
        {"Now you back into your city to save your people from King and take revenge!",
         "These are the castle guards, you should kill them all and reach inside the ring!",
         "Warning! He is the captain guard. Hint: Stay away from his sight.", ""},
        {"Warning! These are the captain guards, Use bow to kill them. Hint: Stay away from "
         "their sights!",
         "Collects the treasure key and kill all the protecting guards!", "", ""},
        {"Kill the Captain guards because they protects the king!", "", "", ""},
        {"The Royal guard which has the keys of Royal presioner, kill and got the key!",
         "Go inside the building and collects the Magna Carta!", "", ""},
        {"Takeout all the guards and help to escape the Royal presioner!",
         "They are surrounding around the building.", "", ""},
        {"Finally you escape the Royal presioner. Now, your next mission is to collect the "
         "Royal treasure key from head guard!",
         "Takeout all the guards and go inside the Royal area.", "", ""},
        {"Kill all the guards and collect the treasure!",
         "He has the keys of Royal presioners, kill and got the key!",
         "Priest is waiting for your help!", ""},
        {"The Royal guard which has the keys of Royal presioner, kill and got the key!",
         "This is secret room of castle!", "", ""},
        {"Finally you escape the Royal presioner. Now, your next mission is to collect the "
         "Royal documents from Royal area!",
         "He is the Royal Captain guard, kill him to get access of King!", "", ""},
        {"Its time to say - Do or Die! Kill the King!", "", "", ""},
    }};
    return kTexts;
}

void CutSceneController::onStart() {
    // The level's clip waits for StartCutScene to choose it.
    if (auto* animator = sceneObject().getComponent<yk::Animator>()) animator->setEnabled(false);
    // The size must be read before the first hiding sets sizeDelta to zero; ShowCutSceneDialog
    // restores it from here.
    if (const yk::SceneObject* dialog = cutSceneDialog.get())
        if (const auto* rect = dialog->getComponent<yk::RectTransform>())
            dialogSize_ = rect->sizeDelta;
    currentTextID = 0;
    // Nothing of the level's controls shows before the level has begun: the wait ends with
    // them shown (no cut scene) or leaves them to the cut scene's end.
    HideAndShowOtherControls(false);
    startRoutine(StartCutScene());
}

// A negative level, or one beyond the end of the list, counts as having no cut scene, so the list
// may be shorter than kLevels.
bool CutSceneController::hasCutScene(int level) const {
    return level >= 0 && size_t(level) < cutScenes.size() && cutScenes[size_t(level)];
}

// Out-of-range numbers give an empty string, which showNextCutSceneText treats as nothing to show.
// So a clip may ask more than four times: the fifth call has id 4 and shows nothing.
std::string CutSceneController::textAt(int level, int id) const {
    if (level < 0 || level >= kLevels || id < 0 || id >= kTextsPerLevel) return {};
    return cutSceneTexts[size_t(level)][size_t(id)];
}

yk::Animator* CutSceneController::dialogAnimator() const {
    const yk::SceneObject* dialog = cutSceneDialog.get();
    return dialog ? dialog->getComponent<yk::Animator>() : nullptr;
}

yk::Routine CutSceneController::StartCutScene() {
    co_await yk::WaitSeconds(2.0f);
    // Read after the wait, so the level that counts is the one current 2 s after the start.
    const int level = GameConstants::currentLevel;
    if (hasCutScene(level)) {
        playMusic(kCutSceneMusic);
        setActive(skipBtn, true);
        // Repeats the hiding done in onStart, for controls that were shown during the wait.
        HideAndShowOtherControls(false);
        if (auto* animator = sceneObject().getComponent<yk::Animator>()) {
            animator->setEnabled(true);
            // Level 3 sets "isLevel3"; the animation controller must have a bool of exactly that
            // name for its clip to be chosen.
            animator->setBool("isLevel" + std::to_string(level), true);
        }
    } else {
        HideAndShowOtherControls(true);
        openLevelObjective();
    }
}

void CutSceneController::showNextCutSceneText(float hideDelay) {
    // An empty cell is passed over without showing an empty dialog.
    std::string text = textAt(GameConstants::currentLevel, currentTextID);
    // Counted before the check, so an empty cell uses up its turn and the next call moves on to
    // the next column.
    ++currentTextID;
    if (text.empty()) return;
    // Typing and hiding start together, so hideDelay must cover the 1 s lead-in as well as the
    // letters. At 0.05 s a letter, 60 letters are complete after about 4 s, and only the delay
    // beyond that is left for reading the whole text.
    startRoutine(StartTextAnimation(std::move(text)));
    ShowCutSceneDialog(hideDelay);
}

void CutSceneController::ShowCutSceneDialog(float hideDelay) {
    if (yk::Animator* animator = dialogAnimator()) animator->setEnabled(true);
    // The last hiding squeezed the rectangle to nothing; give the dialog its size back.
    if (yk::SceneObject* dialog = cutSceneDialog.get())
        if (auto* rect = dialog->getComponent<yk::RectTransform>()) rect->sizeDelta = dialogSize_;
    setActive(cutSceneDialog, true);
    // The handle is kept so that a skip can stop this hiding. Handles of finished hidings stay in
    // the list until then.
    if (yk::RoutineHandle h = startRoutine(HideCutSceneDialog(hideDelay))) hidings_.push_back(h);
}

// Serves both a text's normal end and the skip, which differ only in isCutSceneSkiped when the
// waits are over. A skip passes 0.1 s and the second wait adds 0.1 s, so the objective opens about
// 0.2 s after the click.
yk::Routine CutSceneController::HideCutSceneDialog(float delay) {
    co_await yk::WaitSeconds(delay);
    if (yk::Animator* animator = dialogAnimator()) animator->setEnabled(false);
    setActive(cutSceneDialog, false);
    if (yk::SceneObject* dialog = cutSceneDialog.get())
        if (auto* rect = dialog->getComponent<yk::RectTransform>()) rect->sizeDelta = yk::Vec2(0);
    co_await yk::WaitSeconds(0.1f);
    setActive(cutSceneDialog, false);
    // Between texts the flag is false, and this object stays active for the clip to go on.
    if (isCutSceneSkiped) {
        openLevelObjective();
        sceneObject().setActive(false);
    }
}

void CutSceneController::SkipCutScene() {
    // The button and the clip's end may both ask; the first one ends the cut scene.
    if (isCutSceneSkiped) return;
    // Set before the last hiding starts, since that routine reads the flag to decide whether to
    // open the objective. It also makes later calls return at the top.
    isCutSceneSkiped = true;
    // The player sees his own camera again now, not when the object goes 0.2 s later.
    if (FlightCamera* flight = FlightCamera::below(sceneObject())) flight->handBack();
    // A text's own hiding would otherwise open the objective before the skip's does.
    for (yk::RoutineHandle h : hidings_) stopRoutine(h);
    hidings_.clear();
    setActive(skipBtn, false);
    playSound(kClick);
    if (yk::Animator* animator = dialogAnimator()) animator->setEnabled(false);
    startRoutine(HideCutSceneDialog(0.1f));
}

void CutSceneController::HideAndShowOtherControls(bool visible) {
    for (const auto& control : otherControls) setActive(control, visible);
}

// The string is taken by value because the routine goes on after its caller has returned and needs
// a copy of its own.
yk::Routine CutSceneController::StartTextAnimation(std::string str) {
    if (yk::Text* text = cutSceneTxt.get()) text->setText("");
    co_await yk::WaitSeconds(1.0f);
    // Kept to game time: on slow frames the letters due come together, so a text never runs
    // into the next one the clip shows.
    yk::Pace pace(letterDelay.seconds);
    for (size_t i = 0; i < str.size(); ++i) {
        // Sounds on letters 0, 3, 6 and so on, so 60 letters make 20 sounds.
        if (i % 3 == 0) playSound(kLetterTyping);
        // Appends one byte a step, which suits the plain ASCII texts of the table; a multi-byte
        // character would be shown in pieces.
        if (yk::Text* text = cutSceneTxt.get()) text->setText(text->getText() + str[i]);
        co_await pace.next();
    }
}

// HUD::LevelObjective opens the objective dialog with the level's own text.
void CutSceneController::openLevelObjective() {
    if (HUD* hud = mHUD.get()) hud->LevelObjective();
}

// The cut scene's clips call showNextCutSceneText and SkipCutScene, so these strings must change
// together with the clips. cutSceneTexts is not listed, which keeps the text table out of
// reflection.
void CutSceneController::reflect(yk::FieldList<CutSceneController>& f) {
    f.field("mHUD", &CutSceneController::mHUD)
        .field("cutScenes", &CutSceneController::cutScenes)
        .field("otherControls", &CutSceneController::otherControls)
        .field("cutSceneDialog", &CutSceneController::cutSceneDialog)
        .field("skipBtn", &CutSceneController::skipBtn)
        .field("cutSceneTxt", &CutSceneController::cutSceneTxt)
        .field("currentTextID", &CutSceneController::currentTextID)
        .field("letterDelay", &CutSceneController::letterDelay)
        .field("isCutSceneSkiped", &CutSceneController::isCutSceneSkiped)
        .operation("showNextCutSceneText", &CutSceneController::showNextCutSceneText)
        .operation("SkipCutScene", &CutSceneController::SkipCutScene)
        .operation("ShowCutSceneDialog", &CutSceneController::ShowCutSceneDialog)
        .operation("HideAndShowOtherControls", &CutSceneController::HideAndShowOtherControls);
}

}  // namespace game
