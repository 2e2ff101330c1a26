/*
 * Sums weighted local poses bone by bone and mixes the average into a caller's pose array. reset
 * must come first, since it sizes the arrays that add indexes without a check; writeOver and
 * blendOnto then read the sums without changing them.
 */
#include "PoseAccumulator.h"

#include <algorithm>

namespace yk {

void PoseAccumulator::reset(int boneCount) {
    position_.assign(boneCount, Vec3(0));
    rotation_.assign(boneCount, Quat(0, 0, 0, 0));
    scale_.assign(boneCount, Vec3(0));
    weight_.assign(boneCount, 0.0f);
    touched_ = false;
}

void PoseAccumulator::add(int bone, const BonePose& pose, float weight) {
    if (weight <= 0.0f) return;
    Quat q = pose.rotation;
    // q and -q are the same rotation, but summed with opposite signs they would cancel out instead
    // of averaging.
    if (weight_[bone] > 0.0f && glm::dot(rotation_[bone], q) < 0.0f) q = -q;
    position_[bone] += pose.position * weight;
    rotation_[bone] = Quat(rotation_[bone].w + q.w * weight, rotation_[bone].x + q.x * weight,
                           rotation_[bone].y + q.y * weight, rotation_[bone].z + q.z * weight);
    scale_[bone] += pose.scale * weight;
    weight_[bone] += weight;
    touched_ = true;
}

BonePose PoseAccumulator::normalized(int bone) const {
    // Divides by the gathered weight, so callers check that it is above zero first.
    const float w = weight_[bone];
    BonePose p;
    p.position = position_[bone] / w;
    p.rotation = glm::normalize(rotation_[bone]);
    p.scale = scale_[bone] / w;
    return p;
}

void PoseAccumulator::mixInto(BonePose& out, int bone, float amount) const {
    const BonePose p = normalized(bone);
    if (amount >= 0.999f) {
        out = p;
        return;
    }
    out.position = glm::mix(out.position, p.position, amount);
    out.rotation = glm::slerp(out.rotation, p.rotation, amount);
    out.scale = glm::mix(out.scale, p.scale, amount);
}

void PoseAccumulator::writeOver(BonePose* out, const BonePose* base) const {
    for (size_t i = 0; i < weight_.size(); ++i) {
        out[i] = base[i];
        // A bone that the blend's clips only partly cover is filled up with the base pose.
        if (weight_[i] > 0.0f) mixInto(out[i], int(i), std::min(weight_[i], 1.0f));
    }
}

// The layer weight scales the bone's own coverage, capped at 1: weight 0.5 on a bone gathered to
// 0.6 moves it 0.3 of the way.
void PoseAccumulator::blendOnto(BonePose* out, float weight) const {
    if (weight <= 0.0f) return;
    for (size_t i = 0; i < weight_.size(); ++i)
        if (weight_[i] > 0.0f) mixInto(out[i], int(i), weight * std::min(weight_[i], 1.0f));
}

}  // namespace yk
