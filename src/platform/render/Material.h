#pragma once

#include <memory>

#include "../core/TypeInfo.h"
#include "Texture.h"

namespace yk {

// Surface of a mesh: a colour (with opacity) times an optional texture, and a little
// specular shine.
struct Material {
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;
    float specular = 0.1f;

    bool operator==(const Material& o) const {
        return color == o.color && texture == o.texture && specular == o.specular;
    }
    bool transparent() const { return color.a < 0.999f; }
    // Equal materials give equal keys, so sorting by key groups them.
    uint64_t sortKey() const;

    static void reflect(FieldList<Material>& f);
};

}  // namespace yk
