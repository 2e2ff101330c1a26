#pragma once

#include <array>

#include "../core/MathTypes.h"
#include "Mesh.h"

namespace yk {

// The six planes of a view-projection (clip depth -1..1), for culling boxes.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    // Whether a world-space box given by centre and half extents may be visible.
    bool intersects(const Vec3& center, const Vec3& extents) const;

    // World-space box around an object-space box under `model`.
    static Bounds transformBounds(const Bounds& local, const Mat4& model);

private:
    std::array<Vec4, 6> planes_;
};

}  // namespace yk
