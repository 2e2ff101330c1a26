#pragma once

#include <memory>
#include <string>

#include "Mesh.h"

namespace tinygltf {
class Model;
}

namespace yk {

class Assets;

// Reads every triangle of a glTF model (.gltf or .glb) into one static mesh, with node
// transforms applied and glTF's right-handed axes turned into the game's left-handed ones.
// Each primitive's material becomes a part of the mesh: base colour and its texture, normal
// map, emission, a shine from the roughness, and water where the material's extras say
// "shader": "water". Vertex colours (baked occlusion) and tangents come along; meshes
// without tangents get them from their texture coordinates. Point lights of the
// KHR_lights_punctual extension become the mesh's lights (intensity 1 is the light's colour
// at full strength). Images inside the data folder are shared through `assets` when given.
class GltfMeshLoader {
public:
    static std::shared_ptr<Mesh> load(const std::string& path, std::string& error,
                                      Assets* assets = nullptr);
    // Null with `error` set when the model holds no triangles. External images are looked up
    // in `folder`.
    static std::shared_ptr<Mesh> fromGltf(const tinygltf::Model& model, std::string& error,
                                          const std::string& folder = "", Assets* assets = nullptr);
};

}  // namespace yk
