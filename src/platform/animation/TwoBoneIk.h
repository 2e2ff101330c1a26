#pragma once

#include "platform/core/MathTypes.h"

namespace yk {

class SkeletonPose;

// Analytic two-bone inverse kinematics (a leg: upper, lower, end) by the law of cosines.
// The end bone keeps its model-space rotation, so a foot does not tilt with the leg.
class TwoBoneIk {
public:
    // `target` and `bendHint` (the direction the middle joint should point) are in model
    // space; `weight` in [0, 1] blends from the animated pose to the solved one. Updates the
    // local poses and the model-space matrices of the pose.
    static void solve(SkeletonPose& pose, int upper, int lower, int end, const Vec3& target,
                      const Vec3& bendHint, float weight);
};

}  // namespace yk
