#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "../core/MathTypes.h"
#include "Gamepad.h"
#include "Key.h"

namespace yk {

// One finger (or the mouse's left button) on the screen, in window pixels, y down.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    Vec2 position{0};
    Vec2 delta{0};
    Phase phase = Phase::Began;
};

// Raw device input: keys, the back key, pointer and touches, named pointer axes.
// "Down" is per frame; "down this step" lasts from the press to the end of the first
// physics step after it, for code that reads input in physics steps.
class Input {
public:
    // Touch id under which the mouse's left button is reported; a finger never has it.
    static constexpr int kMouseTouchId = 1 << 20;

    bool key(Key k) const { return held_[size_t(k)]; }
    bool keyDown(Key k) const { return downFrame_[size_t(k)]; }
    bool keyUp(Key k) const { return upFrame_[size_t(k)]; }
    bool keyDownThisStep(Key k) const { return downStep_[size_t(k)]; }
    // The platform's back key: Escape, or the gamepad's Back/Start.
    bool backKeyDown() const { return keyDown(Key::Escape) || backExtra_; }

    // Named pointer axes ("Mouse X", "Mouse Y"): this frame's motion.
    float axis(std::string_view name) const;
    void setAxis(const std::string& name, float value) { axes_[name] = value; }

    const std::vector<Touch>& touches() const { return touches_; }
    // Mouse buttons held: 0 left, 1 right, 2 middle.
    bool mouseButton(int index) const { return index >= 0 && index < 3 && mouse_[index]; }
    void setMouseButton(int index, bool down) {
        if (index >= 0 && index < 3) mouse_[index] = down;
    }
    Gamepad& gamepad() { return gamepad_; }
    const Gamepad& gamepad() const { return gamepad_; }
    Vec2 screenSize() const { return screen_; }

    // The kind of device the player used last (set by the devices' events, for prompts).
    enum class Device { None, KeyboardMouse, Touch, Gamepad };
    Device lastDevice() const { return lastDevice_; }
    void setLastDevice(Device d) { lastDevice_ = d; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    // Device side (SDL events, scenario steps).
    void pressKey(Key k);
    void releaseKey(Key k);
    void pressBack() { backExtra_ = true; }
    void touchBegin(int id, Vec2 pos);
    void touchMove(int id, Vec2 pos);
    void touchEnd(int id, Vec2 pos);

    void beginFrame();
    void endPhysicsStep();
    // Something drawn over everything (a full-screen ad) takes this frame's pointer, look
    // motion and back key: the interface and the game below hear none of them (fingers they
    // held are lost), while the touches stay for whoever took them.
    void capturePointerAndBack();
    bool pointerCaptured() const { return pointerCaptured_; }

private:
    static constexpr size_t kKeys = size_t(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> downFrame_{};
    std::array<bool, kKeys> upFrame_{};
    std::array<bool, kKeys> downStep_{};
    bool backExtra_ = false;
    bool pointerCaptured_ = false;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Touch> touches_;
    Vec2 screen_{1280, 720};
    std::array<bool, 3> mouse_{};
    Gamepad gamepad_;
    Device lastDevice_ = Device::None;
};

}  // namespace yk
