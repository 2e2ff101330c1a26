#pragma once

#include <vector>

#include "BonePose.h"

namespace yk {

class Skeleton;

// Weighted sum of bone poses from several clips; rotations are blended by normalized sum
// with each one turned into the first one's hemisphere.
class PoseAccumulator {
public:
    void reset(int boneCount);
    void add(int bone, const BonePose& pose, float weight);
    bool empty() const { return !touched_; }
    // Base layer: bones that no clip moved keep `base` (the rest pose or the pose so far).
    void writeOver(BonePose* out, const BonePose* base) const;
    // Upper layer: moves each touched bone of `out` toward the layer's pose by `weight`.
    void blendOnto(BonePose* out, float weight) const;

private:
    BonePose normalized(int bone) const;
    void mixInto(BonePose& out, int bone, float amount) const;

    std::vector<Vec3> position_;
    std::vector<Quat> rotation_;
    std::vector<Vec3> scale_;
    std::vector<float> weight_;
    bool touched_ = false;
};

}  // namespace yk
