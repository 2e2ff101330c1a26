#pragma once

#include <array>

#include "platform/core/MathTypes.h"

namespace modelgen {

using yk::Vec3;

// The humanoid skeleton every character shares. Parents come before children; the hips are
// the root. At rest the character stands upright facing +Z with the arms hanging down and
// every bone's rotation the identity, so a clip's Euler angles read directly:
// pitch (X) swings a limb backward when positive, roll (Z) swings it toward +X (the
// character's right), yaw (Y) twists it toward +X.
enum Bone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    ShoulderL,
    UpperArmL,
    LowerArmL,
    HandL,
    ShoulderR,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    ToesL,
    UpperLegR,
    LowerLegR,
    FootR,
    ToesR,
    kBoneCount
};

struct RigBone {
    const char* name;
    int parent;
    Vec3 offset;  // rest position relative to the parent bone (model space for the root)
};

class HumanoidRig {
public:
    static const std::array<RigBone, kBoneCount>& bones();
    // Rest position of a bone in model space (feet on y = 0).
    static Vec3 restPosition(int bone);
};

}  // namespace modelgen
