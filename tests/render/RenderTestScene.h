#pragma once

// The fixed scene of the render tests, the render benchmark and the docs screenshot: a lit
// box casting a shadow on a floor, a skinned character waving (its arm raised by a clip), a
// mini-map camera seen through the interface, and a panel with a text and a button.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/Model.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"

namespace yk::test {

inline constexpr Color kFloorColor{0.55f, 0.55f, 0.55f, 1};
inline constexpr Color kBoxColor{0.9f, 0.5f, 0.15f, 1};
inline constexpr Color kCharacterColor{0.8f, 0.12f, 0.12f, 1};
inline constexpr Color kPanelColor{0.1f, 0.12f, 0.2f, 0.9f};
inline constexpr Color kButtonColor{0.2f, 0.6f, 0.9f, 1};

// Adds a box to `mesh` between `lo` and `hi` whose vertices all follow `joint`.
inline void addSkinnedBox(SkinnedMesh& mesh, Vec3 lo, Vec3 hi, uint16_t joint) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vec3 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
    for (const Vec3& n : normals) {
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 w = glm::cross(n, u);
        const uint32_t base = uint32_t(mesh.positions.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& k : corners) {
            mesh.positions.push_back(c + (n + u * k.x + w * k.y) * e);
            mesh.normals.push_back(n);
            mesh.joints.push_back({joint, 0, 0, 0});
            mesh.weights.push_back({1, 0, 0, 0});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
}

// A blocky figure 1.8 m tall: hips (root), chest, and a right arm hanging from the shoulder
// at (0.45, 1.5, 0). Its one clip, "Wave", holds the arm straight up.
inline std::shared_ptr<Model> makeWavingFigure() {
    auto model = std::make_shared<Model>();
    auto bone = [&](const char* name, int parent, Vec3 local, Vec3 modelPos) {
        Bone b;
        b.name = name;
        b.parent = parent;
        b.rest.position = local;
        b.inverseBind = glm::translate(Mat4(1), -modelPos);
        model->skeleton.bones.push_back(b);
    };
    bone("hips", -1, {0, 0.9f, 0}, {0, 0.9f, 0});
    bone("chest", 0, {0, 0.4f, 0}, {0, 1.3f, 0});
    bone("arm_R", 1, {0.45f, 0.2f, 0}, {0.45f, 1.5f, 0});

    SkinnedMesh body;
    body.name = "Body";
    body.color = {1, 1, 1, 1};
    addSkinnedBox(body, {-0.3f, 0.0f, -0.15f}, {0.3f, 1.0f, 0.15f}, 0);      // legs and hips
    addSkinnedBox(body, {-0.35f, 1.0f, -0.18f}, {0.35f, 1.55f, 0.18f}, 1);   // chest
    addSkinnedBox(body, {-0.15f, 1.55f, -0.15f}, {0.15f, 1.85f, 0.15f}, 1);  // head
    addSkinnedBox(body, {0.37f, 0.75f, -0.08f}, {0.53f, 1.5f, 0.08f}, 2);    // arm, hanging
    model->meshes.push_back(std::move(body));

    AnimationClip wave;
    wave.name = "Wave";
    wave.duration = 1;
    wave.loop = true;
    AnimationClip::Track arm;
    arm.bone = 2;
    // Half a turn about the forward axis swings the hanging arm up over the shoulder.
    const Quat up = glm::angleAxis(glm::radians(180.0f), Vec3(0, 0, 1));
    arm.rotationTimes = {0, 1};
    arm.rotations = {up, up};
    arm.positionTimes = {0};
    arm.positions = {model->skeleton.bones[2].rest.position};
    wave.tracks.push_back(arm);
    wave.prepare();
    model->clips.push_back(std::move(wave));
    return model;
}

// White text on a transparent background, rendered with FreeType; null when the font is
// missing.
inline std::shared_ptr<Texture> renderText(const std::string& text, int pixelHeight) {
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib)) return nullptr;
    if (FT_New_Face(lib, fontPath, 0, &face)) {
        FT_Done_FreeType(lib);
        return nullptr;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight));
    const int ascent = int(face->size->metrics.ascender >> 6);
    const int height = int((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    int width = 0;
    for (char ch : text)
        if (!FT_Load_Char(face, FT_ULong(uint8_t(ch)), FT_LOAD_DEFAULT))
            width += int(face->glyph->advance.x >> 6);
    std::vector<uint8_t> rgba(size_t(std::max(1, width)) * size_t(height) * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    int penX = 0;
    for (char ch : text) {
        if (FT_Load_Char(face, FT_ULong(uint8_t(ch)), FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int x = penX + g->bitmap_left + int(col);
                const int y = ascent - g->bitmap_top + int(row);
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] =
                    g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col];
            }
        penX += int(g->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return std::make_shared<Texture>(std::max(1, width), height, std::move(rgba));
}

// Rectangles of the interface in window pixels for a window of the given size.
struct PanelLayout {
    Vec2 panelMin, panelMax, textMin, textMax, buttonMin, buttonMax, mapMin, mapMax;

    static PanelLayout forScreen(Vec2 screen) {
        const float s = screen.y / 720.0f;  // laid out for 1280×720
        PanelLayout l;
        l.panelMin = Vec2(40, 40) * s;
        l.panelMax = Vec2(400, 250) * s;
        l.textMin = Vec2(70, 70) * s;
        l.buttonMin = Vec2(120, 160) * s;
        l.buttonMax = Vec2(320, 220) * s;
        l.mapMax = Vec2(screen.x - 40 * s, 40 * s + 200 * s);
        l.mapMin = Vec2(l.mapMax.x - 200 * s, 40 * s);
        return l;
    }
};

struct RenderTestScene {
    SceneObject* camera = nullptr;
    SceneObject* sun = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* box = nullptr;
    SceneObject* character = nullptr;
    Camera* mapCamera = nullptr;
    std::shared_ptr<Texture> text;
    Vec3 sunDirection{0};

    // The box's centre and its shadow's centre on the floor.
    static constexpr Vec3 kBoxCenter{-1.6f, 1.0f, 1.5f};
    static constexpr Vec3 kCharacterPosition{2.0f, 0, 0.5f};
    Vec3 shadowCenter() const {
        const float t = kBoxCenter.y / -sunDirection.y;
        return kBoxCenter + sunDirection * t;
    }

    void build(Engine& engine) {
        Scene& scene = engine.persistentScene();
        camera = &scene.createObject("Main Camera");
        camera->transform().setPosition(Vec3(0, 5, -8));
        camera->transform().lookAt(Vec3(0, 0.5f, 1.5f));
        auto* cam = camera->addComponent<Camera>();
        cam->isMain = true;
        cam->fieldOfView = 55;

        SceneObject& look = scene.createObject("Environment");
        look.addComponent<Environment>();

        sun = &scene.createObject("Sun");
        // From the upper right and behind the box: its shadow falls left and toward the camera.
        sunDirection = glm::normalize(Vec3(-0.7f, -1.0f, -0.6f));
        sun->transform().lookAt(sun->transform().position() + sunDirection);
        auto* light = sun->addComponent<DirectionalLight>();
        light->shadowDistance = 30;

        floor = &scene.createObject("Floor");
        floor->transform().setLocalScale(Vec3(30, 1, 30));
        auto* floorRenderer = floor->addComponent<MeshRenderer>();
        floorRenderer->primitive = PrimitiveShape::Plane;
        floorRenderer->material.color = kFloorColor;
        floorRenderer->material.specular = 0;

        box = &scene.createObject("Box");
        box->transform().setPosition(kBoxCenter);
        box->transform().setLocalScale(Vec3(2));
        auto* boxRenderer = box->addComponent<MeshRenderer>();
        boxRenderer->primitive = PrimitiveShape::Box;
        boxRenderer->material.color = kBoxColor;

        character = &scene.createObject("Figure");
        character->setActive(false);  // set up first, as a scene file would
        character->transform().setPosition(kCharacterPosition);
        auto* player = character->addComponent<ClipPlayer>();
        player->defaultClip = "Wave";
        player->model = makeWavingFigure();
        auto* skin = character->addComponent<SkinnedMeshRenderer>();
        skin->material.color = kCharacterColor;
        character->setActive(true);

        SceneObject& map = scene.createObject("Map Camera");
        map.transform().setPosition(Vec3(0, 20, 0));
        map.transform().setEulerAngles(Vec3(90, 0, 0));
        mapCamera = map.addComponent<Camera>();
        mapCamera->targetWidth = 128;
        mapCamera->targetHeight = 128;
        mapCamera->fieldOfView = 40;
        mapCamera->drawSky = false;

        text = renderText("Ninja", 48);
    }

    // The panel with its text and button, and the mini-map view, for a screen of this size.
    void paintInterface(UiDrawList& list, Vec2 screen) const {
        const PanelLayout l = PanelLayout::forScreen(screen);
        list.add({l.panelMin, l.panelMax, Vec2(0), Vec2(1), kPanelColor, nullptr});
        if (text) {
            const float s = screen.y / 720.0f;
            const Vec2 size = Vec2(float(text->width()), float(text->height())) * s;
            list.add(
                {l.textMin, l.textMin + size, Vec2(0), Vec2(1), Color{1, 1, 1, 1}, text.get()});
        }
        list.add({l.buttonMin, l.buttonMax, Vec2(0), Vec2(1), kButtonColor, nullptr});
        list.add({l.mapMin, l.mapMax, Vec2(0), Vec2(1), Color{1, 1, 1, 1},
                  mapCamera->targetTexture().get()});
    }
};

}  // namespace yk::test
