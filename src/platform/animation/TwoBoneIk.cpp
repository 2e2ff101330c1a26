/*
 * Bends a two-bone chain so that its end reaches a target, editing local rotations in the pose
 * that the caller passes in. Joint positions and rotations are first read from the model-space
 * matrices, so those must be up to date on entry. The triangle of the two bone lengths and the
 * reach gives the new joint angles, which become turns of the upper and lower bones. The matrices
 * are then rebuilt twice, as the end bone's correction depends on the new lower rotation.
 */
#include "TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include "SkeletonPose.h"

namespace yk {
namespace {

// The clamp keeps a dot product such as 1.0000001 from turning acos into NaN. Both vectors must
// have length.
float angleBetween(const Vec3& u, const Vec3& v) {
    return std::acos(std::clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1.0f, 1.0f));
}

}  // namespace

void TwoBoneIk::solve(SkeletonPose& pose, int upper, int lower, int end, const Vec3& target,
                      const Vec3& bendHint, float weight) {
    if (weight <= 0.0f || upper < 0 || lower < 0 || end < 0) return;
    weight = std::min(weight, 1.0f);
    const Mat4* ms = pose.modelSpace();
    const Vec3 a(ms[upper][3]), b(ms[lower][3]), c(ms[end][3]);
    const Quat aGlobal = pose.modelRotation(upper);
    const Quat bGlobal = pose.modelRotation(lower);
    const Quat cGlobal = pose.modelRotation(end);
    // Weight moves the goal, not the result: 0.5 solves fully for a point halfway between the end
    // bone and the target.
    const Vec3 t = glm::mix(c, target, weight);

    constexpr float kEps = 1e-4f;
    const float lab = glm::length(b - a);
    const float lcb = glm::length(b - c);
    if (lab < kEps || lcb < kEps || glm::length(c - a) < kEps) return;
    // Keeps the reach inside what the bones can span: with lengths 1 and 1, a target 3 away is
    // solved as 1.9999.
    const float lat = std::clamp(glm::length(t - a), kEps, lab + lcb - kEps);

    const float acAb0 = angleBetween(c - a, b - a);
    const float baBc0 = angleBetween(a - b, c - b);
    const float acAt0 = glm::length(t - a) < kEps ? 0.0f : angleBetween(c - a, t - a);
    // Law of cosines: with both bones and the reach at 1, the ratio is (1 - 1 - 1) / -2 = 0.5, an
    // angle of 60 degrees.
    const float acAb1 =
        std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2 * lab * lat), -1.0f, 1.0f));
    const float baBc1 =
        std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2 * lab * lcb), -1.0f, 1.0f));

    // The bend plane: from the current knee when the leg is bent, else from the hint.
    const Vec3 ac = glm::normalize(c - a);
    Vec3 bend = (b - a) - ac * glm::dot(b - a, ac);
    if (glm::length(bend) < 1e-3f * lab) bend = bendHint;
    Vec3 axis0 = glm::cross(ac, bend);
    if (glm::length(axis0) < kEps) return;
    axis0 = glm::normalize(axis0);
    Vec3 axis1 = glm::cross(c - a, t - a);
    const bool turn = glm::length(axis1) > kEps;
    if (turn) axis1 = glm::normalize(axis1);

    // The turns multiply the local rotations from the right, so the model-space axes are first
    // brought into each bone's own frame.
    const Quat r0 = glm::angleAxis(acAb1 - acAb0, glm::inverse(aGlobal) * axis0);
    const Quat r1 = glm::angleAxis(baBc1 - baBc0, glm::inverse(bGlobal) * axis0);
    const Quat r2 = turn ? glm::angleAxis(acAt0, glm::inverse(aGlobal) * axis1) : Quat(1, 0, 0, 0);

    BonePose* local = pose.local();
    // Bend in the old plane first, then swing the bent leg onto the target: r2 after r0.
    local[upper].rotation = glm::normalize(local[upper].rotation * (r2 * r0));
    local[lower].rotation = glm::normalize(local[lower].rotation * r1);
    pose.updateModelSpace();
    // Keep the end bone's own orientation.
    local[end].rotation = glm::normalize(glm::inverse(pose.modelRotation(lower)) * cGlobal);
    pose.updateModelSpace();
}

}  // namespace yk
