#include "Material.h"

#include <bit>
#include <functional>

namespace yk {

uint64_t Material::sortKey() const {
    uint64_t h = std::hash<const void*>{}(texture.get());
    auto mix = [&h](float v) {
        h ^= uint64_t(std::bit_cast<uint32_t>(v)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(color.r);
    mix(color.g);
    mix(color.b);
    mix(color.a);
    mix(specular);
    return h;
}

void Material::reflect(FieldList<Material>& f) {
    f.field("color", &Material::color);
    f.field("texture", &Material::texture);
    f.field("specular", &Material::specular);
}

}  // namespace yk
