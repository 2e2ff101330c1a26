#pragma once

#include <memory>
#include <string>

#include "Mesh.h"

namespace tinygltf {
class Model;
}

namespace yk {

// Reads every triangle of a glTF model (.gltf or .glb) into one static mesh, with node
// transforms applied and glTF's right-handed axes turned into the game's left-handed ones.
class GltfMeshLoader {
public:
    static std::shared_ptr<Mesh> load(const std::string& path, std::string& error);
    // Null with `error` set when the model holds no triangles.
    static std::shared_ptr<Mesh> fromGltf(const tinygltf::Model& model, std::string& error);
};

}  // namespace yk
