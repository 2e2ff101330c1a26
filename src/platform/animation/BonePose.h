#pragma once

#include "platform/core/MathTypes.h"

namespace yk {

// Local position, rotation and scale of one bone, relative to its parent bone.
struct BonePose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};

    Mat4 matrix() const {
        Mat4 m = glm::mat4_cast(rotation);
        m[0] *= scale.x;
        m[1] *= scale.y;
        m[2] *= scale.z;
        m[3] = Vec4(position, 1.0f);
        return m;
    }
};

}  // namespace yk
