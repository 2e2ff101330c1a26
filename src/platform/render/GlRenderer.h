#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../core/MathTypes.h"
#include "DebugDraw.h"
#include "FramePlan.h"
#include "GlProgram.h"
#include "UiDrawList.h"

namespace yk {

class Environment;
class DirectionalLight;
class ParticleSystem;
class Texture;
class TrailRenderer;

// Sky, ambient and fog values of a frame (an Environment's, or the defaults).
struct SceneLook {
    Color skyTop, skyHorizon, skyGround, ambientSky, ambientGround, fogColor;
    bool fog = true;
    float fogStart = 40, fogEnd = 250;
    float time = 0;  // seconds, for what moves on its own (water)
    static SceneLook from(const Environment* environment);
};

// What one camera pass draws into.
struct PassTarget {
    Texture* texture = nullptr;  // null: the window
    int width = 0;
    int height = 0;
    bool drawSky = true;
    Color background;
};

// The OpenGL side of the renderer: uploads meshes and textures, draws the shadow map, the
// sky, lit meshes, effects, debug lines and the interface. Needs a current context.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool init(std::string& error);

    void drawScene(const FramePlan& plan, const PassTarget& target, const SceneLook& look,
                   const DirectionalLight* sun, const std::vector<ParticleSystem*>& particles,
                   const std::vector<TrailRenderer*>& trails,
                   const std::vector<DebugDraw::Line>& lines);
    void clearWindow(int width, int height, Color color);
    void drawUi(const UiDrawList& list, Vec2 screen, int drawableWidth, int drawableHeight);

    // What the GPU was asked to draw since the last reset: every draw call, and the
    // triangles of those that draw triangles.
    struct DrawCounts {
        int drawCalls = 0;
        int64_t triangles = 0;
    };
    const DrawCounts& counts() const { return counts_; }
    void resetCounts() { counts_ = {}; }

    // The window's current back buffer, RGBA rows top to bottom.
    bool readPixels(int width, int height, std::vector<uint8_t>& rgba) const;

private:
    struct ColorVertex {
        Vec3 position;
        Color color;
        Vec2 uv;
    };
    struct UiVertex {
        Vec2 position;
        Vec2 uv;
        Color color;
    };

    void upload(const Mesh& mesh);
    // The GL texture of an image; `srgb` asks for the one the sampler decodes to linear.
    unsigned textureId(const Texture* texture, bool srgb = false);
    void setMaterial(GlProgram& program, const Material& material);
    void setLights(GlProgram& program, const FramePlan& plan, const DrawItem& item);
    void bindTarget(const PassTarget& target);
    void drawShadowMap(const FramePlan& plan);
    void drawItems(const FramePlan& plan, GlProgram& program, const std::vector<DrawItem>& items,
                   bool shadowPass);
    void drawColorVertices(const FramePlan& plan, const std::vector<ColorVertex>& vertices,
                           unsigned mode, bool round);
    void uploadPalette(const FramePlan& plan, const DrawItem& item);
    void counted(unsigned mode, int64_t vertices);

    uint32_t generation_ = 0;
    GlProgram mesh_, shadow_, sky_, color_, ui_;
    unsigned emptyVao_ = 0;
    unsigned bonesUbo_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 2048;
    unsigned whiteTexture_ = 0, flatNormalTexture_ = 0;
    unsigned dynamicVao_ = 0, dynamicVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    std::vector<ColorVertex> colorScratch_;
    std::vector<UiVertex> uiScratch_;
    DrawCounts counts_;
};

}  // namespace yk
