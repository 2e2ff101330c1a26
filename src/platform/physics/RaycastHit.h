#pragma once

#include <cstdint>

#include "platform/core/MathTypes.h"

namespace yk {

class Collider;

// Every layer but "Ignore Raycast", the usual mask of a query.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
inline constexpr uint32_t kAllLayers = 0xffffffffu;

// Whether a query sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace yk
