#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace yk {

// Buttons and sticks of a standard game controller, named by their place (the face buttons
// by the positions south, east, west, north, whatever letters a maker prints on them).
enum class GamepadButton : int {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// The button as a common pad prints it: A, B, X, Y (south, east, west, north), LB, RB,
// Back, Start, L3, R3 and the d-pad's Up, Down, Left, Right.
std::string_view gamepadButtonName(GamepadButton b);

enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Raw state of the game controllers, merged: any pad holding a button holds it.
// Stick axes are -1..1 with y down (as the devices report it); triggers 0..1.
class Gamepad {
public:
    bool button(GamepadButton b) const { return held_[index(b)] > 0; }
    bool buttonDown(GamepadButton b) const { return down_[index(b)]; }
    bool buttonUp(GamepadButton b) const { return up_[index(b)]; }
    float axis(GamepadAxis a) const { return axes_[size_t(a)]; }

    void press(GamepadButton b);
    void release(GamepadButton b);
    void setAxis(GamepadAxis a, float value);
    // A controller went away: everything it held is let go.
    void releaseAll();

    void beginFrame();

private:
    static size_t index(GamepadButton b) { return size_t(b); }
    static constexpr size_t kButtons = size_t(GamepadButton::Count);
    std::array<int, kButtons> held_{};
    std::array<bool, kButtons> down_{};
    std::array<bool, kButtons> up_{};
    std::array<float, size_t(GamepadAxis::Count)> axes_{};
};

}  // namespace yk
