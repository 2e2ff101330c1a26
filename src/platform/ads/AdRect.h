#pragma once

#include "platform/core/MathTypes.h"

namespace yk {

// A screen rectangle in window pixels, y down.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

}  // namespace yk
