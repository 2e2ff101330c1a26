/*
 * Samples keyframed tracks into a pose and splits the root bone's travel from it. prepare() finds
 * the root track and its start pose, which the other root calculations measure from. sample() with
 * `inPlace` holds the root at that start, and rootMotion() returns the travel between two playback
 * times, so that a caller can move the character instead. Root positions and headings are compared
 * in the model's axes, since the node above the root may be turned or scaled.
 */
#include "AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "PoseAccumulator.h"
#include "platform/core/MathUtil.h"

namespace yk {
namespace {

// Index of the key before `t` and the blend factor toward the next one.
size_t keyAt(const std::vector<float>& times, float t, float& f) {
    // At or outside the ends the factor is 0, so the end key is held rather than extrapolated.
    if (times.size() < 2 || t <= times.front()) return f = 0, 0;
    if (t >= times.back()) return f = 0, times.size() - 1;
    // The search finds the first key later than `t`, and the tests above keep it inside the list.
    // With keys at 0, 1 and 3 and `t` at 1.5, `hi` is 2, `lo` is 1 and the factor is 0.25.
    const size_t hi = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const size_t lo = hi - 1;
    const float span = times[hi] - times[lo];
    f = span > 0 ? (t - times[lo]) / span : 0;
    return lo;
}

// Needs at least one value, or the last index would wrap around; the callers test for empty lists
// first.
template <class V, class Mix>
V sampleKeys(const std::vector<float>& times, const std::vector<V>& values, float t, Mix mix) {
    float f;
    const size_t i = keyAt(times, t, f);
    if (f <= 0 || i + 1 >= values.size()) return values[std::min(i, values.size() - 1)];
    return mix(values[i], values[i + 1], f);
}

Vec3 lerp3(const Vec3& a, const Vec3& b, float f) {
    return glm::mix(a, b, f);
}
Quat slerpQ(const Quat& a, const Quat& b, float f) {
    return glm::slerp(a, b, f);
}

// The heading of the turned forward axis over the ground, in degrees from -180 to 180. Pitch and
// roll do not enter separately.
float yawOf(const Quat& q) {
    const Vec3 f = q * axis::kForward;
    return std::atan2(f.x, f.z) * math::kRadToDeg;
}

Quat yawRotation(float degrees) {
    return glm::angleAxis(degrees * math::kDegToRad, axis::kUp);
}

}  // namespace

void AnimationClip::prepare(const Mat4& rootParent, bool rootMotion) {
    std::sort(events.begin(), events.end(),
              [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    rootParent_ = rootParent;
    rootParentInverse_ = glm::inverse(rootParent);
    // The axes are normalised first because a quaternion can only be taken from a rotation without
    // scale.
    rootParentRotation_ = glm::normalize(glm::quat_cast(
        glm::mat3(glm::normalize(Vec3(rootParent[0])), glm::normalize(Vec3(rootParent[1])),
                  glm::normalize(Vec3(rootParent[2])))));
    // Without `rootMotion` this stays -1, which turns off both the in-place step and rootMotion().
    // If several tracks drive bone 0, the last one is used.
    rootTrack_ = -1;
    for (size_t i = 0; i < tracks.size() && rootMotion; ++i)
        if (tracks[i].bone == 0) rootTrack_ = int(i);
    if (rootTrack_ < 0) return;
    const Track& t = tracks[rootTrack_];
    rootStartPosition_ = rootToModel(t.positions.empty() ? t.rest.position : t.positions.front());
    rootStartYaw_ =
        yawOf(rootParentRotation_ * (t.rotations.empty() ? t.rest.rotation : t.rotations.front()));
}

float AnimationClip::localTime(double t, bool looping) const {
    if (duration <= 0) return 0;
    if (!looping) return float(std::clamp(t, 0.0, double(duration)));
    double w = std::fmod(t, double(duration));
    // fmod keeps the sign of `t`: with a duration of 2, -0.5 stays -0.5 and becomes 1.5 here.
    if (w < 0) w += duration;
    return float(w);
}

void AnimationClip::sample(float time, bool inPlace, PoseAccumulator& acc, float weight) const {
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& tr = tracks[i];
        BonePose p = tr.rest;
        if (!tr.positions.empty())
            p.position = sampleKeys(tr.positionTimes, tr.positions, time, lerp3);
        if (!tr.rotations.empty())
            p.rotation = sampleKeys(tr.rotationTimes, tr.rotations, time, slerpQ);
        if (!tr.scales.empty()) p.scale = sampleKeys(tr.scaleTimes, tr.scales, time, lerp3);
        if (inPlace && int(i) == rootTrack_) {
            // The ground axes are x and z of the model, so the position is converted before they
            // are pinned and converted back after. Height stays in the pose unless rootMotionY
            // hands it to root motion.
            Vec3 m = rootToModel(p.position);
            m.x = rootStartPosition_.x;
            m.z = rootStartPosition_.z;
            if (rootMotionY) m.y = rootStartPosition_.y;
            p.position = rootToLocal(m);
            if (!tr.rotations.empty()) {
                const Quat q = rootParentRotation_ * p.rotation;
                // A turn about the up axis brings the heading back to the start and keeps the
                // lean. With a start of 10 degrees and a present heading of 40, it turns by -30.
                p.rotation = glm::normalize(glm::inverse(rootParentRotation_) *
                                            (yawRotation(rootStartYaw_ - yawOf(q)) * q));
            }
        }
        acc.add(tr.bone, p, weight);
    }
}

AnimationClip::RootSample AnimationClip::rootAt(float time) const {
    RootSample s;
    if (rootTrack_ < 0) return s;
    const Track& tr = tracks[rootTrack_];
    if (!tr.positions.empty()) {
        const Vec3 p = rootToModel(sampleKeys(tr.positionTimes, tr.positions, time, lerp3));
        s.ground = Vec3(p.x - rootStartPosition_.x, rootMotionY ? p.y - rootStartPosition_.y : 0.0f,
                        p.z - rootStartPosition_.z);
    }
    if (!tr.rotations.empty())
        s.yaw =
            yawOf(rootParentRotation_ * sampleKeys(tr.rotationTimes, tr.rotations, time, slerpQ)) -
            rootStartYaw_;
    return s;
}

RootMotion AnimationClip::rootMotion(double from, double to, bool looping) const {
    RootMotion m;
    if (rootTrack_ < 0 || duration <= 0 || to == from) return m;
    auto unwrapped = [&](double t) {
        if (!looping) return rootAt(float(std::clamp(t, 0.0, double(duration))));
        // Each whole cycle adds the travel of the full clip. With a duration of 2, time 5 is the
        // sample at 1 plus two cycles; time -0.5 is the sample at 1.5 minus one.
        const double cycles = std::floor(t / duration);
        const RootSample end = rootAt(duration);
        RootSample s = rootAt(float(t - cycles * duration));
        s.ground += end.ground * float(cycles);
        s.yaw += end.yaw * float(cycles);
        return s;
    };
    const RootSample a = unwrapped(from);
    const RootSample b = unwrapped(to);
    // Undoing the turn already made at `from` expresses the step in the character's own frame at
    // that moment, not in the clip's starting frame.
    m.position = yawRotation(-a.yaw) * (b.ground - a.ground);
    m.yawDegrees = b.yaw - a.yaw;
    return m;
}

}  // namespace yk
