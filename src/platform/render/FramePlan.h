#pragma once

#include <cstdint>
#include <vector>

#include "../core/MathTypes.h"
#include "Material.h"
#include "Mesh.h"

namespace yk {

class SkinnedMeshRenderer;

// A point light of the frame in world space; `color` is linear and already times intensity.
struct PlannedLight {
    Vec3 position{0};
    float range = 1;
    Vec3 color{0};
};

// One mesh (or a run of its triangles) to draw with its material and world matrix; skinned
// items point into the frame's bone palette instead of using `model`. `lights` index the
// frame's point lights that reach the item's box, nearest first.
struct DrawItem {
    static constexpr int kMaxLights = 4;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    uint32_t paletteOffset = 0;
    uint32_t boneCount = 0;  // 0: static
    bool castShadows = true;
    bool receiveShadows = true;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  // 0: the whole mesh
    uint8_t lightCount = 0;
    uint16_t lights[kMaxLights] = {};
};

// A run of items sharing one material: its state is set once for the run.
struct DrawBatch {
    const Material* material = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
};

// The CPU half of a frame for one camera: what is visible, in material order, what casts
// into the shadow map, and the bone palettes ready to upload.
struct FramePlan {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 cameraPosition{0};
    bool hasShadows = false;
    Mat4 lightViewProjection{1};
    Vec3 lightDirection{0, -1, 0};

    std::vector<DrawItem> items;
    std::vector<DrawBatch> batches;
    std::vector<DrawItem> shadowCasters;
    std::vector<Mat4> palettes;
    std::vector<PlannedLight> pointLights;
    // Skinned renderers with at least one mesh in view.
    std::vector<const SkinnedMeshRenderer*> seenSkinned;
    size_t culled = 0;

    void clear() {
        items.clear();
        batches.clear();
        shadowCasters.clear();
        palettes.clear();
        pointLights.clear();
        seenSkinned.clear();
        culled = 0;
        hasShadows = false;
    }
};

}  // namespace yk
