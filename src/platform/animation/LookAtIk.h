#pragma once

#include "platform/core/MathTypes.h"

namespace yk {

class SkeletonPose;

struct LookAtWeights {
    float weight = 0;    // overall
    float body = 0;      // share of the turn taken by spine and chest
    float head = 1;      // share taken by neck and head
    float eyes = 0;      // no eye bones on our skeleton; kept for callers that set it
    float clamp = 0.5f;  // 0: free, 1: no turn; 0.5 allows 90° away from the animated look
};

// Turns spine, chest, neck and head so that the head faces a point.
class LookAtIk {
public:
    struct Chain {
        int spine = -1, chest = -1, neck = -1, head = -1;
    };
    // `target` in model space. Updates local poses and model-space matrices.
    static void solve(SkeletonPose& pose, const Chain& chain, const Vec3& target,
                      const LookAtWeights& weights);
};

}  // namespace yk
