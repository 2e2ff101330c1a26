#pragma once

#include <memory>
#include <vector>

#include "Model.h"
#include "platform/core/Ref.h"

namespace yk {

class SceneObject;
class Transform;

// The live pose of one character: local bone poses, model-space matrices and the skinning
// palette, plus the bone objects (children of the character) that the pose is written to.
//
// For the renderer: draw each skinned mesh of model() with vertex' = Σ weight ·
// palette()[joint] · vertex, in the space of the character object; each attachment mesh with
// its attachment object's world matrix (skip the object when it is inactive).
class SkeletonPose {
public:
    // Finds the bone objects below `character` by name, making the missing ones.
    void bind(SceneObject& character, std::shared_ptr<const Model> model);
    void clear();
    bool bound() const { return model_ != nullptr; }

    const Model* model() const { return model_.get(); }
    const std::shared_ptr<const Model>& modelShared() const { return model_; }
    int boneCount() const { return int(local_.size()); }
    BonePose* local() { return local_.data(); }
    const BonePose* local() const { return local_.data(); }
    const Mat4* modelSpace() const { return modelSpace_.data(); }
    // Skinning matrices, bind space to character space, one per bone.
    const std::vector<Mat4>& palette() const { return palette_; }
    // Bone objects may be destroyed by game code; then this is null.
    Transform* bone(int index) const;
    SceneObject* attachment(int index) const;
    int attachmentCount() const { return int(attachments_.size()); }

    void resetToRest();
    void updateModelSpace();
    void updatePalette();
    void writeBones();
    // Model-space rotation of a bone (its matrices carry no shear).
    Quat modelRotation(int bone) const;

private:
    std::shared_ptr<const Model> model_;
    std::vector<Ref<SceneObject>> bones_;
    std::vector<Ref<SceneObject>> attachments_;
    std::vector<BonePose> local_;
    std::vector<Mat4> modelSpace_;
    std::vector<Mat4> palette_;
};

}  // namespace yk
