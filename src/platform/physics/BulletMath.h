/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's; the float casts
 * matter when Bullet's scalar is double.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/MathTypes.h"

namespace yk::bullet {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
// Bullet's constructor takes w last, while Quat takes it first, as in toQuat.
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform toBt(const Vec3& p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}
inline Vec3 toVec3(const btVector3& v) {
    return Vec3(float(v.x()), float(v.y()), float(v.z()));
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

}  // namespace yk::bullet
