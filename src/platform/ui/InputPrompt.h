#pragma once

#include <string>

#include "../core/Behaviour.h"
#include "../core/TypeInfo.h"

namespace yk {

// Shows on its object's Text what presses a virtual button on the device the player used
// last: the pad button's name after a pad ("A", "RB"), the key after the keyboard or mouse
// ("Space", "J"), nothing after a touch (the button itself is what a finger presses). It
// follows the bindings as the player changes them.
class InputPrompt : public Behaviour {
public:
    std::string button;  // the virtual button ("Jump", "Punch", ...)

    void onLateUpdate() override;

    // What the prompt reads for the player's last device and the current bindings.
    std::string promptText() const;

    static void reflect(FieldList<InputPrompt>& f);
};

}  // namespace yk
