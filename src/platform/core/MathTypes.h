#pragma once

// Coordinate conventions used by the whole game:
//   left-handed, +Y up, +Z forward, +X right;
//   Euler angles are degrees applied roll (Z), then pitch (X), then yaw (Y);
//   a positive pitch tilts the forward axis down, a positive yaw turns it toward +X;
//   quaternions are stored x, y, z, w (glm's default layout).
// The rotation formulas are glm's own; only the reading of the axes is left-handed.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace yk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace axis

}  // namespace yk
