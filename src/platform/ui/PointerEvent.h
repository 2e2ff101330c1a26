#pragma once

#include "../core/MathTypes.h"

namespace yk {

// One finger (or the mouse's left button) as an interface widget sees it.
struct PointerEvent {
    int touchId = 0;
    // Window pixels, y down.
    Vec2 position{0};
    // Motion since the last frame, window pixels, y down.
    Vec2 delta{0};
};

}  // namespace yk
