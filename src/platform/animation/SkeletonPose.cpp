/*
 * Ties a model's skeleton to scene objects below a character and keeps the matrices for skinning.
 * The arrays share the bone index. After the local poses change, updateModelSpace must run before
 * updatePalette or modelRotation, which read its result; writeBones needs only the local poses.
 */
#include "SkeletonPose.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace yk {
namespace {

// Searches depth first and returns the first match; the root itself is not compared.
SceneObject* findBelow(SceneObject& root, const std::string& name) {
    Transform& t = root.transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        SceneObject& c = t.childObject(i);
        if (c.name() == name) return &c;
        if (SceneObject* deeper = findBelow(c, name)) return deeper;
    }
    return nullptr;
}

SceneObject& makeChild(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.scene()->createObject(name);
    o.transform().setParent(&parent.transform(), false);
    return o;
}

void apply(Transform& t, const BonePose& p) {
    t.setLocalPosition(p.position);
    t.setLocalRotation(p.rotation);
    t.setLocalScale(p.scale);
}

}  // namespace

void SkeletonPose::bind(SceneObject& character, std::shared_ptr<const Model> model) {
    // Clearing first means a null model leaves the pose unbound, and attachments from an earlier
    // bind don't pile up.
    clear();
    if (!model) return;
    model_ = std::move(model);
    const Skeleton& sk = model_->skeleton;
    const int n = sk.size();
    local_.resize(n);
    modelSpace_.resize(n);
    palette_.resize(n);
    bones_.resize(n);
    SceneObject* rootParent = &character;
    if (n > 0 && sk.rootParent != Mat4(1.0f)) {
        // Whatever the exporter put above the root bone becomes one plain object.
        SceneObject* armature = findBelow(character, "Armature");
        if (!armature) {
            armature = &makeChild(character, "Armature");
            const Mat4& m = sk.rootParent;
            BonePose p;
            p.position = Vec3(m[3]);
            // The column lengths are the scale and are divided out before the rotation is read: a
            // column (0, 2, 0) gives scale 2 and direction (0, 1, 0).
            p.scale =
                Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
            p.rotation = glm::quat_cast(
                glm::mat3(Vec3(m[0]) / p.scale.x, Vec3(m[1]) / p.scale.y, Vec3(m[2]) / p.scale.z));
            apply(armature->transform(), p);
        }
        rootParent = armature;
    }
    for (int i = 0; i < n; ++i) {
        const Bone& b = sk.bones[i];
        // The parent's entry is already filled, because parents have lower indices.
        SceneObject* parent = b.parent < 0 ? rootParent : bones_[b.parent].get();
        if (!parent) parent = &character;
        // An object of that name anywhere below the character is reused where it stands, so
        // binding again makes no duplicates.
        SceneObject* o = findBelow(character, b.name);
        if (!o) o = &makeChild(*parent, b.name);
        bones_[i] = o;
    }
    for (const ModelAttachment& a : model_->attachments) {
        // The index is used unchecked, so each attachment must name a real bone.
        SceneObject* bone = bones_[a.bone].get();
        SceneObject* o = bone ? findBelow(*bone, a.name) : nullptr;
        if (!o && bone) {
            o = &makeChild(*bone, a.name);
            // Only a newly made object is placed; one that already exists keeps its own transform.
            apply(o->transform(), a.local);
        }
        // Added even when null, so that indices stay in step with the model's attachments.
        attachments_.push_back(o);
    }
    resetToRest();
    updateModelSpace();
    updatePalette();
    writeBones();
}

// Drops the references and arrays but does not remove the scene objects that bind made.
void SkeletonPose::clear() {
    model_.reset();
    bones_.clear();
    attachments_.clear();
    local_.clear();
    modelSpace_.clear();
    palette_.clear();
}

Transform* SkeletonPose::bone(int index) const {
    if (index < 0 || index >= int(bones_.size())) return nullptr;
    SceneObject* o = bones_[index].get();
    return o ? &o->transform() : nullptr;
}

SceneObject* SkeletonPose::attachment(int index) const {
    if (index < 0 || index >= int(attachments_.size())) return nullptr;
    return attachments_[index].get();
}

void SkeletonPose::resetToRest() {
    if (!model_) return;
    for (size_t i = 0; i < local_.size(); ++i) local_[i] = model_->skeleton.bones[i].rest;
}

void SkeletonPose::updateModelSpace() {
    if (model_) model_->skeleton.modelSpace(local_.data(), modelSpace_.data());
}

// The inverse bind takes a vertex from model space into the bone's space, and the current matrix
// brings it back out, so a bone in its bind pose leaves vertices where they are.
void SkeletonPose::updatePalette() {
    if (!model_) return;
    for (size_t i = 0; i < palette_.size(); ++i)
        palette_[i] = modelSpace_[i] * model_->skeleton.bones[i].inverseBind;
}

// Bones whose object is gone are skipped.
void SkeletonPose::writeBones() {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (SceneObject* o = bones_[i].get()) apply(o->transform(), local_[i]);
}

Quat SkeletonPose::modelRotation(int bone) const {
    const Mat4& m = modelSpace_[bone];
    return glm::normalize(glm::quat_cast(glm::mat3(
        glm::normalize(Vec3(m[0])), glm::normalize(Vec3(m[1])), glm::normalize(Vec3(m[2])))));
}

}  // namespace yk
