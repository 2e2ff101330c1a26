#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BonePose.h"

namespace yk {

class PoseAccumulator;

// An operation of the animated object to call when playback passes `time`.
struct ClipEvent {
    float time = 0;
    std::string operation;
    nlohmann::json argument;  // null: the operation takes no argument
};

// Movement of the root bone between two playback times, in the character's own frame at the
// first time: over the ground, plus the vertical part for clips that climb.
struct RootMotion {
    Vec3 position{0, 0, 0};
    float yawDegrees = 0;
};

// Keyframed tracks of bones, sampled linearly (rotations by slerp).
class AnimationClip {
public:
    struct Track {
        int bone = -1;
        // What the bone keeps where the track has no keys (glTF leaves unanimated paths at
        // the node's own values).
        BonePose rest;
        std::vector<float> positionTimes;
        std::vector<Vec3> positions;
        std::vector<float> rotationTimes;
        std::vector<Quat> rotations;
        std::vector<float> scaleTimes;
        std::vector<Vec3> scales;
    };

    std::string name;
    float duration = 0;
    bool loop = false;
    // The root's vertical travel is root motion too (climbs, runs up a wall); otherwise it
    // stays in the pose (a jump's crouch, a death's fall).
    bool rootMotionY = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;  // sorted by time

    // Call once after the tracks are filled: finds the root track and its start pose.
    // `rootParent` is whatever the file puts above the root bone (an exporter's armature
    // node, perhaps scaled or turned); root motion is measured in the model's own axes.
    // Without `rootMotion` (node animation) the root bone keeps all of its travel.
    void prepare(const Mat4& rootParent = Mat4(1.0f), bool rootMotion = true);

    // Adds the pose at `time` (seconds, already wrapped or clamped) to `acc`. With `inPlace`
    // the root bone's ground movement and turn (and its rise, with rootMotionY) are taken out:
    // they become root motion.
    void sample(float time, bool inPlace, PoseAccumulator& acc, float weight) const;

    // Root motion between two unwrapped playback times (seconds; loops count whole cycles).
    RootMotion rootMotion(double from, double to, bool looping) const;

    // Events whose time lies in [from, to) of unwrapped playback time.
    template <class F>
    void forEachEvent(double from, double to, bool looping, F&& fn) const;

    // Playback time within the clip for an unwrapped time.
    float localTime(double t, bool looping) const;

private:
    struct RootSample {
        Vec3 ground{0, 0, 0};
        float yaw = 0;
    };
    RootSample rootAt(float time) const;
    Vec3 rootToModel(const Vec3& p) const { return Vec3(rootParent_ * Vec4(p, 1)); }
    Vec3 rootToLocal(const Vec3& p) const { return Vec3(rootParentInverse_ * Vec4(p, 1)); }

    Mat4 rootParent_{1.0f};
    Mat4 rootParentInverse_{1.0f};
    Quat rootParentRotation_{1, 0, 0, 0};
    int rootTrack_ = -1;
    Vec3 rootStartPosition_{0, 0, 0};
    float rootStartYaw_ = 0;
};

template <class F>
void AnimationClip::forEachEvent(double from, double to, bool looping, F&& fn) const {
    if (events.empty() || to <= from) return;
    if (!looping || duration <= 0) {
        for (const ClipEvent& e : events)
            if (e.time >= from && e.time < to) fn(e);
        return;
    }
    const double d = duration;
    for (double cycle = std::floor(from / d); cycle * d < to; cycle += 1.0)
        for (const ClipEvent& e : events) {
            const double t = cycle * d + e.time;
            if (t >= from && t < to) fn(e);
        }
}

}  // namespace yk
