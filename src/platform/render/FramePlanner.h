#pragma once

#include <cstdint>
#include <vector>

#include "FramePlan.h"
#include "SkinnedMeshRenderer.h"

namespace yk {

class Camera;
class DirectionalLight;
class RenderWorld;

// Culls, sorts and batches a render world for one camera and prepares its bone palettes.
// Keeps its scratch space between frames so a steady scene allocates nothing.
class FramePlanner {
public:
    void plan(const RenderWorld& world, const Camera& camera, float aspect, FramePlan& out);

    // The sun's view-projection covering a sphere around what the camera sees.
    static Mat4 lightViewProjection(const Vec3& lightDirection, const Vec3& center, float radius);

    // Picks the point lights of `plan` that reach `box` for the item (nearest first).
    static void assignLights(const FramePlan& plan, const Bounds& box, DrawItem& item);

private:
    struct Keyed {
        bool transparent;
        uint64_t material;
        uintptr_t mesh;
        uint32_t index;
    };
    std::vector<DrawItem> scratch_;
    std::vector<Bounds> bounds_;
    std::vector<Keyed> keys_;
    std::vector<SkinnedMeshRenderer::Draw> skinnedDraws_;
};

}  // namespace yk
