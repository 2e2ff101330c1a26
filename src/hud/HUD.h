#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GP_Menus.h"
#include "advertising/RewardReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Joystick.h"

namespace yk {
class Button;
class Slider;
class Text;
class Texture;
class TouchPad;
}  // namespace yk

namespace game {

class HeroCtrl;

// The level's heads-up display, on the object tagged "HUD". Its children, by index: 0 the
// controls layer, 1 the dialog container (child v is the dialog of GP_Menus value v), 2 the
// message overlay (child 0 the text panel holding `cutSceneTxt`, child 1 the skip button).
// After each frame it follows the game state: it opens the objective, level-failed and
// level-complete dialogs, keeps the counters and the health bar current, and runs the
// level-flow and in-play buttons.
class HUD : public RewardReceiver {
public:
    // Level data.
    yk::Ref<yk::SceneObject> ninja;   // the player's object
    yk::Ref<yk::Joystick> leftStick;  // the movement joystick ("Horizontal", "Vertical")
    yk::Ref<yk::TouchPad> touchPad;   // the camera's touchpad
    yk::Ref<yk::Button> nextLevelBtn;
    yk::Ref<yk::Button> showCamBtn;  // map-view toggle
    yk::Ref<yk::Button> weaponSwitchBtn;
    yk::Ref<yk::Button> selectWeaponBtn;
    yk::Ref<yk::Button> healthRefillerBtn;
    yk::Ref<yk::Button> climbBtn;
    yk::Ref<yk::Button> kickBtn;
    yk::Ref<yk::Button> punchBtn;
    yk::Ref<yk::Button> throwBtn;
    yk::Ref<yk::Text> objectiveTxt;
    // Each counter sits in a panel that is shown or hidden as a whole.
    yk::Ref<yk::Text> arrowCounter;
    yk::Ref<yk::Text> surrikenCounter;
    yk::Ref<yk::Text> cutSceneTxt;
    // Player panel; its child 1 carries the health slider.
    yk::Ref<yk::SceneObject> playerProfile;

    // Set while the player stands in a trigger volume named "Climb"; shows the climb button.
    bool isClimbBtnVisible = false;

    yk::Ref<yk::Slider> playerHealthBar;  // found in `playerProfile` once the player is known
    yk::Ref<HeroCtrl> mPlayerConroller;   // taken from `ninja`
    bool isMapCamVisible = true;
    bool isLevelFailed = false;
    bool isLevelCompleted = false;

    // Button images (level data): map view on/off; weapon-select for none, sword, bow;
    // attack moves (see weaponSelected), each with the caption its button then shows.
    std::vector<std::shared_ptr<yk::Texture>> mapCamBtnSprites;
    std::vector<std::shared_ptr<yk::Texture>> weaponSprites;
    std::vector<std::shared_ptr<yk::Texture>> movesSprites;
    std::vector<std::string> movesLabels;

    yk::Ref<yk::SceneObject> mMap;  // the mini-map; the player makes itself its target
    // The mini-map's target, set by the player controller at its set-up.
    yk::Ref<yk::SceneObject> mMapTarget;

    // The dialog last opened, or GamePlayHUD while play runs.
    GP_Menus currentMeue = GP_Menus::LevelObjective;
    bool isSurrikenSelected = false;
    bool isWatchVideoForReward = false;
    bool isWarnningDisplayed = false;

    void onStart() override;
    void onLateUpdate() override;

    // Level flow.
    void Back();
    void PauseLevel();
    void ResumeLevel();
    void HideAllDialogs();
    void LevelObjective();
    void HideLevelObjective();
    void LevelFailed();
    void LevelComplete();
    void ShowRateUs();
    void HideRateUs();
    void RateUs();
    void RestartLevel();
    void NextLevel();
    void LevelSelection();
    void Home();
    void SkikCutScene();

    // In-play controls.
    void weaponSelected();
    void HideControls();
    void showWeaponSwitchButton();
    void HideWeaponSwitchButton();
    void showHealPackButton();
    void UseHealthPack();
    void ShowBuySurrikenArrowConfirmationDialog(bool isSurriken);
    // Asks for a rewarded video; its reward is kAmmunitionReward more of what the dialog was
    // opened for (shurikens or arrows).
    void WatchVideoToGetSurrikenArrow();
    void RewardEarned() override;
    void RewardedAdUnavailable() override;
    static constexpr int kAmmunitionReward = 5;
    void showWarnningForUser(std::string pText);
    void AcceptChallenge();
    void RejectChallenge();
    void changeMapCameraStatus();
    // Start their timed routines (interface data calls them by name).
    void HideMap(float delay);
    void HideMapCamFromHUD();

    // Timed routines.
    yk::Routine showLevelEndDelay();
    yk::Routine ResetButtonAnimation(yk::Ref<yk::Button> pBtn);
    yk::Routine StartTextAnimation(std::string str);

    // The HUD's three layers, by child index; null when the layout lacks one.
    yk::SceneObject* controlsLayer() const;
    yk::SceneObject* dialogContainer() const;
    yk::SceneObject* messageOverlay() const;
    // Dialog `menu` of the container; null when there is none.
    yk::SceneObject* dialog(GP_Menus menu) const;

    static void reflect(yk::FieldList<HUD>& f);

private:
    void setPlayerStatus();
    void setPlayerKinematic(bool kinematic);
    void showDialog(GP_Menus menu);
    void leaveThroughLoading();
    yk::Routine hideMapAfter(float delay);
    yk::Routine showMapButtonAfter(float delay);
    void backToPlayOnCutSceneCamera();
};

}  // namespace game
