#pragma once

#include "platform/core/MathTypes.h"

namespace yk {

// One segment of a collider outline, for a debug overlay.
struct DebugLine {
    Vec3 from{0};
    Vec3 to{0};
    Color color;
};

}  // namespace yk
