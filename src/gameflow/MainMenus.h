#pragma once

#include <string>

#include "advertising/RewardReceiver.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class Image;
class SceneObject;
}  // namespace yk

namespace game {

// The title screen and the level selection: reads the saved progress once per run, plays a
// short fake loading bar, marks the open levels, offers a video for the next locked level and
// hands the chosen level to the loading scene.
class MainMenus : public RewardReceiver {
public:
    yk::Ref<yk::SceneObject> mainMenu;
    yk::Ref<yk::SceneObject> levelSelectionMenu;
    yk::Ref<yk::SceneObject> rateUsBtn;
    yk::Ref<yk::SceneObject> loadingMenu;
    // Child i is level i's button; its child 0 is the lock overlay, child 1 the watch-video
    // button.
    yk::Ref<yk::SceneObject> levels;
    yk::Ref<yk::Image> loadingBar;

    static void reflect(yk::FieldList<MainMenus>& f);

    void onStart() override;
    void onUpdate() override;

    // Button handlers.
    void PlayGame();
    void PlayLevel(int selectLevel);
    void WatchVideoToUnlockNextLevel();
    void MoreGames();
    void PrivacyPolicy();
    void RateUs();
    void ExistGame();
    void BackKeyPressed();
    void ClickSkipped();

    void UnlockLevelAfterWatchingVideo();
    // The reward of the video it asked for: the next level.
    void RewardEarned() override { UnlockLevelAfterWatchingVideo(); }
    // No video to show after all: the offer says so for a moment, then goes.
    void RewardedAdUnavailable() override;

private:
    yk::Routine withdrawVideoOffer(int level);
    yk::Routine LoadingMenu();
    void playClick();
    void openLink(const std::string& url);
    void showWatchVideoAfter(int level);
    yk::SceneObject* levelPart(int level, size_t part) const;
};

}  // namespace game
