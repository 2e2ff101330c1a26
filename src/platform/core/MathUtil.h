#pragma once

#include "MathTypes.h"

namespace yk::math {

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from Euler degrees (x = pitch, y = yaw, z = roll), applied Z, then X, then Y.
Quat euler(const Vec3& degrees);
inline Quat euler(float pitch, float yaw, float roll) {
    return euler(Vec3(pitch, yaw, roll));
}

// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(const Quat& q);

// Rotation whose forward axis is `forward` and whose up axis is as near `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::kUp);

// The shortest turn that takes direction `from` onto direction `to`.
Quat fromToRotation(const Vec3& from, const Vec3& to);

// Angle in degrees between two directions, in [0, 180].
float angle(const Vec3& a, const Vec3& b);

// Signed angle in degrees from `from` to `to` about `around`.
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& around);

float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float clamp01(float v);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float angle(const Quat& a, const Quat& b);

}  // namespace yk::math
