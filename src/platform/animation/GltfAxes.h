#pragma once

#include "platform/core/MathTypes.h"

namespace yk {

// glTF is right-handed with +Y up and the asset's front toward +Z; the game is left-handed
// with the same up and forward, so the two differ by a mirror of X. The mirror is its own
// inverse: the same calls convert both ways.
struct GltfAxes {
    static Vec3 point(const Vec3& v) { return {-v.x, v.y, v.z}; }
    static Quat rotation(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
    static Mat4 matrix(const Mat4& m) {
        Mat4 r = m;
        // S·M·S with S = diag(-1, 1, 1, 1): flip the X row and the X column.
        for (int c = 0; c < 4; ++c) r[c][0] = -r[c][0];
        r[0] = -r[0];
        return r;
    }
};

}  // namespace yk
