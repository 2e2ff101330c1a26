#pragma once

#include "platform/core/MathTypes.h"
#include "platform/navigation/NavGeometry.h"

namespace navtest {

using yk::Mat4;
using yk::Vec3;

inline Mat4 at(const Vec3& centre) {
    return glm::translate(Mat4(1.0f), centre);
}

// An L-shaped corridor 4 m wide: a leg along +X (x 0..20, z 0..4) and a leg along +Z
// (x 16..20, z 0..20), floor top at y = 0. A wall across the first leg (x 8..9, z 0..2.5,
// 2 m high) leaves a gap only along its far side.
inline constexpr float kWallMinX = 8.0f, kWallMaxX = 9.0f, kWallMaxZ = 2.5f;

inline yk::NavGeometry lCorridor(bool withWall = true) {
    yk::NavGeometry g;
    g.addBox(at({10, -0.25f, 2}), {10, 0.25f, 2});
    g.addBox(at({18, -0.25f, 12}), {2, 0.25f, 8});
    if (withWall) g.addBox(at({8.5f, 1, 1.25f}), {0.5f, 1, 1.25f});
    return g;
}

}  // namespace navtest
