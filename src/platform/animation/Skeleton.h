#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "BonePose.h"

namespace yk {

// The bone names every humanoid character shares; foot IK and the look-at find bones by them.
namespace bones {
inline constexpr const char* kHips = "hips";
inline constexpr const char* kSpine = "spine";
inline constexpr const char* kChest = "chest";
inline constexpr const char* kNeck = "neck";
inline constexpr const char* kHead = "head";
inline constexpr const char* kUpperLegL = "upperLeg_L";
inline constexpr const char* kLowerLegL = "lowerLeg_L";
inline constexpr const char* kFootL = "foot_L";
inline constexpr const char* kUpperLegR = "upperLeg_R";
inline constexpr const char* kLowerLegR = "lowerLeg_R";
inline constexpr const char* kFootR = "foot_R";
}  // namespace bones

struct Bone {
    std::string name;
    int parent = -1;  // always lower than the bone's own index
    BonePose rest;
    Mat4 inverseBind{1.0f};  // model space to bone space in the bind pose
};

// Bones in parent-before-child order. Bone 0 is the root (the hips on a humanoid).
class Skeleton {
public:
    std::vector<Bone> bones;
    // Transform of whatever sits between the model's origin and the root bone.
    Mat4 rootParent{1.0f};
    // False when the bones are the animated nodes of a model without a skin (rigid parts, a
    // camera path): then there may be several roots and clips have no root motion.
    bool skinned = true;

    int size() const { return int(bones.size()); }
    int find(std::string_view name) const;
    // Model-space matrices of the given local pose.
    void modelSpace(const BonePose* pose, Mat4* out) const;
};

}  // namespace yk
