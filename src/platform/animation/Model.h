#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimationClip.h"
#include "Skeleton.h"
#include "SkinnedMesh.h"

namespace tinygltf {
class Model;
}

namespace yk {

class Assets;

// A rigid mesh carried by a bone (a sword in the hand, a helmet): the character gets a child
// object of that bone with the attachment's name, so game code can show or hide it.
struct ModelAttachment {
    std::string name;
    int bone = -1;
    BonePose local;
    int mesh = -1;
};

// A character or prop read from a glTF 2.0 file: skeleton, meshes and clips. glTF is
// right-handed; everything here is already mirrored into the game's left-handed axes.
class Model {
public:
    Skeleton skeleton;
    std::vector<SkinnedMesh> meshes;
    std::vector<ModelAttachment> attachments;
    std::vector<AnimationClip> clips;

    const AnimationClip* findClip(std::string_view name) const;
    int clipIndex(std::string_view name) const;

    // Null with `error` set when the file is missing or not a usable glTF.
    static std::shared_ptr<Model> loadFile(const std::string& path, std::string& error);
    static std::shared_ptr<Model> fromGltf(const tinygltf::Model& gltf, std::string& error);

    // Lets Assets load "models/x.glb" as a Model.
    static void registerLoader(Assets& assets);
};

}  // namespace yk
