#include "DesktopBindings.h"

#include <algorithm>
#include <cmath>

#include "Input.h"
#include "VirtualInput.h"

namespace yk {

DesktopBindings::DesktopBindings()
    : keyButtons_{{Key::Space, "Jump"},     {Key::J, "Punch"}, {Key::K, "Kick"},
                  {Key::C, "SelectWeapon"}, {Key::E, "Climb"}, {Key::G, "Throw"},
                  {Key::V, "CamControl"}},
      padButtons_{{GamepadButton::South, "Jump"},
                  {GamepadButton::West, "Punch"},
                  {GamepadButton::North, "Kick"},
                  {GamepadButton::East, "Climb"},
                  {GamepadButton::LeftShoulder, "SelectWeapon"},
                  {GamepadButton::RightShoulder, "Throw"},
                  {GamepadButton::RightStick, "CamControl"}} {
    holding_.assign(keyButtons_.size() + padButtons_.size(), false);
}

float DesktopBindings::deadZoned(float value, float deadZone) {
    const float a = std::fabs(value);
    if (a <= deadZone) return 0;
    const float scaled = std::min(1.0f, (a - deadZone) / std::max(1e-6f, 1.0f - deadZone));
    return value < 0 ? -scaled : scaled;
}

void DesktopBindings::updateHolder(bool down, bool pressedThisFrame, size_t slot,
                                   const std::string& button, VirtualInput& controls) {
    // A press and release within one frame still counts as a press.
    if ((down || pressedThisFrame) && !holding_[slot]) {
        controls.pressButton(button);
        holding_[slot] = true;
    }
    if (!down && holding_[slot]) {
        controls.releaseButton(button);
        holding_[slot] = false;
    }
}

void DesktopBindings::apply(Input& input, VirtualInput& controls, float deltaTime) {
    const Gamepad& pad = input.gamepad();

    auto held = [&](Key a, Key b, GamepadButton dpad) {
        return input.key(a) || input.key(b) || pad.button(dpad);
    };
    auto axisOf = [&](bool plus, bool minus) {
        return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
    };
    // Devices report stick y down; the joystick's "Vertical" is up.
    const float h = axisOf(held(Key::D, Key::Right, GamepadButton::DpadRight),
                           held(Key::A, Key::Left, GamepadButton::DpadLeft)) +
                    deadZoned(pad.axis(GamepadAxis::LeftX), stickDeadZone);
    const float v = axisOf(held(Key::W, Key::Up, GamepadButton::DpadUp),
                           held(Key::S, Key::Down, GamepadButton::DpadDown)) -
                    deadZoned(pad.axis(GamepadAxis::LeftY), stickDeadZone);
    // Added to whatever the on-screen stick gives this frame; the reader clamps the sum.
    if (h != 0) controls.addAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    if (v != 0) controls.addAxis("Vertical", std::clamp(v, -1.0f, 1.0f));

    Vec2 drag{0};
    if (input.mouseButton(1)) {
        const float perPixel = mouseTouchpadScale * 720.0f / std::max(1.0f, input.screenSize().y);
        drag += Vec2(input.axis("Mouse X"), input.axis("Mouse Y")) * perPixel;
    }
    const Vec2 stickDrag = Vec2(deadZoned(pad.axis(GamepadAxis::RightX), stickDeadZone),
                                -deadZoned(pad.axis(GamepadAxis::RightY), stickDeadZone)) *
                           (stickTouchpadSpeed * deltaTime);
    drag += stickDrag;
    if (drag != Vec2(0)) controls.addTouchpad(drag);
    // Whatever reads the pointer axes (the orbiting camera) hears the right stick as the
    // mouse motion that drags the touchpad as far.
    if (stickDrag != Vec2(0)) {
        const float perPixel = mouseTouchpadScale * 720.0f / std::max(1.0f, input.screenSize().y);
        input.setAxis("Mouse X", input.axis("Mouse X") + stickDrag.x / perPixel);
        input.setAxis("Mouse Y", input.axis("Mouse Y") + stickDrag.y / perPixel);
    }

    size_t slot = 0;
    for (auto& b : keyButtons_)
        updateHolder(input.key(b.key), input.keyDown(b.key), slot++, b.button, controls);
    for (auto& b : padButtons_)
        updateHolder(pad.button(b.pad), pad.buttonDown(b.pad), slot++, b.button, controls);

    if (pad.buttonDown(GamepadButton::Start) || pad.buttonDown(GamepadButton::Back))
        input.pressBack();
}

}  // namespace yk
