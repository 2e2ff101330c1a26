#include "LookAtIk.h"

#include <algorithm>
#include <cmath>

#include "SkeletonPose.h"

namespace yk {
namespace {

// Where the head looks: its bind-pose forward (the character's +Z) carried by its rotation.
Vec3 headForward(const SkeletonPose& pose, int head) {
    const Mat4 restModel = glm::inverse(pose.model()->skeleton.bones[head].inverseBind);
    const Quat rest = glm::normalize(glm::quat_cast(glm::mat3(glm::normalize(Vec3(restModel[0])),
                                                              glm::normalize(Vec3(restModel[1])),
                                                              glm::normalize(Vec3(restModel[2])))));
    return pose.modelRotation(head) * (glm::inverse(rest) * axis::kForward);
}

Quat fromTo(const Vec3& from, const Vec3& to, float maxRadians) {
    const Vec3 f = glm::normalize(from), t = glm::normalize(to);
    const float angle = std::acos(std::clamp(glm::dot(f, t), -1.0f, 1.0f));
    if (angle < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 axis = glm::cross(f, t);
    // Straight behind: turn about up (or any axis across `from` when it points up).
    if (glm::length(axis) < 1e-6f)
        axis = std::abs(f.y) < 0.9f ? glm::cross(f, axis::kUp) : glm::cross(f, axis::kRight);
    return glm::angleAxis(std::min(angle, maxRadians), glm::normalize(axis));
}

}  // namespace

void LookAtIk::solve(SkeletonPose& pose, const Chain& chain, const Vec3& target,
                     const LookAtWeights& w) {
    const float overall = std::clamp(w.weight, 0.0f, 1.0f);
    if (overall <= 0.0f || chain.head < 0) return;
    const float maxRadians = (1.0f - std::clamp(w.clamp, 0.0f, 1.0f)) * 3.14159265f;
    if (maxRadians <= 0.0f) return;
    const float body = std::clamp(w.body, 0.0f, 1.0f), head = std::clamp(w.head, 0.0f, 1.0f);
    // Each bone takes a share of what is left, so the head ends on target at full weights.
    const struct {
        int bone;
        float share;
    } steps[] = {{chain.spine, body * 0.5f},
                 {chain.chest, body},
                 {chain.neck, head * 0.5f},
                 {chain.head, head}};
    BonePose* local = pose.local();
    const Skeleton& sk = pose.model()->skeleton;
    const Vec3 startForward = headForward(pose, chain.head);
    const Vec3 toTarget = target - Vec3(pose.modelSpace()[chain.head][3]);
    if (glm::length(toTarget) < 1e-4f) return;
    // The clamp limits the whole turn away from the animated look, not each bone's share.
    const Vec3 aim = fromTo(startForward, toTarget, maxRadians) * glm::normalize(startForward);
    for (const auto& s : steps) {
        if (s.bone < 0 || s.share <= 0.0f) continue;
        const Quat full = fromTo(headForward(pose, chain.head), aim, 3.14159265f);
        const Quat turn = glm::slerp(Quat(1, 0, 0, 0), full, s.share * overall);
        const int parent = sk.bones[s.bone].parent;
        const Quat parentRot = parent < 0 ? Quat(1, 0, 0, 0) : pose.modelRotation(parent);
        local[s.bone].rotation =
            glm::normalize(glm::inverse(parentRot) * (turn * pose.modelRotation(s.bone)));
        pose.updateModelSpace();
    }
}

}  // namespace yk
