/*
 * Culls boxes by testing them against six planes taken from a view-projection matrix, with
 * object-space boxes first brought to world space.
 */
#include "Frustum.h"

#include <cmath>

namespace yk {

Frustum::Frustum(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A clip-space x inside -w..w satisfies w + x >= 0 and w - x >= 0, so normals point inward.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::intersects(const Vec3& c, const Vec3& e) const {
    for (const Vec4& p : planes_) {
        const float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
    }
    return true;
}

Bounds Frustum::transformBounds(const Bounds& local, const Mat4& model) {
    const Vec3 c = Vec3(model * Vec4(local.center(), 1));
    const Vec3 e = local.extents();
    Vec3 r{0};
    // Absolute values keep the box enclosing under rotation: a quarter turn swaps extents (2, 1)
    // to (1, 2).
    for (int i = 0; i < 3; ++i)
        r[i] = std::fabs(model[0][i]) * e.x + std::fabs(model[1][i]) * e.y +
               std::fabs(model[2][i]) * e.z;
    return {c - r, c + r};
}

}  // namespace yk
