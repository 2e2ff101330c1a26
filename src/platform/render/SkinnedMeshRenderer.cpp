/*
 * Turns skinned renderers into draw records and the bone matrices they need. gather either uses
 * the renderer's own mesh, with matrices from computePalette, or finds a pose on the object or its
 * parents and expands that whole model through gatherModel. Both paths append to vectors that may
 * already hold other entries, so a draw refers to its matrices by offset and count rather than by
 * pointer. Draws made from a model point into modelMaterials_, so they must be used before the
 * next gather on the same renderer.
 */
#include "SkinnedMeshRenderer.h"

#include <algorithm>

#include "../animation/Animator.h"
#include "../animation/ClipPlayer.h"
#include "../core/Engine.h"
#include "MeshRenderer.h"
#include "ModelMeshes.h"
#include "RenderWorld.h"

namespace yk {

// The count is held between 1 and kMaxBones, the size of the shader's array: 200 inverse binds
// give 128 matrices, and none still gives one.
size_t SkinnedMeshRenderer::computePalette(std::vector<Mat4>& out) const {
    if (!mesh) return 0;
    const size_t joints = std::min(kMaxBones, std::max(mesh->inverseBind.size(), size_t(1)));
    // Outside matrices are used as given, so they must already include the inverse bind. If 60 are
    // supplied for 64 joints, the last four follow the renderer's own transform.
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

// An Animator or ClipPlayer whose pose is not bound yet is passed over and the climb goes on. On
// one object the Animator is asked first.
const SkeletonPose* SkinnedMeshRenderer::pose() const {
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        if (const Animator* a = o->getComponent<Animator>(); a && a->pose().bound())
            return &a->pose();
        if (const ClipPlayer* p = o->getComponent<ClipPlayer>(); p && p->pose().bound())
            return &p->pose();
    }
    return nullptr;
}

// Unlike pose(), this stops at the nearest Animator whether or not it is bound, and a ClipPlayer
// met first means the answer is null.
Animator* SkinnedMeshRenderer::animator() const {
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        if (Animator* a = o->getComponent<Animator>()) return a;
        if (o->getComponent<ClipPlayer>()) return nullptr;
    }
    return nullptr;
}

// The pose must be bound, since its model is dereferenced unchecked; pose() returns only such
// poses.
void SkinnedMeshRenderer::gatherModel(const SkeletonPose& pose, std::vector<Mat4>& palettes,
                                      std::vector<Draw>& draws) const {
    const Model& model = *pose.model();
    const auto& meshes = ModelMeshes::of(pose.modelShared());
    // Sized before any draw is made, because growing the vector later would move the materials the
    // draws point at.
    modelMaterials_.resize(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        // The file's material tinted by ours; our images, when set, replace the file's.
        Material& m = modelMaterials_[i];
        // Copied afresh on each call, so the tint does not build up from frame to frame. Only the
        // first part's material is taken. A file red of 0.8 under our 0.5 gives 0.4.
        m = meshes[i]->parts.empty() ? material : meshes[i]->parts.front().material;
        const Color c = m.color;
        m.color = {material.color.r * c.r, material.color.g * c.g, material.color.b * c.b,
                   material.color.a * c.a};
        if (material.texture) m.texture = material.texture;
        if (material.normalMap) m.normalMap = material.normalMap;
    }
    // The palette maps bind space to the character's space; the character is the pose's owner.
    const SceneObject* owner = &sceneObject();
    while (owner && !owner->getComponent<Animator>() && !owner->getComponent<ClipPlayer>())
        owner = owner->parent();
    const Mat4& character = (owner ? owner : &sceneObject())->transform().localToWorld();

    // Meshes that belong to an attachment are skipped in the main loop and drawn at their
    // attachment object's place instead; otherwise they would appear twice.
    std::vector<bool> attached(meshes.size(), false);
    for (const ModelAttachment& a : model.attachments)
        if (a.mesh >= 0 && size_t(a.mesh) < meshes.size()) attached[size_t(a.mesh)] = true;

    // A count of 0 means the palette has not been written yet. If `palettes` already holds 64
    // matrices and the character has 40 bones, its skinned meshes all get offset 64 and count 40.
    uint32_t offset = 0, count = 0;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Mesh* mesh = meshes[i].get();
        if (mesh->indices.empty() || attached[i]) continue;
        if (!mesh->skinned()) {
            draws.push_back({mesh, &modelMaterials_[i], character, 0, 0});
            continue;
        }
        if (count == 0) {
            // One palette serves every skinned mesh of the character.
            offset = uint32_t(palettes.size());
            const auto& palette = pose.palette();
            const auto& skeleton = model.skeleton.bones;
            count = uint32_t(std::min(palette.size(), kMaxBones));
            // The bone objects as they stand now: moved after the animation (a ragdoll, a
            // tilt) they are drawn so. A bone object game code destroyed keeps the pose.
            for (uint32_t b = 0; b < count; ++b) {
                // Both branches end in world space: a live bone's matrix needs only the inverse
                // bind, while the pose's entry is relative to the character and needs its
                // transform in front.
                const Transform* bone = pose.bone(int(b));
                palettes.push_back(bone ? bone->localToWorld() * skeleton[b].inverseBind
                                        : character * palette[b]);
            }
            if (count == 0) break;
        }
        draws.push_back({mesh, &modelMaterials_[i], character, offset, count});
    }
    for (int a = 0; a < pose.attachmentCount(); ++a) {
        const SceneObject* object = pose.attachment(a);
        // An attachment the model does not list gets index -1 and is dropped by the check below.
        const int meshIndex = size_t(a) < model.attachments.size() ? model.attachments[a].mesh : -1;
        if (!object || !object->activeInHierarchy() || meshIndex < 0 ||
            size_t(meshIndex) >= meshes.size())
            continue;
        // An object without a MeshRenderer is still drawn; the component can only switch the mesh
        // off.
        if (const MeshRenderer* switcher = object->getComponent<MeshRenderer>();
            switcher && !switcher->enabled())
            continue;
        draws.push_back({meshes[size_t(meshIndex)].get(), &modelMaterials_[size_t(meshIndex)],
                         object->transform().localToWorld(), 0, 0});
    }
}

void SkinnedMeshRenderer::gather(std::vector<Mat4>& palettes, std::vector<Draw>& draws) const {
    if (!mesh) {
        if (const SkeletonPose* p = pose()) gatherModel(*p, palettes, draws);
        return;
    }
    if (mesh->indices.empty()) return;
    if (!mesh->skinned()) {
        draws.push_back({mesh.get(), &material, transform().localToWorld(), 0, 0});
        return;
    }
    // Read before computePalette appends, so it marks the first of this mesh's own matrices.
    const uint32_t offset = uint32_t(palettes.size());
    const uint32_t count = uint32_t(computePalette(palettes));
    draws.push_back({mesh.get(), &material, transform().localToWorld(), offset, count});
}

// Joining and leaving are paired on the same list, and both are skipped when the engine has no
// render world.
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
