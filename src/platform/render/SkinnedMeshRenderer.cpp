#include "SkinnedMeshRenderer.h"

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

size_t SkinnedMeshRenderer::computePalette(std::vector<Mat4>& out) const {
    if (!mesh) return 0;
    const size_t joints = std::min(kMaxBones, std::max(mesh->inverseBind.size(), size_t(1)));
    if (!external_.empty()) {
        for (size_t i = 0; i < joints; ++i)
            out.push_back(i < external_.size() ? external_[i] : transform().localToWorld());
        return joints;
    }
    const Mat4& fallback = transform().localToWorld();
    for (size_t i = 0; i < joints; ++i) {
        const SceneObject* bone = i < bones.size() ? bones[i].get() : nullptr;
        const Mat4 inverseBind = i < mesh->inverseBind.size() ? mesh->inverseBind[i] : Mat4(1);
        // A missing bone keeps its joint at the renderer's own place rather than the origin.
        out.push_back(bone ? bone->transform().localToWorld() * inverseBind : fallback);
    }
    return joints;
}

void SkinnedMeshRenderer::onEnable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->skinned, this);
}
void SkinnedMeshRenderer::onDisable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->skinned, this);
}

void SkinnedMeshRenderer::reflect(FieldList<SkinnedMeshRenderer>& f) {
    f.field("mesh", &SkinnedMeshRenderer::mesh);
    f.field("bones", &SkinnedMeshRenderer::bones);
    f.field("material", &SkinnedMeshRenderer::material);
    f.field("castShadows", &SkinnedMeshRenderer::castShadows);
}

}  // namespace yk
