#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Gamepad.h"
#include "Key.h"

namespace yk {

class Input;
class Preferences;
class VirtualInput;

// Keyboard, mouse and game-controller bindings of the on-screen controls, so the touch game
// plays on a desktop: four keys (WASD), the arrows, the left stick or the d-pad drive the
// joystick's axes, the mouse with its right button held (or the right stick) drags the
// touchpad, keys and pad buttons press the named virtual buttons, and the pad's Start and Back
// are the back key. The four move keys and the button keys and pad buttons can be bound anew;
// the bindings and the look speeds are kept in the preferences.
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
    // How fast one kind of look input turns the view, and whether it pitches the other way.
    struct LookSpeed {
        float scale = 1;
        bool invertY = false;
        bool operator==(const LookSpeed&) const = default;
    };

    // The key actions that move rather than press a button.
    static constexpr const char* kMoveForward = "MoveForward";
    static constexpr const char* kMoveBack = "MoveBack";
    static constexpr const char* kMoveLeft = "MoveLeft";
    static constexpr const char* kMoveRight = "MoveRight";
    // Look speeds are kept as percentages within these.
    static constexpr int kMinLookPercent = 10;
    static constexpr int kMaxLookPercent = 400;

    // Stick values below this are rest.
    float stickDeadZone = 0.2f;
    // Touchpad units per window pixel of mouse drag, at a 720-pixel-high window.
    float mouseTouchpadScale = 0.1f;
    // Touchpad units per second with the right stick pushed fully.
    float stickTouchpadSpeed = 60.0f;
    LookSpeed mouseLook;
    LookSpeed touchLook;  // fingers on the on-screen touchpad
    LookSpeed stickLook;

    DesktopBindings();

    const std::vector<KeyButton>& keyButtons() const { return keyButtons_; }
    const std::vector<PadButton>& padButtons() const { return padButtons_; }

    // Every action a key can be bound to: the four moves, then the buttons.
    std::vector<std::string> keyActions() const;
    // The key of `action`; Unknown for an action there is none of.
    Key keyFor(std::string_view action) const;
    std::optional<GamepadButton> padFor(std::string_view action) const;
    // Binds `key` to `action`; an action that had the key takes this one's old key instead,
    // so no key does two things. False (nothing changed) for an unknown action or a key the
    // game keeps for itself.
    bool bindKey(std::string_view action, Key key);
    bool bindPad(std::string_view action, GamepadButton pad);
    // The keys the game keeps: back, the function keys and the camera keys.
    static bool isBindable(Key key);
    static bool isBindable(GamepadButton pad);
    void resetBindings();

    // The bindings and look speeds from the preferences; what is missing or broken keeps its
    // default (an unknown key code, a reserved key), and speeds are held within their range.
    void load(const Preferences& prefs);
    // Writes them into `prefs` (the caller saves the file).
    void store(Preferences& prefs) const;
    static std::string keyPreference(std::string_view action);
    static std::string padPreference(std::string_view action);

    // Once per frame, after the devices' events of the frame are in `input`.
    void apply(Input& input, VirtualInput& controls, float deltaTime);

    // A stick axis with the dead zone taken out and the rest rescaled to 0..1.
    static float deadZoned(float value, float deadZone);

private:
    void updateHolder(bool down, bool pressedThisFrame, size_t slot, const std::string& button,
                      VirtualInput& controls);
    Key* keySlot(std::string_view action);

    std::array<Key, 4> moveKeys_;  // forward, back, left, right
    std::vector<KeyButton> keyButtons_;
    std::vector<PadButton> padButtons_;
    // Which binding currently holds its virtual button (keys first, then pad buttons).
    std::vector<bool> holding_;
};

}  // namespace yk
