#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class SceneObject;
class Text;
}  // namespace yk

namespace game {

class HUD;

// On the level's cut-scene camera (tag "CutSceneCamera"): once the player has closed the
// objective dialog it starts its own animation, whose clips call showText for the texts of
// the level (typed into the HUD's message overlay) and BackToPlay at their end. BackToPlay
// hands the controls back and, in the last level and in challenges, lets the enemy waves go.
class CutSceneText : public yk::Behaviour {
public:
    yk::Ref<HUD> mHUD;  // found through the tag "HUD"
    bool isAnimationStarted = false;

    void onStart() override;
    void onUpdate() override;

    // Called by the camera's clips with the text number 0, 1 or 2.
    void showText(int id);
    // The clip at its end, and the HUD's skip button.
    void BackToPlay();
    yk::Routine StartTextAnimation(std::string str);

    static void reflect(yk::FieldList<CutSceneText>& f);

private:
    static std::string textFor(int id);
    yk::Text* hudText() const;
    yk::SceneObject* textPanel() const;
    yk::SceneObject* messageOverlay() const;
    // The HUD's dialog state and its controls layer.
    bool playHasStarted() const;
    void setControlsVisible(bool visible);
    // The enemy-wave controller on this object's parent.
    void startEnemyWaves();
};

}  // namespace game
