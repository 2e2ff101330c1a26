#pragma once

#include <cmath>

#include "../core/MathTypes.h"

namespace yk {

// Colours are picked in sRGB; light adds up in linear light.
inline float srgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float linearToSrgb(float c) {
    if (c >= 1) return 1;  // exactly, where the curve's float rounding would fall short
    c = c < 0 ? 0 : c;
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
// A colour given in linear light (as glTF files keep them), as an artist would pick it.
inline Color srgbColor(float r, float g, float b, float a = 1) {
    return {linearToSrgb(r), linearToSrgb(g), linearToSrgb(b), a};
}
inline Vec3 linearRgb(const Color& c) {
    return Vec3(srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b));
}

// The shine of a glTF material from its roughness: rough stone barely, water and metal clearly.
inline float specularOf(float roughness) {
    const float smooth = 1.0f - (roughness < 0 ? 0 : roughness > 1 ? 1 : roughness);
    return 0.02f + 0.5f * smooth * smooth;
}

}  // namespace yk
