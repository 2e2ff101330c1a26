/*
 * GLSL text for the renderer's vertex and fragment stages, kept as raw strings. A vertex stage
 * hands its outputs to a fragment stage by name, so an `out` renamed in one must be renamed as the
 * `in` of the other, and the attribute locations must agree with the vertex layouts bound by the
 * caller. The mesh stages do their lighting and fog in linear colour and encode to sRGB as the
 * last step. The sky, plain colour and UI stages write their colours without that conversion.
 */
#include "Shaders.h"

namespace yk::shaders {

// When uSkinned is 1 the blended bones replace uModel, so the palette must already lead to world
// space. The weights are not normalised here: they need to sum to 1, and joint indices must stay
// below 128. With uWorldUv above zero the mesh's own UVs and tangents are ignored. A normal of
// (0.2, 0.9, 0.1) picks the y branch, and at uWorldUv 2 a point with x 6 and z 4 gets UV (3, -2).
// Ties go to y, then x. Otherwise aTangent.w gives the bitangent its sign.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in vec4 aTangent;
layout(location = 6) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform int uSkinned;
uniform vec2 uTiling;
uniform float uWorldUv;
layout(std140) uniform Bones { mat4 uBones[128]; };
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTangent;
out vec3 vBitangent;
out vec2 vUv;
out vec4 vLight;
out vec4 vColor;
void main() {
    mat4 m = uModel;
    if (uSkinned == 1) {
        m = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
            uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    }
    vec4 world = m * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(m) * aNormal;
    if (uWorldUv > 0.0) {
        // Mapped by the world's axes: the plane across the strongest axis of the normal.
        vec3 n = abs(vNormal);
        if (n.y >= n.x && n.y >= n.z) {
            vUv = vec2(world.x, -world.z);
            vTangent = vec3(1.0, 0.0, 0.0);
            vBitangent = vec3(0.0, 0.0, 1.0);
        } else if (n.x >= n.z) {
            vUv = vec2(world.z, -world.y);
            vTangent = vec3(0.0, 0.0, 1.0);
            vBitangent = vec3(0.0, 1.0, 0.0);
        } else {
            vUv = vec2(world.x, -world.y);
            vTangent = vec3(1.0, 0.0, 0.0);
            vBitangent = vec3(0.0, 1.0, 0.0);
        }
        vUv /= uWorldUv;
    } else {
        vUv = aUv * uTiling;
        vTangent = mat3(m) * aTangent.xyz;
        vBitangent = cross(vNormal, vTangent) * aTangent.w;
    }
    vColor = aColor;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// A point outside the shadow map counts as lit. Inside, four compared taps are averaged, so three
// lit taps give 0.75, and the 0.002 offset keeps a surface from shadowing itself. A point light of
// range 10 at distance 5 has fade 0.75 and falloff 0.5625 / 7.25, about 0.078. Water swaps y and z
// of its ripple normal, which takes the surface to face up, and its fresnel runs from 0.04 seen
// head-on to 1 at a grazing angle. Fog is linear: range 10 to 50 at distance 20 gives 0.25.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTangent;
in vec3 vBitangent;
in vec2 vUv;
in vec4 vLight;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform int uHasNormalMap;
uniform float uNormalScale;
uniform float uSpecular;
uniform vec3 uEmission;
uniform int uShading;
uniform float uTime;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uPointCount;
uniform vec4 uPointLights[4];
uniform vec3 uPointColors[4];
out vec4 fragColor;
float shadowFactor() {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 0.75, p.z - 0.002));
    return lit * 0.25;
}
vec3 toSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
vec3 tangentNormal(vec2 uv) {
    vec3 t = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
    t.xy *= uNormalScale;
    return t;
}
vec3 pointLights(vec3 n, vec3 toEye, float shininess, float specular, inout vec3 shine) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointLights[i].xyz - vWorld;
        float distance2 = dot(d, d);
        float range = uPointLights[i].w;
        float fade = clamp(1.0 - distance2 / (range * range), 0.0, 1.0);
        // Smooth to zero at the range, brighter close by.
        float falloff = fade * fade / (1.0 + distance2 * 0.25);
        vec3 l = d * inversesqrt(max(distance2, 1e-6));
        float diffuse = max(dot(n, l), 0.0);
        sum += uPointColors[i] * diffuse * falloff;
        vec3 h = normalize(l + toEye);
        shine += uPointColors[i] * pow(max(dot(n, h), 0.0), shininess) * specular * falloff;
    }
    return sum;
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 toLight = -normalize(uLightDirection);
    vec4 base = uColor * texture(uTexture, vUv) * vColor;
    float alpha = base.a;
    float shininess = 32.0;
    float specular = uSpecular;
    if (uShading == 1) {
        // Water: two ripple layers drifting apart, the sky mirrored more the flatter it is seen.
        vec3 a = tangentNormal(vUv + vec2(0.031, 0.017) * uTime);
        vec3 b = tangentNormal(vUv * 1.7 + vec2(-0.023, 0.029) * uTime);
        vec3 t = normalize(vec3(a.xy + b.xy, a.z * b.z));
        n = normalize(vec3(t.x, t.z, t.y));
        shininess = 200.0;
        specular = max(uSpecular, 0.8);
    } else if (uHasNormalMap == 1) {
        // A tangent along the normal (a broken file) leaves the surface as it is.
        vec3 along = vTangent - n * dot(n, vTangent);
        if (dot(along, along) > 1e-8 && dot(vBitangent, vBitangent) > 1e-8) {
            vec3 t = tangentNormal(vUv);
            n = normalize(normalize(along) * t.x + normalize(vBitangent) * t.y + n * t.z);
        }
    }
    float diffuse = max(dot(n, toLight), 0.0);
    float lit = diffuse > 0.0 ? shadowFactor() : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 halfway = normalize(toLight + toEye);
    vec3 shine = diffuse > 0.0
                     ? uLightColor * pow(max(dot(n, halfway), 0.0), shininess) * specular * lit
                     : vec3(0.0);
    vec3 torches = pointLights(n, toEye, shininess, specular, shine);
    vec3 color = base.rgb * (ambient + uLightColor * diffuse * lit + torches) + shine + uEmission;
    if (uShading == 1) {
        vec3 r = reflect(-toEye, n);
        vec3 sky = mix(uSkyHorizon, uSkyTop, pow(clamp(r.y, 0.0, 1.0), 0.6));
        float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
        color = mix(color, sky, fresnel) + shine;
        alpha = mix(alpha, 1.0, fresnel);
    }
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) /
                      max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(toSrgb(mix(color, uFogColor, fog)), alpha);
}
)";

// The colour is a constant because the depth comes from rasterisation. No texture is sampled and
// nothing is discarded, so see-through texels cast a shadow like solid ones.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer: ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle that
// covers the whole screen. Depth 0.9999 sits just short of the far plane, so the sky still passes
// a less-than test against a depth buffer cleared to 1.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The pixel is unprojected at the near and far planes, and subtracting the two points cancels the
// camera's position and leaves the view direction. Each point needs its own divide by w first.
// Below the horizon the ground colour is complete at dir.y -0.25, and -0.1 gives a blend of 0.4.
// The 0.6 exponent is also used for the water's mirrored sky in kMeshFragment; change both
// together or the reflection stops matching the sky.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(dir.y, 0.6))
                              : mix(uSkyHorizon, uSkyGround, min(1.0, -dir.y * 4.0));
    fragColor = vec4(color, 1.0);
}
)";

// There is no model matrix, so positions must arrive in world space.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uRound set, a quad whose UVs run from 0 to 1 becomes a soft disc. It is solid out to half
// the radius, then fades: at 0.75 of the radius alpha is 0.5, and the corners, beyond radius 1,
// clamp to 0.
const char* const kColorFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform int uRound;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (uRound == 1) a = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0) * 2.0;
    fragColor = vec4(vColor.rgb, vColor.a * min(a, 1.0));
}
)";

// Positions share uScreen's units, with the origin at the top left, so y is flipped for clip
// space. On an 800 by 600 screen (400, 150) becomes (0, 0.5). uScreen must not be zero in either
// direction.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// A white texel leaves the vertex colour unchanged, so flat shapes can go through the same shader
// as images.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace yk::shaders
