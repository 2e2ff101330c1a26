#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "../core/MathTypes.h"

namespace yk {

class Input;

// One thing a device or the window did, as the input layer takes it: what the window's event
// translator makes of its events, and what a replay plays back. `apply` puts it into the
// input; the window kinds (quit, pause, resume) are the caller's to act on.
struct DeviceEvent {
    enum class Kind {
        KeyDown,  // code: Key
        KeyUp,
        MouseButton,  // code: 0 left, 1 right, 2 middle; down
        PointerMove,  // value: this motion of the pointer axes "Mouse X", "Mouse Y" (up positive)
        TouchBegin,   // code: touch id; value: window pixels
        TouchMove,
        TouchEnd,
        PadDown,  // code: GamepadButton
        PadUp,
        PadAxis,  // code: GamepadAxis; value.x
        PadGone,  // a controller went away: what it held is let go
        Screen,   // value: the window's size in pixels
        Pause,    // the app went to the background
        Resume,
        Quit,  // the window was closed
    };
    Kind kind = Kind::Quit;
    int code = 0;
    bool down = false;
    Vec2 value{0};

    bool operator==(const DeviceEvent&) const = default;

    void apply(Input& input) const;

    // A compact array: [kind name, code, down?, x, y], trailing defaults left out.
    nlohmann::json toJson() const;
    // False with `error` set for an array that is not one.
    static bool fromJson(const nlohmann::json& j, DeviceEvent& out, std::string& error);
};

}  // namespace yk
