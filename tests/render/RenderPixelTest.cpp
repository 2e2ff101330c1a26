// Draws the fixed test scene into a real window (under Xvfb in ctest) and checks pixels.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <filesystem>

#include "RenderTestScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scenario/ScenarioRunner.h"

namespace yk::test {
namespace {

// Renders a fixed scene through the whole engine and judges the result by reading back colours or
// frame statistics. SetUp opens the window, builds the scene and draws three frames; frames() runs
// the engine and refreshes the shared pixels, width and height. A test then projects a world point
// to a screen position with project(), samples it with at() and classifies the colour by loose
// thresholds. After changing the scene, a test must run a frame and read it back before sampling,
// because the samples come from the stored copy.
struct Rgb {
    int r = 0, g = 0, b = 0;
    // The weights add up to 1, so the result stays within 0 to 255 and a grey pixel's luminance is
    // its own value: (110, 110, 110) gives 110.
    float luminance() const { return 0.299f * float(r) + 0.587f * float(g) + 0.114f * float(b); }
};

// Each check runs on desktop OpenGL 3.3 and on OpenGL ES 3.0: one shader source serves both.
// An ES-only build has no desktop context to ask for.
class RenderPixelTest : public ::testing::TestWithParam<bool> {
protected:
    // Half of the 1280×720 that PanelLayout is laid out for, so interface coordinates are scaled
    // by 0.5 in these tests.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // The folder is the same for each test and each run, so preferences saved by one are found by
    // the next; SetUp and the fullscreen test clear the key that would matter.
    Engine engine{{.headless = false, .saveDir = ::testing::TempDir() + "/render-pixels"}};
    Renderer* renderer = nullptr;
    RenderTestScene scene;

    // A fatal failure here keeps the test body from running, so the bodies can use renderer and
    // the first picture without checking them again.
    void SetUp() override {
        // The window's size and mode come from the test, not from what an earlier one stored.
        engine.prefs().deleteKey(Renderer::kFullscreenKey);
        // Animation is set up before scene.build, which adds a ClipPlayer to the figure.
        setUpAnimation(engine);
        WindowOptions window;
        window.width = kWidth;
        window.height = kHeight;
        window.vsync = false;
        window.preferGles = GetParam();
        renderer = setUpRender(engine, true, window);
        ASSERT_TRUE(renderer && renderer->ready())
            << "no window or GL context (is there a display?)";
        // preferGles is only a wish. Without this check a fallback to the other kind of context
        // would pass the tests while leaving one of the two untested.
        ASSERT_EQ(renderer->window()->isGles(), GetParam()) << "the context asked for";
        scene.build(engine);
        // Registered after scene.build, since paintInterface dereferences the map camera that
        // build creates.
        renderer->addUiPainter(
            [this](UiDrawList& list, Vec2 screen) { scene.paintInterface(list, screen); });
        frames(3);
    }

    // Steps the engine n times at a fixed 1/60 s and reads back only the last picture. The size
    // checks tie it to the 640×360 window, so a test that resizes must call runFrame and readFrame
    // itself.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
        ASSERT_TRUE(renderer->readFrame(pixels, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
    }

    // Coordinates outside the picture are clamped, so they read the nearest edge pixel instead of
    // memory past the buffer. Rows run from the top, four bytes per pixel, with alpha dropped. A
    // picture must have been read first.
    Rgb at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb at(Vec2 p) const { return at(int(p.x), int(p.y)); }
    // Uses the size of the last picture read, so the result matches pixels even after a resize. A
    // point behind the camera is reported as a failure, since its screen position would mean
    // nothing.
    Vec2 project(const Vec3& world) const {
        const Camera* cam = scene.camera->getComponent<Camera>();
        const Vec3 s = cam->worldToScreenPoint(world, Vec2(float(width), float(height)));
        EXPECT_GT(s.z, 0) << "behind the camera";
        return Vec2(s);
    }
    // Compares channels by ratio so that shading does not matter much. The unlit figure colour is
    // about (204, 31, 31) and passes; the box's (229, 127, 38) fails because 229 is not above 2 ×
    // 127.
    static bool isCharacter(const Rgb& c) { return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b; }
    // Needs steps of more than 25 from red to green and from green to blue. The unlit box, about
    // (229, 127, 38), has both; grey floor has neither, and the figure's equal green and blue fail
    // the second.
    static bool isBox(const Rgb& c) { return c.r > 90 && c.g > c.b + 25 && c.r > c.g + 25; }

    // The last picture read back, as RGBA. Calling engine.runFrame alone leaves it and the size
    // below unchanged.
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

// In the box's shadow: going back toward the sun, x grows by 0.7 and z by 0.6 per metre of height.
// At 1 m the ray is at (-2.6, 1, 0.6), on the box's side, and at 2 m at (-1.9, 2, 1.2), still
// within it.
const Vec3 kShadowedFloor{-3.3f, 0, 0};
// The same x but nearer the camera: at 2 m up, the ray toward the sun has only reached z = -1.3,
// short of the box's near side at 0.5, so nothing blocks the light.
const Vec3 kLitFloor{-3.3f, 0, -2.5f};

// Compares two points of the same floor material, so the difference comes from the light and not
// from the colour.
TEST_P(RenderPixelTest, BoxCastsItsShadowOnTheLitFloor) {
    const Rgb shadowed = at(project(kShadowedFloor));
    const Rgb lit = at(project(kLitFloor));
    EXPECT_LT(shadowed.luminance(), lit.luminance() * 0.75f)
        << "shadowed " << shadowed.r << "," << shadowed.g << "," << shadowed.b << " lit " << lit.r
        << "," << lit.g << "," << lit.b;
    // Lit by the sun, the floor is brighter than its ambient-only shade would be.
    EXPECT_GT(lit.luminance(), 110);
    // The centre of the box's top face, one metre above its centre.
    EXPECT_TRUE(isBox(at(project(RenderTestScene::kBoxCenter + Vec3(0, 1, 0)))));
}

TEST_P(RenderPixelTest, ParticlesAndTrailsAreDrawn) {
    // Grey floor cannot pass whatever its brightness, since green must exceed 150 while red stays
    // below 90.
    auto isGreen = [](const Rgb& c) { return c.g > 150 && c.r < 90 && c.b < 90; };
    const Vec3 glowAt(-1, 0.5f, -3);
    SceneObject& glow = engine.persistentScene().createObject("Glow");
    // Kept inactive until the fields are filled in, so that the system does not start with its
    // default values.
    glow.setActive(false);
    glow.transform().setPosition(glowAt);
    auto* particles = glow.addComponent<ParticleSystem>();
    particles->burst = 10;
    // With no steady emission, no speed and a 10 s life, the burst stays at one spot far longer
    // than the fraction of a second this test simulates.
    particles->rate = 0;
    particles->startSpeed = 0;
    particles->lifetime = 10;
    particles->startSize = particles->endSize = 0.6f;
    particles->startColor = particles->endColor = {0, 1, 0, 1};
    glow.setActive(true);

    // A trail swept from left to right across the floor in front of the camera.
    SceneObject& blade = engine.persistentScene().createObject("Blade");
    auto* trail = blade.addComponent<TrailRenderer>();
    trail->time = 5;
    trail->startWidth = trail->endWidth = 0.4f;
    trail->startColor = trail->endColor = {0, 1, 0, 1};
    // One frame per step lets the trail meet each position on the way. The blade goes from x = 0.5
    // to 2.5 in steps of 0.2, so x = 1.5, sampled below, is passed at i = 5.
    for (int i = 0; i <= 10; ++i) {
        blade.transform().setPosition(Vec3(0.5f + 0.2f * float(i), 0.5f, -3));
        frames(1);
    }
    EXPECT_TRUE(isGreen(at(project(glowAt))));
    EXPECT_TRUE(isGreen(at(project(Vec3(1.5f, 0.5f, -3)))));  // along the swept path
    // One metre above the path, well outside the 0.4 width: the trail is a band and not a filled
    // area.
    EXPECT_FALSE(isGreen(at(project(Vec3(1.5f, 1.5f, -3)))));

    // Both still have seconds of life left, so their disappearance in the next frame can only come
    // from being disabled.
    particles->setEnabled(false);
    trail->setEnabled(false);
    frames(1);
    EXPECT_FALSE(isGreen(at(project(glowAt))));
    EXPECT_FALSE(isGreen(at(project(Vec3(1.5f, 0.5f, -3)))));
}

TEST_P(RenderPixelTest, DistanceFogAndSkyGradient) {
    auto* env = engine.find("Environment")->getComponent<Environment>();
    env->fogColor = {0.9f, 0.1f, 0.9f, 1};
    env->fogStart = 9;
    env->fogEnd = 14;
    frames(1);
    const Rgb farFloor = at(project(Vec3(0, 0, 12)));  // 20 m from the camera: all fog
    const Rgb nearFloor = at(project(kLitFloor));      // about 8 m: none
    // Full fog replaces the floor's grey by the fog colour, about 230 red and 26 green. The two
    // distances lie on either side of the 9 to 14 fog range.
    EXPECT_NEAR(farFloor.r, 0.9f * 255, 4);
    EXPECT_NEAR(farFloor.g, 0.1f * 255, 4);
    EXPECT_LT(nearFloor.r, nearFloor.g + 20);  // still grey

    // Looking up: the sky turns from the pale horizon to a deeper blue overhead.
    scene.camera->transform().setEulerAngles(Vec3(-45, 0, 0));
    frames(1);
    // Row 0 is the top of the picture. With the camera pitched up, the bottom rows look closest to
    // the horizon and the top rows closest to straight up.
    const Rgb overhead = at(width / 2, 1), nearHorizon = at(width / 2, height - 2);
    EXPECT_GT(overhead.b, overhead.r + 60);
    EXPECT_GT(nearHorizon.luminance(), overhead.luminance() + 20);
}

TEST_P(RenderPixelTest, SwitchingTheRendererOffHidesTheBoxAndItsShadow) {
    // Worked out once, so the same pixel is compared with the box shown, hidden and shown again.
    const Vec2 boxFace = project(RenderTestScene::kBoxCenter + Vec3(0, 1, 0));
    scene.box->getComponent<MeshRenderer>()->setEnabled(false);
    frames(1);
    EXPECT_FALSE(isBox(at(boxFace)));
    const Rgb formerShadow = at(project(kShadowedFloor));
    const Rgb lit = at(project(kLitFloor));
    // A box hidden from the view but still drawn into the shadow map would fail here: its shadow
    // keeps this point below three quarters of the lit floor.
    EXPECT_NEAR(formerShadow.luminance(), lit.luminance(), 20);

    scene.box->getComponent<MeshRenderer>()->setEnabled(true);
    frames(1);
    EXPECT_TRUE(isBox(at(boxFace)));
}

// The frame overlay's figures: the scene's two cameras (the screen's and the map's texture
// camera) each draw the box once in their view and once in their shadow map, twelve
// triangles each time.
TEST_P(RenderPixelTest, TheFrameCountsItsDrawCallsAndTriangles) {
    // Only the statistics matter here, so the frame is not read back.
    engine.runFrame(1.0 / 60.0);
    const Renderer::FrameStats with = renderer->lastFrameStats();
    EXPECT_GT(with.drawCalls, 3);
    EXPECT_GT(with.drawSeconds, 0);
    // The box is the only thing changed between the two frames, so subtracting the counts leaves
    // its share alone, whatever else the scene draws.
    scene.box->getComponent<MeshRenderer>()->setEnabled(false);
    engine.runFrame(1.0 / 60.0);
    const Renderer::FrameStats without = renderer->lastFrameStats();
    EXPECT_EQ(with.drawCalls - without.drawCalls, 4);
    EXPECT_EQ(with.triangles - without.triangles, 4 * 12);
    EXPECT_GT(engine.lastSimulationSeconds(), 0);
}

TEST_P(RenderPixelTest, MaterialTextureTimesColour) {
    // Left half green, right half blue; the box's top face shows both under a white colour.
    std::vector<uint8_t> rgba;
    // Sixteen opaque texels, with columns 0 and 1 green and columns 2 and 3 blue.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            rgba.insert(rgba.end(), {0, uint8_t(x < 2 ? 255 : 0), uint8_t(x < 2 ? 0 : 255), 255});
    auto* box = scene.box->getComponent<MeshRenderer>();
    box->material.texture = std::make_shared<Texture>(4, 4, std::move(rgba));
    box->material.color = {1, 1, 1, 1};
    frames(1);
    const Vec3 top = RenderTestScene::kBoxCenter + Vec3(0, 1, 0);
    // The samples lie 0.6 m either side of the middle of a face that reaches 1 m each way, well
    // away from the seam between the two colours.
    const Rgb a = at(project(top + Vec3(-0.6f, 0, 0))), b = at(project(top + Vec3(0.6f, 0, 0)));
    const bool aGreen = a.g > a.b + 60 && a.g > a.r + 60, aBlue = a.b > a.g + 60 && a.b > a.r + 60;
    const bool bGreen = b.g > b.b + 60 && b.g > b.r + 60, bBlue = b.b > b.g + 60 && b.b > b.r + 60;
    // Either order is accepted, so the test does not depend on which way the texture runs across
    // the top face.
    EXPECT_TRUE((aGreen && bBlue) || (aBlue && bGreen))
        << a.r << "," << a.g << "," << a.b << " / " << b.r << "," << b.g << "," << b.b;

    box->material.color = {1, 0, 0, 1};  // red × green or blue: dark
    frames(1);
    EXPECT_LT(at(project(top + Vec3(-0.6f, 0, 0))).luminance(), 40);
}

TEST_P(RenderPixelTest, SkinnedCharacterIsDrawnInItsPose) {
    const Vec3 base = RenderTestScene::kCharacterPosition;
    EXPECT_TRUE(isCharacter(at(project(base + Vec3(0, 1.3f, 0)))));      // chest
    EXPECT_TRUE(isCharacter(at(project(base + Vec3(0, 1.7f, 0)))));      // head
    EXPECT_TRUE(isCharacter(at(project(base + Vec3(0.45f, 2.0f, 0)))));  // the raised arm
    // Where the arm hangs at rest there is nothing now.
    EXPECT_FALSE(isCharacter(at(project(base + Vec3(0.45f, 1.0f, 0)))));
    // Well to the side of the body and of either arm position, which shows that the figure's
    // colour is not simply everywhere.
    EXPECT_FALSE(isCharacter(at(project(base + Vec3(1.2f, 1.0f, 0)))));
}

TEST_P(RenderPixelTest, PanelShowsButtonAndText) {
    // At 360 pixels high the scale is 0.5, so the button covers (60, 80) to (160, 110) and its
    // middle is (110, 95).
    const PanelLayout l = PanelLayout::forScreen(Vec2(float(width), float(height)));
    const Rgb button = at((l.buttonMin + l.buttonMax) * 0.5f);
    EXPECT_NEAR(button.r, kButtonColor.r * 255, 3);
    EXPECT_NEAR(button.g, kButtonColor.g * 255, 3);
    EXPECT_NEAR(button.b, kButtonColor.b * 255, 3);

    ASSERT_TRUE(scene.text) << "no DejaVu font";
    const float s = float(height) / 720.0f;
    const Vec2 textMax =
        l.textMin + Vec2(float(scene.text->width()), float(scene.text->height())) * s;
    int bright = 0, total = 0;
    // Counts bright pixels within the text's rectangle. The dark panel at 0.9 alpha stays near
    // luminance 54 even over white, so what passes 150 is the white lettering.
    for (int y = int(l.textMin.y); y < int(textMax.y); ++y)
        for (int x = int(l.textMin.x); x < int(textMax.x); ++x, ++total)
            if (at(x, y).luminance() > 150) ++bright;
    // The lower bound fails when no text is drawn, the upper one when the rectangle is filled
    // solid, as it would be if the glyphs' alpha were ignored.
    EXPECT_GT(bright, total / 20) << bright << " of " << total;
    EXPECT_LT(bright, total * 3 / 4) << bright << " of " << total;
}

TEST_P(RenderPixelTest, MiniMapShowsTheCameraTextureFromAbove) {
    const PanelLayout l = PanelLayout::forScreen(Vec2(float(width), float(height)));
    int box = 0;
    for (int y = int(l.mapMin.y); y < int(l.mapMax.y); ++y)
        for (int x = int(l.mapMin.x); x < int(l.mapMax.x); ++x)
            if (isBox(at(x, y))) ++box;
    // A loose bound: from 20 m up with a 40 degree view, the box's 2 m top is about 15 pixels wide
    // on the 100 pixel map.
    EXPECT_GT(box, 10);
}

TEST_P(RenderPixelTest, MiniMapIsUprightWithForwardAtTheTop) {
    const PanelLayout l = PanelLayout::forScreen(Vec2(float(width), float(height)));
    // Averaging the positions of the matching pixels gives each object's middle on the map, so a
    // few stray edge pixels do not matter.
    Vec2 boxSum(0), figureSum(0);
    int boxCount = 0, figureCount = 0;
    for (int y = int(l.mapMin.y); y < int(l.mapMax.y); ++y)
        for (int x = int(l.mapMin.x); x < int(l.mapMax.x); ++x) {
            const Rgb c = at(x, y);
            if (isBox(c)) boxSum += Vec2(float(x), float(y)), ++boxCount;
            if (isCharacter(c)) figureSum += Vec2(float(x), float(y)), ++figureCount;
        }
    // Both counts are divided by below, so an object not found must stop the test here.
    ASSERT_GT(boxCount, 0);
    ASSERT_GT(figureCount, 0);
    // The box lies left of the figure (smaller x) and farther along +z (higher on the map).
    EXPECT_LT(boxSum.x / float(boxCount), figureSum.x / float(figureCount));
    // Row numbers grow downward, so farther along z means a smaller y. A map drawn upside down
    // would reverse this comparison.
    EXPECT_LT(boxSum.y / float(boxCount), figureSum.y / float(figureCount));
}

TEST_P(RenderPixelTest, F3ShowsDebugLines) {
    const Vec3 from(-2, 0.05f, -3), to(2, 0.05f, -3);
    // The source reads the two end points by reference, so it is usable only while this test body
    // runs.
    renderer->debugDraw().addSource([&](DebugDraw& d) { d.line(from, to, Color{0, 1, 0, 1}); });
    // Searches a 5×5 square, since a thin line may fall a pixel or two away from the projected
    // point once coordinates are cut to whole numbers.
    auto greenNear = [&](Vec2 p) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Rgb c = at(int(p.x) + dx, int(p.y) + dy);
                if (c.g > 200 && c.r < 60 && c.b < 60) return true;
            }
        return false;
    };
    const Vec2 middle = project((from + to) * 0.5f);
    frames(1);
    // The source is already registered, so this shows that it stays undrawn until debug drawing is
    // switched on.
    EXPECT_FALSE(greenNear(middle));

    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = SDL_SCANCODE_F3;
    // The event waits in SDL's queue until the next frame takes it, so the key works only after
    // frames(1).
    SDL_PushEvent(&press);
    frames(1);
    EXPECT_TRUE(renderer->debugDraw().enabled());
    EXPECT_TRUE(greenNear(middle));
}

TEST_P(RenderPixelTest, F3OutlinesPhysicsColliders) {
    // The collider type is registered and the physics module added before the crate gets its
    // collider.
    registerPhysicsTypes(engine.types());
    engine.addModule(std::make_unique<PhysicsWorld>());
    SceneObject& crate = engine.persistentScene().createObject("Crate");
    crate.transform().setPosition(Vec3(0, 0.75f, -3));
    crate.addComponent<BoxCollider>()->setSize(Vec3(1.5f));
    frames(1);
    // A copy, because the next call to frames() overwrites pixels. The picture holds still in
    // between: both rotation keys of the Wave clip are the same, so the figure does not move.
    const std::vector<uint8_t> before = pixels;
    renderer->debugDraw().setEnabled(true);
    // The crate has no MeshRenderer, so the only thing that can appear at its place is the
    // collider's outline.
    frames(1);
    // Only the outline changes the picture: a few hundred pixels around the crate's place.
    const Vec2 lo = project(Vec3(-0.75f, 0, -3.75f)), hi = project(Vec3(0.75f, 1.5f, -2.25f));
    int changed = 0, changedFar = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Sums the changes in red and green and ignores totals under 30, so slight differences
            // in shade do not count.
            if (std::abs(int(pixels[i]) - int(before[i])) +
                    std::abs(int(pixels[i + 1]) - int(before[i + 1])) <
                30)
                continue;
            // The two projected points are only opposite corners of the crate. The margins of 40
            // and 60 pixels take in the other corners, which may project outside the rectangle
            // between them.
            const bool near = x >= std::min(lo.x, hi.x) - 40 && x <= std::max(lo.x, hi.x) + 40 &&
                              y >= std::min(lo.y, hi.y) - 60 && y <= std::max(lo.y, hi.y) + 40;
            (near ? changed : changedFar)++;
        }
    EXPECT_GT(changed, 50);
    EXPECT_EQ(changedFar, 0);
}

TEST_P(RenderPixelTest, ResizedWindowRedrawsAtItsNewSizeAndF11GoesFullscreen) {
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdl, nullptr);
    SDL_SetWindowSize(sdl, 320, 180);
    // frames() insists on 640×360, so the frames are run directly and read back below.
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(engine.input().screenSize(), Vec2(320, 180));
    ASSERT_TRUE(renderer->readFrame(pixels, width, height));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 180);
    const PanelLayout l = PanelLayout::forScreen(Vec2(320, 180));
    // The scale is now 0.25, which puts the middle of the button at (55, 47.5). Finding it there
    // shows that the interface was laid out again and not stretched or cut off.
    const Rgb button = at((l.buttonMin + l.buttonMax) * 0.5f);
    EXPECT_NEAR(button.b, kButtonColor.b * 255, 3);
    EXPECT_TRUE(isCharacter(at(project(RenderTestScene::kCharacterPosition + Vec3(0, 1.3f, 0)))));

    EXPECT_FALSE(renderer->window()->fullscreen());
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&press);
    engine.runFrame(1.0 / 60.0);
    EXPECT_TRUE(renderer->window()->fullscreen());
    // A second Preferences object opened on the same path sees what was written to disk, not just
    // the engine's value in memory.
    EXPECT_EQ(yk::Preferences(engine.prefs().path()).getInt(Renderer::kFullscreenKey), 1)
        << "kept for the next start";
    // Removed from the file as well, since later tests use the same save folder.
    engine.prefs().deleteKey(Renderer::kFullscreenKey);
    engine.prefs().save();
}

// Records the app's pause moments it hears.
class PauseListener : public Behaviour {
public:
    // Keeps the calls in order, so a repeated pause would show up as an extra entry.
    std::vector<bool> heard;
    void onAppPause(bool paused) override { heard.push_back(paused); }
};

TEST_P(RenderPixelTest, GoingToTheBackgroundPausesTheAppOnce) {
    auto* listener =
        engine.persistentScene().createObject("Listener").addComponent<PauseListener>();
    auto send = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    send(SDL_APP_WILLENTERBACKGROUND);
    engine.runFrame(1.0 / 60.0);
    // Its zeroed fields make it a window event of kind SDL_WINDOWEVENT_NONE, which reports no
    // change.
    send(SDL_WINDOWEVENT);              // (a harmless event in between)
    send(SDL_APP_WILLENTERBACKGROUND);  // a repeat is not a second pause
    engine.runFrame(1.0 / 60.0);
    EXPECT_TRUE(engine.app().paused());
    send(SDL_APP_DIDENTERFOREGROUND);
    engine.runFrame(1.0 / 60.0);
    EXPECT_FALSE(engine.app().paused());
    // Three background and foreground events reach the app, but only the two changes of state are
    // heard.
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
}

TEST_P(RenderPixelTest, ScreenshotIsThePngOfTheFrameTopRowFirst) {
    // The process id and the context suffix keep parallel runs, and the two contexts, out of each
    // other's folders.
    const std::string dir = ::testing::TempDir() + "/render-shot-" + std::to_string(::getpid()) +
                            (GetParam() ? "-es" : "-gl");
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/frame.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image deliver four bytes per pixel whatever the file stores,
    // which the offset below relies on.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const PanelLayout l = PanelLayout::forScreen(Vec2(float(w), float(h)));
    const Vec2 c = (l.buttonMin + l.buttonMax) * 0.5f;
    // The button's middle is at row 95. In a file written bottom row first, that row would show
    // the scene's row 264, where there is no button.
    const unsigned char* p = png + (size_t(c.y) * size_t(w) + size_t(c.x)) * 4;
    EXPECT_NEAR(p[0], kButtonColor.r * 255, 3);
    EXPECT_NEAR(p[2], kButtonColor.b * 255, 3);
    stbi_image_free(png);

    // A missing folder is reported as false and is not created.
    EXPECT_FALSE(renderer->saveScreenshot(dir + "/no/such/folder/frame.png"));
    std::filesystem::remove_all(dir);
}

TEST_P(RenderPixelTest, ScenarioStepWritesTheFrameItFallsIn) {
    const std::string dir = ::testing::TempDir() + "/render-step-" + std::to_string(::getpid()) +
                            (GetParam() ? "-es" : "-gl");
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/step.png";
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::parse(
        nlohmann::json::parse(R"({"steps": [{"at": 0.2, "screenshot": ")" + path + R"("}]})"),
        scenario, error))
        << error;
    auto& runner = engine.addModule(std::make_unique<ScenarioRunner>(engine, std::move(scenario)));
    // The handler only passes the path on as a request, so the picture is saved by the renderer as
    // part of a frame.
    runner.setScreenshotHandler([this](const std::string& p) { renderer->requestScreenshot(p); });
    // At 1/60 s per frame the step falls due after about 12 frames. The limit of 30 ends the loop
    // if the file never appears.
    for (int i = 0; i < 30 && !std::filesystem::exists(path); ++i) engine.runFrame(1.0 / 60.0);
    ASSERT_TRUE(std::filesystem::exists(path));
    // Guards against a step that fires too early, which the loop above would accept.
    EXPECT_GE(engine.time().unscaledTime(), 0.2);
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    stbi_image_free(png);
    std::filesystem::remove_all(dir);
}

#ifdef YK_GLES_ONLY
const auto kContexts = ::testing::Values(true);
#else
const auto kContexts = ::testing::Values(false, true);
#endif
// Runs each test once per value. The names must be letters, digits or underscores for GoogleTest
// to accept them.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderPixelTest, kContexts,
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "GlEs3" : "Gl33";
                         });

}  // namespace
}  // namespace yk::test
