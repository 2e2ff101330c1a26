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
    // The mesh's material as the file gives it: base colour factor (linear, as glTF keeps
    // it), its pictures, emission (linear) and roughness.
    Color color;
    std::shared_ptr<const ModelImage> baseColorImage;  // null: none
    std::shared_ptr<const ModelImage> normalImage;     // tangent-space normal map, or null
    float normalScale = 1;
    Vec3 emission{0};
    float roughness = 1;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;             // empty, or one per position
    std::vector<Vec4> tangents;        // xyz along +u, w the handedness (see MeshVertex)
    std::vector<Vec4> colors;          // linear; baked occlusion
    std::vector<glm::u16vec4> joints;  // bone indices, empty for a rigid mesh
    std::vector<Vec4> weights;
    std::vector<uint32_t> indices;  // triangles, clockwise seen from outside (left-handed)

    bool skinned() const { return !joints.empty(); }
};

}  // namespace yk
