// glTF models (.glb and .gltf): read as a character or prop (Model) and as a static mesh
// (GltfMeshLoader). What either accepts must hold together, and its clips must play.
#include <tiny_gltf.h>

#include <memory>

#include "FuzzSupport.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/GltfReader.h"
#include "platform/animation/Model.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/GltfMeshLoader.h"

namespace {

yk::Engine& engine() {
    static yk::Engine e({.headless = true, .saveDir = fuzz::scratchDir()});
    return e;
}

void checkModel(const yk::Model& m) {
    const int bones = m.skeleton.size();
    // A parent must have a lower index than its child, so one forward pass over the bones meets
    // parents first. Bone 2 may hang on 0 or 1 but not on 2 or 3, and bone 0 needs a negative
    // parent.
    for (int b = 0; b < bones; ++b)
        if (m.skeleton.bones[b].parent >= b) fuzz::fail("Model", "a bone comes before its parent");
    for (const yk::SkinnedMesh& mesh : m.meshes) {
        for (uint32_t i : mesh.indices)
            if (i >= mesh.positions.size()) fuzz::fail("Model", "a vertex index out of range");
        if (mesh.indices.size() % 3) fuzz::fail("Model", "a triangle list of a broken length");
        // Texture coordinates may be missing altogether, but if there are some, there must be one
        // for each position.
        if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.positions.size())
            fuzz::fail("Model", "texture coordinates do not match the positions");
        if (mesh.skinned()) {
            if (mesh.joints.size() != mesh.positions.size() ||
                mesh.weights.size() != mesh.positions.size())
                fuzz::fail("Model", "skin weights do not match the positions");
            // All four joint slots of a vertex are checked, even those whose weight is zero, so
            // code that looks up a bone before it looks at the weight stays in range.
            for (const auto& j : mesh.joints)
                for (int c = 0; c < 4; ++c)
                    if (j[c] >= bones) fuzz::fail("Model", "a skin joint out of range");
        }
    }
    for (const yk::ModelAttachment& a : m.attachments)
        if (a.bone < 0 || a.bone >= bones || a.mesh < 0 || a.mesh >= int(m.meshes.size()))
            fuzz::fail("Model", "an attachment out of range");
    for (const yk::AnimationClip& clip : m.clips)
        for (const auto& t : clip.tracks)
            if (t.bone < 0 || t.bone >= bones) fuzz::fail("Model", "a track out of range");
}

// Plays 0.75 s of each clip in three coarse frames. A model without clips is still attached to an
// object and gets the one closing frame, which runs after the object is destroyed.
void playClips(const std::shared_ptr<yk::Model>& model) {
    yk::Engine& e = engine();
    yk::SceneObject& o = e.persistentScene().createObject("Model");
    auto* player = o.addComponent<yk::ClipPlayer>();
    player->setModel(model);
    for (const yk::AnimationClip& clip : model->clips) {
        player->play(clip.name);
        for (int frame = 0; frame < 3; ++frame) e.runFrame(0.25);
    }
    e.destroy(o);
    e.runFrame(0.02);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    yk::setUpAnimation(engine());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The size test comes first so that an input shorter than four bytes is not read past its end.
    // Whatever lacks the "glTF" mark goes to the text reader.
    const bool binary =
        size >= 4 && data[0] == 'g' && data[1] == 'l' && data[2] == 'T' && data[3] == 'F';
    // External buffers and images are looked for in an empty folder.
    const std::string baseDir = fuzz::scratchDir();
    // The same bytes are read twice, each time into a fresh document: with images for Model, then
    // without them for GltfMeshLoader. A refused read ends the input, so the mesh loader only sees
    // bytes that the first read accepted too.
    for (bool skipImages : {false, true}) {
        tinygltf::Model gltf;
        std::string error;
        if (!yk::GltfReader::readMemory(data, size, binary, baseDir, gltf, error,
                                        {.skipImages = skipImages})) {
            fuzz::requireOneLineError("GltfReader", error);
            return 0;
        }
        if (skipImages) {
            if (!yk::GltfMeshLoader::fromGltf(gltf, error))
                fuzz::requireOneLineError("GltfMeshLoader", error);
            continue;
        }
        auto model = yk::Model::fromGltf(gltf, error);
        if (!model) {
            fuzz::requireOneLineError("Model", error);
            // A refusal by Model ends just this pass; the mesh loader still gets its turn on the
            // same bytes.
            continue;
        }
        checkModel(*model);
        playClips(model);
    }
    return 0;
}
