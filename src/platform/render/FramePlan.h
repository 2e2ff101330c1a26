#pragma once

#include <cstdint>
#include <vector>

#include "../core/MathTypes.h"
#include "Material.h"
#include "Mesh.h"

namespace yk {

class SkinnedMeshRenderer;

// One mesh to draw with its material and world matrix; skinned items point into the
// frame's bone palette instead of using `model`.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    uint32_t paletteOffset = 0;
    uint32_t boneCount = 0;  // 0: static
    bool castShadows = true;
    bool receiveShadows = true;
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
    // Skinned renderers with at least one mesh in view.
    std::vector<const SkinnedMeshRenderer*> seenSkinned;
    size_t culled = 0;

    void clear() {
        items.clear();
        batches.clear();
        shadowCasters.clear();
        palettes.clear();
        seenSkinned.clear();
        culled = 0;
        hasShadows = false;
    }
};

}  // namespace yk
