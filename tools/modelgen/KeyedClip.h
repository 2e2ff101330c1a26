#pragma once

#include <array>
#include <string>
#include <vector>

#include "GltfFileBuilder.h"
#include "HumanoidRig.h"

namespace modelgen {

// One key of a humanoid clip: Euler angles per bone (degrees: pitch, yaw, roll, applied
// roll, then pitch, then yaw) and the hips' offset from their rest position. The offset's
// ground part (X, Z) and the hips' yaw are what the engine turns into root motion.
struct Pose {
    std::array<Vec3, kBoneCount> angles{};
    Vec3 root{0, 0, 0};
    float rootYaw = 0;

    Pose& set(Bone b, float pitch, float yaw = 0, float roll = 0) {
        angles[b] = Vec3(pitch, yaw, roll);
        return *this;
    }
    // The same angles on both sides of the body: roll and yaw change sign on the left.
    Pose& both(Bone left, Bone right, float pitch, float yaw = 0, float roll = 0) {
        angles[left] = Vec3(pitch, -yaw, -roll);
        angles[right] = Vec3(pitch, yaw, roll);
        return *this;
    }
    Pose& move(float x, float y, float z) {
        root = Vec3(x, y, z);
        return *this;
    }
};

struct PoseKey {
    float time = 0;
    Pose pose;
};

// A clip as the generator writes it: keys of whole poses, sampled linearly.
struct KeyedClip {
    std::string name;
    bool loop = false;
    bool rootMotionY = false;  // the hips' vertical travel is root motion too (climbs, vaults)
    std::vector<PoseKey> keys;
    std::vector<ClipEventEntry> events;

    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace modelgen
