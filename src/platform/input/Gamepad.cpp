/*
 * Merges the controllers into one state by counting the holds on each button. press and release
 * set the down_ and up_ flags only at the first hold and the last let-go; beginFrame clears those
 * flags, while held_ and axes_ carry over between frames.
 */
#include "Gamepad.h"

#include <algorithm>

namespace yk {

std::string_view gamepadButtonName(GamepadButton b) {
    static constexpr std::array<std::string_view, size_t(GamepadButton::Count)> names = {
        "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "L3", "R3", "Up", "Down", "Left", "Right"};
    const size_t i = size_t(b);
    return i < names.size() ? names[i] : "?";
}

void Gamepad::press(GamepadButton b) {
    const size_t i = index(b);
    if (i >= kButtons) return;
    if (held_[i] == 0) down_[i] = true;
    ++held_[i];
}

void Gamepad::release(GamepadButton b) {
    const size_t i = index(b);
    // A release with no hold counted, such as one arriving after releaseAll, is dropped so the
    // count cannot go negative.
    if (i >= kButtons || held_[i] == 0) return;
    if (--held_[i] == 0) up_[i] = true;
}

void Gamepad::setAxis(GamepadAxis a, float value) {
    if (size_t(a) >= axes_.size()) return;
    axes_[size_t(a)] = std::clamp(value, -1.0f, 1.0f);
}

void Gamepad::releaseAll() {
    for (size_t i = 0; i < kButtons; ++i)
        if (held_[i] > 0) {
            held_[i] = 0;
            up_[i] = true;
        }
    axes_.fill(0);
}

void Gamepad::beginFrame() {
    down_.fill(false);
    up_.fill(false);
}

}  // namespace yk
