#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"

namespace yk {

// One decoded picture: tightly packed RGBA, 8 bits a channel, top row first.
struct VideoFrame {
    int width = 0;
    int height = 0;
    double time = 0;  // seconds from the start of the video
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }

    // The largest rectangle of the picture's shape centred on a screen of `screen` pixels,
    // as x, y, width, height; the rest of the screen stays black.
    Vec4 placeOn(Vec2 screen) const {
        if (empty() || screen.x <= 0 || screen.y <= 0) return Vec4(0);
        const float scale = std::min(screen.x / float(width), screen.y / float(height));
        const Vec2 size(float(width) * scale, float(height) * scale);
        return Vec4((screen - size) * 0.5f, size);
    }
};

}  // namespace yk
