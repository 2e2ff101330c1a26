/*
 * Finds bones by name and chains local poses into model-space matrices in one pass, which works
 * because parents precede their children.
 */
#include "Skeleton.h"

namespace yk {

int Skeleton::find(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

void Skeleton::modelSpace(const BonePose* pose, Mat4* out) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        const int p = bones[i].parent;
        out[i] = (p < 0 ? rootParent : out[p]) * pose[i].matrix();
    }
}

}  // namespace yk
