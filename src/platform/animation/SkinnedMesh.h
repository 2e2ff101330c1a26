#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace yk {

// A decoded picture of a model's material (RGBA8, rows top to bottom), shared by the meshes
// that use it.
struct ModelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Triangles of a model for the renderer. A skinned mesh is in the model's bind space and
// follows the bone palette (see SkeletonPose::palette); a mesh without joints is rigid, in
// the space of whatever carries it (the model origin, or an attachment's object).
struct SkinnedMesh {
    std::string name;
    Color color;                                       // base colour of the mesh's material
    std::shared_ptr<const ModelImage> baseColorImage;  // the material's texture, if any
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;             // empty, or one per position
    std::vector<glm::u16vec4> joints;  // bone indices, empty for a rigid mesh
    std::vector<Vec4> weights;
    std::vector<uint32_t> indices;  // triangles, clockwise seen from outside (left-handed)

    bool skinned() const { return !joints.empty(); }
};

}  // namespace yk
