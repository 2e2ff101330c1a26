#pragma once

#include <memory>

#include "../core/TypeInfo.h"
#include "Texture.h"

namespace yk {

// How a surface meets the light: lit (colour × texture, the sun, torches, ambient), or
// water (rippling normal map, the sky mirrored at grazing angles, always see-through).
enum class Shading { Lit, Water };

// Surface of a mesh. Colours are sRGB as an artist picks them; the renderer lights in linear
// light. `texture` is an sRGB colour image, `normalMap` a tangent-space normal map (+y toward
// the image's top). `worldUv` maps the images by the surface's place in the world, one repeat
// every so many metres (0: the mesh's own coordinates, times `tiling`).
struct Material {
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> normalMap;
    float normalScale = 1;
    float specular = 0.1f;
    Color emission{0, 0, 0, 1};
    Shading shading = Shading::Lit;
    Vec2 tiling{1, 1};
    float worldUv = 0;

    bool operator==(const Material& o) const {
        return color == o.color && texture == o.texture && normalMap == o.normalMap &&
               normalScale == o.normalScale && specular == o.specular && emission == o.emission &&
               shading == o.shading && tiling == o.tiling && worldUv == o.worldUv;
    }
    bool transparent() const { return color.a < 0.999f || shading == Shading::Water; }
    // Equal materials give equal keys, so sorting by key groups them.
    uint64_t sortKey() const;

    static void reflect(FieldList<Material>& f);
};

}  // namespace yk
