#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include "../input/DeviceEvent.h"
#include "../input/Key.h"

namespace yk {

class Input;

// Turns SDL events into raw device input: keys by physical position (WASD stays WASD on
// any layout), the mouse's left button as a touch, finger touches, and game controllers
// through SDL's controller mapping. Mouse motion feeds the pointer axes "Mouse X" and
// "Mouse Y" only while the right button is held or the pointer is captured (relative mode).
// Window events are reported back to the caller.
class SdlEventTranslator {
public:
    struct Result {
        bool quit = false;
        bool resized = false;
        // The app went to the background (minimised, or left on a phone), or came back.
        bool paused = false;
        bool resumed = false;
    };

    // Touch id of the mouse's left button (fingers use SDL's own ids, made small).
    static constexpr int kMouseTouchId = 1 << 20;

    ~SdlEventTranslator();

    // The event's device events go into `input` (and to the tap, if any).
    Result handle(const SDL_Event& event, Input& input);
    // Sees every device event made, as it is put into the input (a recording).
    void setTap(std::function<void(const DeviceEvent&)> tap) { tap_ = std::move(tap); }
    // Puts one device event into `input`, and to the tap.
    void feed(const DeviceEvent& event, Input& input);

    static std::optional<Key> keyFromScancode(SDL_Scancode code);

private:
    int touchId(SDL_FingerID finger);
    // False for a controller that was never opened.
    bool releaseController(SDL_JoystickID id);

    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::function<void(const DeviceEvent&)> tap_;
};

}  // namespace yk
