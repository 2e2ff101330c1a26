#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class ClipPlayer;
class SceneObject;
}  // namespace yk

namespace game {

class MainMenus;

// The praying figure of the title screen: walks up to its mark, changes the menu's
// background on the way, then prays ("dua") and brings in two more scene pieces.
class PriestMenuController : public yk::Behaviour {
public:
    yk::Ref<yk::SceneObject> target;
    float speed = 1;
    yk::Ref<MainMenus> mMainMenu;
    // Switched on 3 s and 5 s after the figure stops.
    std::vector<yk::Ref<yk::SceneObject>> animations;
    bool isStopWalking = false;
    bool isBGVisible = false;

    static void reflect(yk::FieldList<PriestMenuController>& f);

    void onStart() override;
    void onUpdate() override;

private:
    yk::Routine StartPriestingOnNinja();
    void showBackground();
    void activateAnimation(size_t index);

    yk::ClipPlayer* mAnimat = nullptr;
};

}  // namespace game
