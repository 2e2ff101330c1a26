#include "DesktopBindings.h"

#include <algorithm>
#include <cmath>

#include "Input.h"
#include "VirtualInput.h"

namespace yk {

DesktopBindings::DesktopBindings()
    : keyButtons_{{Key::Space, "Jump"},       {Key::J, "Punch"}, {Key::K, "Kick"},
                  {Key::C, "SelectWeapon"},   {Key::E, "Climb"}, {Key::G, "Throw"},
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

    auto keyAxis = [&](Key plus, Key plusAlt, Key minus, Key minusAlt) {
        float v = 0;
        if (input.key(plus) || input.key(plusAlt)) v += 1;
        if (input.key(minus) || input.key(minusAlt)) v -= 1;
        return v;
    };
    // Devices report stick y down; the joystick's "Vertical" is up.
    const float h = keyAxis(Key::D, Key::Right, Key::A, Key::Left) +
                    deadZoned(pad.axis(GamepadAxis::LeftX), stickDeadZone);
    const float v = keyAxis(Key::W, Key::Up, Key::S, Key::Down) -
                    deadZoned(pad.axis(GamepadAxis::LeftY), stickDeadZone);
    controls.setAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    controls.setAxis("Vertical", std::clamp(v, -1.0f, 1.0f));

    Vec2 drag{0};
    if (input.mouseButton(1)) {
        const float perPixel = mouseTouchpadScale * 720.0f / std::max(1.0f, input.screenSize().y);
        drag += Vec2(input.axis("Mouse X"), input.axis("Mouse Y")) * perPixel;
    }
    drag += Vec2(deadZoned(pad.axis(GamepadAxis::RightX), stickDeadZone),
                 -deadZoned(pad.axis(GamepadAxis::RightY), stickDeadZone)) *
            (stickTouchpadSpeed * deltaTime);
    if (drag != Vec2(0)) controls.addTouchpad(drag);

    size_t slot = 0;
    for (auto& b : keyButtons_)
        updateHolder(input.key(b.key), input.keyDown(b.key), slot++, b.button, controls);
    for (auto& b : padButtons_)
        updateHolder(pad.button(b.pad), pad.buttonDown(b.pad), slot++, b.button, controls);

    if (pad.buttonDown(GamepadButton::Start) || pad.buttonDown(GamepadButton::Back))
        input.pressBack();
}

}  // namespace yk
