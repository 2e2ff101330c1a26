#pragma once

#include <memory>
#include <vector>

#include "Mesh.h"
#include "Texture.h"

namespace yk {

class Model;

// The renderer's meshes of an animation Model, converted once per model and shared by every
// character drawn with it (so their GPU buffers and textures are made once). Each mesh has
// one part: the whole mesh in the file's material, its pictures as textures.
class ModelMeshes {
public:
    // One entry per mesh of the model, in the model's order.
    static const std::vector<std::shared_ptr<Mesh>>& of(const std::shared_ptr<const Model>& model);
    // The base colour texture of each mesh (null where it has none), in the model's order;
    // meshes that share a picture share the texture.
    static const std::vector<std::shared_ptr<Texture>>& texturesOf(
        const std::shared_ptr<const Model>& model);
    // The mesh alone, drawn with the given textures for its pictures.
    static std::shared_ptr<Mesh> convert(const Model& model, size_t meshIndex,
                                         std::shared_ptr<Texture> colorTexture = nullptr,
                                         std::shared_ptr<Texture> normalTexture = nullptr);
};

}  // namespace yk
