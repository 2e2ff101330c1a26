#pragma once

#include <string>
#include <vector>

#include "Gamepad.h"
#include "Key.h"

namespace yk {

class Input;
class VirtualInput;

// Keyboard, mouse and game-controller bindings of the on-screen controls, so the touch game
// plays on a desktop: WASD, the arrows, the left stick or the d-pad drive the joystick's axes, the
// mouse with its right button held (or the right stick) drags the touchpad, keys and pad buttons
// press the named virtual buttons, and the pad's Start and Back are the back key.
class DesktopBindings {
public:
    struct KeyButton {
        Key key;
        std::string button;
    };
    struct PadButton {
        GamepadButton pad;
        std::string button;
    };

    // Stick values below this are rest.
    float stickDeadZone = 0.2f;
    // Touchpad units per window pixel of mouse drag, at a 720-pixel-high window.
    float mouseTouchpadScale = 0.1f;
    // Touchpad units per second with the right stick pushed fully.
    float stickTouchpadSpeed = 60.0f;

    DesktopBindings();

    const std::vector<KeyButton>& keyButtons() const { return keyButtons_; }
    const std::vector<PadButton>& padButtons() const { return padButtons_; }

    // Once per frame, after the devices' events of the frame are in `input`.
    void apply(Input& input, VirtualInput& controls, float deltaTime);

    // A stick axis with the dead zone taken out and the rest rescaled to 0..1.
    static float deadZoned(float value, float deadZone);

private:
    void updateHolder(bool down, bool pressedThisFrame, size_t slot, const std::string& button,
                      VirtualInput& controls);

    std::vector<KeyButton> keyButtons_;
    std::vector<PadButton> padButtons_;
    // Which binding currently holds its virtual button (keys first, then pad buttons).
    std::vector<bool> holding_;
};

}  // namespace yk
