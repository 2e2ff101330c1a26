#pragma once

#include "../core/MathTypes.h"

namespace yk {

// A rectangle in window pixels, y down (the way touches and the draw list count).
struct ScreenRect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace yk
