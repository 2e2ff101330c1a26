#pragma once

#include <memory>
#include <vector>

#include "Mesh.h"
#include "Texture.h"

namespace yk {

class Model;

// The renderer's meshes of an animation Model, converted once per model and shared by every
// character drawn with it (so their GPU buffers are made once).
class ModelMeshes {
public:
    // One entry per mesh of the model, in the model's order.
    static const std::vector<std::shared_ptr<Mesh>>& of(const std::shared_ptr<const Model>& model);
    // The base colour texture of each mesh (null where it has none), in the model's order;
    // meshes that share a picture share the texture.
    static const std::vector<std::shared_ptr<Texture>>& texturesOf(
        const std::shared_ptr<const Model>& model);
    static std::shared_ptr<Mesh> convert(const Model& model, size_t meshIndex);
};

}  // namespace yk
