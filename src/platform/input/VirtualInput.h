#pragma once

#include <map>
#include <string>
#include <string_view>

#include "../core/MathTypes.h"

namespace yk {

// The game's on-screen controls as named values: joystick axes ("Horizontal", "Vertical"),
// buttons ("Jump", "Punch", ...) and the touchpad's drag. Widgets, key bindings, gamepads
// and scenario steps all write here; game code reads here.
class VirtualInput {
public:
    // Joystick axes, -1..1.
    float axis(std::string_view name) const;
    // Written by the joystick widget or key bindings each frame; every axis goes back to rest
    // at the start of a frame, so a control that stops writing lets go.
    void setAxis(std::string_view name, float value);
    // Adds to this frame's value: the on-screen stick, keys and a gamepad combine.
    void addAxis(std::string_view name, float value);
    // A forced value that wins over the widget until cleared (scenarios, gamepads).
    void overrideAxis(std::string_view name, float value);
    void clearAxisOverride(std::string_view name);

    // Went down since the start of the current physics step (lasts one step).
    bool buttonDownThisStep(std::string_view name) const;
    // Went down this frame.
    bool buttonDownThisFrame(std::string_view name) const;
    bool buttonHeld(std::string_view name) const;
    // Press and release from any source; several sources may hold one button.
    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);

    // Touchpad drag of this frame (horizontal, vertical), in the touchpad's own units.
    Vec2 touchpad() const { return touchpad_ + touchpadOverride_; }
    void addTouchpad(Vec2 drag) { touchpad_ += drag; }
    void overrideTouchpad(Vec2 drag) { touchpadOverride_ = drag; }

    void beginFrame();
    void endPhysicsStep();

private:
    struct Axis {
        float value = 0;
        float forced = 0;
        bool isForced = false;
    };
    struct Button {
        int holders = 0;
        bool downStep = false;
        bool downFrame = false;
    };
    std::map<std::string, Axis, std::less<>> axes_;
    std::map<std::string, Button, std::less<>> buttons_;
    Vec2 touchpad_{0};
    Vec2 touchpadOverride_{0};
};

}  // namespace yk
