#pragma once

#include <memory>
#include <vector>

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "Material.h"
#include "Mesh.h"

namespace yk {

// Draws a mesh bent by bones. Each joint of the mesh follows a bone scene object (posed by
// the animation system), or the bone matrices handed over with setBoneMatrices win.
class SkinnedMeshRenderer : public Component {
public:
    static constexpr size_t kMaxBones = 128;

    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<SceneObject>> bones;
    Material material;
    bool castShadows = true;

    // World-space skinning matrices, one per joint (bone world × inverse bind); cleared by
    // clearBoneMatrices, after which the bone objects are followed again.
    void setBoneMatrices(std::vector<Mat4> matrices) { external_ = std::move(matrices); }
    void clearBoneMatrices() { external_.clear(); }

    // Appends this frame's skinning matrices to `out`; returns how many were written.
    size_t computePalette(std::vector<Mat4>& out) const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<SkinnedMeshRenderer>& f);

private:
    std::vector<Mat4> external_;
};

}  // namespace yk
