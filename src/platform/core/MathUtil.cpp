/*
 * Angle, rotation and stepping helpers in degrees, built on glm. Degenerate input (zero-length
 * vectors, parallel axes, equal rotations) gets a defined result instead of a division by zero.
 */
#include "MathUtil.h"

#include <algorithm>
#include <cmath>

namespace yk::math {

Quat euler(const Vec3& degrees) {
    const Vec3 r = degrees * kDegToRad;
    const Quat qx = glm::angleAxis(r.x, axis::kRight);
    const Quat qy = glm::angleAxis(r.y, axis::kUp);
    const Quat qz = glm::angleAxis(r.z, axis::kForward);
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return qy * qx * qz;
}

static float wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay below
    // the upper end.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 eulerAngles(const Quat& q) {
    const Vec3 f = q * axis::kForward;
    const Vec3 r = q * axis::kRight;
    const Vec3 u = q * axis::kUp;
    // Pitch tilts forward down, so f.y is minus its sine. Rounding may push that past 1, where
    // asin gives NaN.
    const float sinPitch = std::clamp(-f.y, -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Both r.y and u.y carry a factor cos(pitch), which cancels in atan2 but vanishes near 90
    // degrees; the limit lies at about 89.2.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        yaw = std::atan2(-r.z, r.x);
        roll = 0;
    }
    return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    // glm's constructor takes w first, so this is the identity.
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // `up` is parallel to `forward` here; any axis clearly off `f` will do, and the 0.9 test picks
    // one.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.x) < 0.9f ? axis::kRight : axis::kUp, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const float la = glm::length(from), lb = glm::length(to);
    if (la < 1e-6f || lb < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 a = from / la, b = to / lb;
    const float c = glm::dot(a, b);
    if (c < -0.999999f) {
        // Opposite: half a turn about any axis square to them.
        Vec3 side = glm::cross(std::abs(a.x) < 0.9f ? axis::kRight : axis::kUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(side));
    }
    const Vec3 w = glm::cross(a, b);
    // (1 + cos, axis * sin) is the half-angle quaternion before scaling. For 90 degrees it is (1,
    // axis), normalized to 0.707 each, the cosine and sine of 45. For opposite directions it would
    // be all zero, hence the branch above.
    return glm::normalize(Quat(1 + c, w.x, w.y, w.z));
}

float angle(const Vec3& a, const Vec3& b) {
    const float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (d < 1e-12f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * kRadToDeg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& around) {
    const float a = angle(from, to);
    // Only the sign of this is used, so `around` need not be unit length. Forward to right about
    // up gives +90.
    const float s = glm::dot(around, glm::cross(from, to));
    return s < 0 ? -a : a;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float deltaAngle(float current, float target) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + deltaAngle(a, b) * clamp01(t);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. Differences below about 0.16
    // degrees read as exactly 0, which rotateTowards tests before it divides.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total <= 0) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / total));
}

}  // namespace yk::math
