/*
 * Folds a material into one number for sorting and lists its fields for reflection.
 */
#include "Material.h"

#include <bit>
#include <functional>

namespace yk {

// Textures count by address, not by content. Different materials can share a key, so only
// operator== settles whether two are equal.
uint64_t Material::sortKey() const {
    uint64_t h = std::hash<const void*>{}(texture.get());
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    // Hashes the float's bits; converting the value to an integer would turn 0.1 and 0.2 both into
    // 0.
    auto mixFloat = [&mix](float v) { mix(std::bit_cast<uint32_t>(v)); };
    mix(std::hash<const void*>{}(normalMap.get()));
    for (float v : {color.r, color.g, color.b, color.a, specular, normalScale, emission.r,
                    emission.g, emission.b, tiling.x, tiling.y, worldUv})
        mixFloat(v);
    mix(uint64_t(shading));
    return h;
}

void Material::reflect(FieldList<Material>& f) {
    f.field("color", &Material::color);
    f.field("texture", &Material::texture);
    f.field("normalMap", &Material::normalMap);
    f.field("normalScale", &Material::normalScale);
    f.field("specular", &Material::specular);
    f.field("emission", &Material::emission);
    f.field("shading", &Material::shading);
    f.field("tiling", &Material::tiling);
    f.field("worldUv", &Material::worldUv);
}

}  // namespace yk
