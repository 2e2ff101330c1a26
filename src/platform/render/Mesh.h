#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../core/MathTypes.h"
#include "../physics/Bounds.h"
#include "GpuHandle.h"

namespace yk {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

// Triangles in object space. A skinned mesh also has up to four joints and weights per
// vertex and the inverse bind matrix of each joint.
class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Vec4> joints;
    std::vector<Vec4> weights;
    std::vector<Mat4> inverseBind;

    bool skinned() const { return !joints.empty() && joints.size() == vertices.size(); }
    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();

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
