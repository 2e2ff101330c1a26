#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../core/MathTypes.h"
#include "../physics/Bounds.h"
#include "GpuHandle.h"
#include "Material.h"

namespace yk {

// `tangent` runs along +u, its w the sign that turns cross(normal, tangent) toward the top of
// the image (the normal map's +y). `color` multiplies the material (baked occlusion).
struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Vec4 tangent{1, 0, 0, 1};
    Vec4 color{1};
};

// A run of a mesh's triangles drawn with one material of the mesh's own (a glTF primitive).
struct MeshPart {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Material material;
};

// A point light that comes with a mesh (a torch's glow), in the mesh's space.
struct MeshLight {
    Vec3 position{0};
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 5;
};

// Triangles in object space. A skinned mesh also has up to four joints and weights per
// vertex and the inverse bind matrix of each joint. A mesh read from a file keeps its
// materials in `parts`; a mesh without parts is drawn whole with its renderer's material.
class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Vec4> joints;
    std::vector<Vec4> weights;
    std::vector<Mat4> inverseBind;
    std::vector<MeshPart> parts;
    std::vector<MeshLight> lights;

    bool skinned() const { return !joints.empty() && joints.size() == vertices.size(); }
    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Tangents from the texture coordinates of each triangle (for meshes that bring none).
    void computeTangents();

    // Unit primitives centred on the origin; level geometry scales them by its transform.
    static std::shared_ptr<Mesh> box();
    static std::shared_ptr<Mesh> plane();  // 1×1 in x and z, facing +y
    static std::shared_ptr<Mesh> sphere(int segments = 24);
    static std::shared_ptr<Mesh> capsule(int segments = 16);  // height 2, radius 0.5

    // GPU side, owned by the renderer.
    mutable std::unique_ptr<GpuHandle> gpu;
    mutable uint32_t gpuVertexArray = 0;
    mutable uint32_t gpuShadowVertexArray = 0;

private:
    Bounds bounds_;
};

}  // namespace yk
