#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Joystick.h"

namespace game {

// The level's heads-up display, on the object tagged "HUD". For now it carries the links and
// flags the player controller reads and writes; its dialogs, counters and buttons are built
// on top of these.
class HUD : public yk::Behaviour {
public:
    // Level data.
    yk::Ref<yk::SceneObject> ninja;   // the player's object
    yk::Ref<yk::Joystick> leftStick;  // the movement joystick ("Horizontal", "Vertical")
    yk::Ref<yk::SceneObject> mMap;    // the mini-map; the player makes itself its target
    // The mini-map's target, set by the player controller at its set-up.
    yk::Ref<yk::SceneObject> mMapTarget;

    // Set while the player stands in a trigger volume named "Climb"; shows the climb button.
    bool isClimbBtnVisible = false;

    static void reflect(yk::FieldList<HUD>& f);
};

}  // namespace game
