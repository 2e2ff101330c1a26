#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class Animator;
class Text;
}  // namespace yk

namespace game {

class HUD;

// Plays the level's opening cut scene, if it has one, 2 s after the level starts: sets the
// bool "isLevel<N>" of its own animation controller, whose clips call showNextCutSceneText
// for each text and SkipCutScene at their end. Ending the cut scene (or having none) opens
// the HUD's objective dialog.
class CutSceneController : public yk::Behaviour {
public:
    static constexpr int kLevels = 10;
    static constexpr int kTextsPerLevel = 4;
    using TextTable = std::array<std::array<std::string, kTextsPerLevel>, kLevels>;

    yk::Ref<HUD> mHUD;
    // Entry i set: level i has a cut scene (only whether it is set counts).
    std::vector<yk::Ref<yk::SceneObject>> cutScenes =
        std::vector<yk::Ref<yk::SceneObject>>(kLevels);
    std::vector<yk::Ref<yk::SceneObject>> otherControls;  // hidden while a cut scene plays
    yk::Ref<yk::SceneObject> cutSceneDialog;              // with its own animation controller
    yk::Ref<yk::SceneObject> skipBtn;
    yk::Ref<yk::Text> cutSceneTxt;  // the dialog's text
    int currentTextID = 0;
    yk::WaitSeconds letterDelay{0.05f};  // the pace of every typing
    bool isCutSceneSkiped = false;
    // Row: level index; column: currentTextID.
    TextTable cutSceneTexts = openingTexts();

    static const TextTable& openingTexts();

    void onStart() override;

    // Called by the cut scene's clips, once per text.
    void showNextCutSceneText(float hideDelay);
    // The skip button, and the clip at its end.
    void SkipCutScene();
    void ShowCutSceneDialog(float hideDelay);
    void HideAndShowOtherControls(bool visible);

    yk::Routine StartCutScene();
    yk::Routine HideCutSceneDialog(float delay);
    yk::Routine StartTextAnimation(std::string str);

    static void reflect(yk::FieldList<CutSceneController>& f);

private:
    bool hasCutScene(int level) const;
    std::string textAt(int level, int id) const;
    yk::Animator* dialogAnimator() const;
    // The HUD's objective dialog.
    void openLevelObjective();

    yk::Vec2 dialogSize_{0};
    // Hiding routines started for the texts; a skip replaces them with its own.
    std::vector<yk::RoutineHandle> hidings_;
};

}  // namespace game
