#pragma once

#include <memory>
#include <vector>

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "Material.h"
#include "Mesh.h"

namespace yk {

class Animator;
class SkeletonPose;

// Draws a mesh bent by bones.
//
// With `mesh` empty it draws the model posed by the Animator or ClipPlayer on its object (or
// the nearest parent that has one): every skinned mesh of the model bent by the pose's bone
// objects as they stand when drawn (so a ragdoll or a bone turned after the animation shows),
// each rigid mesh at the character, and each attachment mesh at its attachment object while
// that object is active (and, when it carries a MeshRenderer, while that renderer is on, so
// game code can hide a weapon by its renderer). Each mesh keeps its texture and its colour is
// tinted by `material`.
//
// With `mesh` set, each joint of the mesh follows a bone scene object, or the world-space
// matrices handed over with setBoneMatrices win.
class SkinnedMeshRenderer : public Component {
public:
    static constexpr size_t kMaxBones = 128;

    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<SceneObject>> bones;
    Material material;
    bool castShadows = true;

    // One mesh to draw this frame: `boneCount` palette entries from `paletteOffset`, or a
    // rigid mesh at `model` when boneCount is 0.
    struct Draw {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Mat4 model{1};
        uint32_t paletteOffset = 0;
        uint32_t boneCount = 0;
    };

    // World-space skinning matrices, one per joint (bone world × inverse bind); cleared by
    // clearBoneMatrices, after which the bone objects are followed again.
    void setBoneMatrices(std::vector<Mat4> matrices) { external_ = std::move(matrices); }
    void clearBoneMatrices() { external_.clear(); }

    // Appends this frame's skinning matrices to `palettes` and the meshes to `draws`.
    void gather(std::vector<Mat4>& palettes, std::vector<Draw>& draws) const;
    // Appends the skinning matrices of `mesh`; returns how many were written.
    size_t computePalette(std::vector<Mat4>& out) const;
    // The pose drawn when `mesh` is empty; null when no animated character is found.
    const SkeletonPose* pose() const;
    // The Animator that poses this renderer's character, if it is posed by one.
    Animator* animator() const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<SkinnedMeshRenderer>& f);

private:
    void gatherModel(const SkeletonPose& pose, std::vector<Mat4>& palettes,
                     std::vector<Draw>& draws) const;

    std::vector<Mat4> external_;
    // Tinted materials of the model's meshes; rebuilt each frame, pointed at by the draws.
    mutable std::vector<Material> modelMaterials_;
};

}  // namespace yk
