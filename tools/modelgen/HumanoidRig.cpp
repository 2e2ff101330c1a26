/*
 * Holds the skeleton as a table of parent-relative offsets and adds them up along the parent chain
 * to get model-space positions.
 */
#include "HumanoidRig.h"

namespace modelgen {

// Rows are indexed by Bone value, so their order has to match the enum exactly.
const std::array<RigBone, kBoneCount>& HumanoidRig::bones() {
    // Names match the engine's humanoid bone names (foot IK and look-at find bones by them).
    static const std::array<RigBone, kBoneCount> kBones = {{
        {"hips", -1, {0, 0.98f, 0}},
        {"spine", Hips, {0, 0.12f, 0}},
        {"chest", Spine, {0, 0.2f, 0}},
        {"neck", Chest, {0, 0.22f, 0}},
        {"head", Neck, {0, 0.1f, 0}},
        {"shoulder_L", Chest, {-0.07f, 0.17f, 0}},
        {"upperArm_L", ShoulderL, {-0.13f, -0.01f, 0}},
        {"lowerArm_L", UpperArmL, {0, -0.28f, 0}},
        {"hand_L", LowerArmL, {0, -0.25f, 0}},
        {"shoulder_R", Chest, {0.07f, 0.17f, 0}},
        {"upperArm_R", ShoulderR, {0.13f, -0.01f, 0}},
        {"lowerArm_R", UpperArmR, {0, -0.28f, 0}},
        {"hand_R", LowerArmR, {0, -0.25f, 0}},
        {"upperLeg_L", Hips, {-0.1f, -0.05f, 0}},
        {"lowerLeg_L", UpperLegL, {0, -0.43f, 0}},
        {"foot_L", LowerLegL, {0, -0.42f, 0}},
        {"toes_L", FootL, {0, -0.06f, 0.13f}},
        {"upperLeg_R", Hips, {0.1f, -0.05f, 0}},
        {"lowerLeg_R", UpperLegR, {0, -0.43f, 0}},
        {"foot_R", LowerLegR, {0, -0.42f, 0}},
        {"toes_R", FootR, {0, -0.06f, 0.13f}},
    }};
    return kBones;
}

// Plain addition is enough because no bone is rotated at rest. For FootL the heights are -0.42 -
// 0.43 - 0.05 + 0.98 = 0.08. The walk ends at the root's parent of -1, and a negative `bone` gives
// zero.
Vec3 HumanoidRig::restPosition(int bone) {
    Vec3 p(0);
    for (int b = bone; b >= 0; b = bones()[b].parent) p += bones()[b].offset;
    return p;
}

}  // namespace modelgen
