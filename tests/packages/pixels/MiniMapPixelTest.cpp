// The mini-map in a real window (under Xvfb in ctest): its image shows what the camera above
// the target sees, with the markers drawn over it where the camera sees them. And the
// objective indicators stay under the interface's panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/MiniMap.h"
#include "platform/packages/MiniMapMarker.h"
#include "platform/packages/ObjectiveIndicator.h"
#include "platform/packages/PackagesTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace {

using nlohmann::json;
using yk::Vec2;

// The scale is the box's size in metres. Floor, 1 m high and centred at y = -0.5, has its top at y
// = 0; EastBlock, 4 m wide around x = 6, covers x 4 to 8. Specular is 0 so that no highlight
// shifts the colours the test reads.
json box(const char* name, yk::Vec3 at, yk::Vec3 scale, yk::Color c) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"scale", {scale.x, scale.y, scale.z}},
            {"components",
             {{{"type", "MeshRenderer"},
               {"primitive", "Box"},
               {"material", {{"color", {c.r, c.g, c.b, c.a}}, {"specular", 0}}}}}}};
}

// The guard at x = -6 and the block at x = 6 mirror each other around the target at the origin,
// which lets the test find the block's place on the map from the guard's marker.
json scene() {
    return json::array(
        {{{"name", "Main Camera"},
          {"position", {0, 3, -15}},
          {"components", {{{"type", "Camera"}, {"isMain", true}}}}},
         {{"name", "Hero"}},
         box("Floor", {0, -0.5f, 0}, {200, 1, 200}, {0.1f, 0.2f, 0.9f, 1}),
         box("EastBlock", {6, 0.5f, 0}, {4, 1, 4}, {0.95f, 0.9f, 0.1f, 1}),
         {{"name", "WestGuard"},
          {"position", {-6, 0, 0}},
          {"components", {{{"type", "MiniMapMarker"}, {"color", {1, 0, 0, 1}}, {"size", 16}}}}},
         {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children",
           {{{"name", "Map"},
             {"components",
              {{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}},
               {{"type", "Image"}, {"color", {1, 1, 1, 1}}},
               {{"type", "MiniMap"}, {"target", {{"ref", "Hero"}}}, {"height", 30}}}}}}}}});
}

struct Rgb {
    int r, g, b;
};

class MiniMapPixels : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;
    // Not headless, since the test reads real pixels, so it needs a display and a GL context.
    yk::Engine engine{{.headless = false, .saveDir = ::testing::TempDir() + "/map-pixels"}};
    yk::Renderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    void SetUp() override {
        yk::WindowOptions window;
        window.width = kWidth;
        window.height = kHeight;
        window.vsync = false;
        window.resizable = false;
        renderer = yk::setUpRender(engine, true, window);
        // A failed ASSERT in SetUp keeps the test body from running, so the body can rely on a
        // renderer and a filled frame.
        ASSERT_TRUE(renderer && renderer->ready()) << "no window or GL context";
        yk::setUpUi(engine);
        yk::setUpPackages(engine);
        std::string error;
        ASSERT_TRUE(engine.scenes().loadFromJson("Map", {{"objects", scene()}}, error)) << error;
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60.0);
        ASSERT_TRUE(renderer->readFrame(pixels, width, height));
        // Interface coordinates are used directly as pixel coordinates below, which needs a frame
        // as wide as the window asked for.
        ASSERT_EQ(width, kWidth);
    }
    Rgb at(Vec2 p) const {
        const int x = std::clamp(int(p.x), 0, width - 1), y = std::clamp(int(p.y), 0, height - 1);
        // Four bytes per pixel, rows from the top as in interface coordinates. In a 640 pixel wide
        // frame, (10, 2) starts at byte (2 * 640 + 10) * 4 = 5160. The clamping above keeps a
        // point outside the frame from reading past the buffer.
        const uint8_t* q = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {q[0], q[1], q[2]};
    }
    yk::SceneObject& map() { return engine.find("Canvas")->transform().find("Map")->sceneObject(); }
};

TEST_F(MiniMapPixels, TheMapShowsTheGroundFromAboveWithTheMarkerOverIt) {
    const yk::ScreenRect& r = map().getComponent<yk::RectTransform>()->screenRect();
    auto* mini = map().getComponent<yk::MiniMap>();
    auto* guard = engine.find("WestGuard")->getComponent<yk::MiniMapMarker>();
    const auto west = mini->markerPosition(*guard, r);
    ASSERT_TRUE(west.has_value());
    EXPECT_LT(west->x, r.center().x) << "west is left";

    // The marker is 16 units wide, so its centre is well away from blended borders and must be
    // almost pure red.
    const Rgb marker = at(*west);
    EXPECT_GT(marker.r, 240);
    EXPECT_LT(marker.g, 15);
    EXPECT_LT(marker.b, 15);

    // The floor around the target, seen from above, is blue; the block east of it is yellow.
    const Rgb ground = at(r.center() + Vec2(0, r.size().y * 0.3f));
    // Channels are compared with each other rather than with fixed values, because the lighting
    // changes how bright the floor appears but leaves it clearly blue.
    EXPECT_GT(ground.b, ground.r + 40) << "the floor";
    const Vec2 east(2 * r.center().x - west->x, west->y);  // mirrored: the block is at +6 m
    const Rgb block = at(east);
    EXPECT_GT(block.r, block.b + 40) << "the block east of the target";
    EXPECT_GT(block.g, block.b + 40);
}

// Whatever marks the world stays under the interface: an indicator behind a panel is covered
// by it, one beside it is seen, even with the interface set up and drawing before the
// indicators' module is added.
TEST(IndicatorPixels, AnIndicatorStaysUnderThePanelOverIt) {
    yk::Engine engine{{.headless = false, .saveDir = ::testing::TempDir() + "/indicator-pixels"}};
    yk::WindowOptions window;
    window.width = 640;
    window.height = 360;
    window.vsync = false;
    window.resizable = false;
    yk::Renderer* renderer = yk::setUpRender(engine, true, window);
    ASSERT_TRUE(renderer && renderer->ready()) << "no window or GL context";
    yk::setUpUi(engine);
    // Registers just the component types, so that the scene can load indicators while the module
    // that draws them is still absent.
    yk::registerPackagesTypes(engine.types());
    auto goal = [](const char* name, float x) {
        return json{{"name", name},
                    {"position", {x, 0, 10}},
                    {"components",
                     {{{"type", "ObjectiveIndicator"}, {"color", {0, 1, 0, 1}}, {"size", 60}}}}};
    };
    // The panel's anchors run from 0 to 0.5 across and from 0 to 1 down, which covers the left
    // half of the screen. The goal at x = -3 falls behind it and the one at x = 3 beside it.
    const json objects = json::array(
        {{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}, {"isMain", true}}}}},
         goal("Covered", -3),
         goal("Open", 3),
         {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children",
           {{{"name", "Panel"},
             {"components",
              {{{"type", "RectTransform"},
                {"anchorMin", {0, 0}},
                {"anchorMax", {0.5, 1}},
                {"sizeDelta", {0, 0}}},
               {{"type", "Image"}, {"color", {1, 0, 1, 1}}}}}}}}}});
    std::string error;
    ASSERT_TRUE(engine.scenes().loadFromJson("Marks", {{"objects", objects}}, error)) << error;
    // Lets the interface draw before the packages are set up, so the order of drawing cannot
    // simply follow from the order in which the modules were added.
    for (int i = 0; i < 2; ++i) engine.runFrame(1.0 / 60.0);
    yk::setUpPackages(engine);
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60.0);
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer->readFrame(pixels, width, height));
    const yk::Camera& camera = *yk::Camera::main(engine);
    auto colourOf = [&](const char* name) {
        const auto& ind = *engine.find(name)->getComponent<yk::ObjectiveIndicator>();
        // Uses the size of the frame that was read, so the place and the pixel buffer agree.
        const auto p = ind.placeOn(camera, Vec2(float(width), float(height)));
        EXPECT_TRUE(p.onScreen) << name;
        // The marker's middle: it stands on its point, 30 of its 60 units up (at 360 pixels high).
        const int x = std::clamp(int(p.position.x), 0, width - 1);
        // Sizes count for a height of 720, so at 360 a unit is half a pixel and 30 units are 15
        // pixels. They are subtracted because y grows downward.
        const int y = std::clamp(int(p.position.y) - 15, 0, height - 1);
        const uint8_t* q = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return Rgb{q[0], q[1], q[2]};
    };
    const Rgb covered = colourOf("Covered"), open = colourOf("Open");
    // The panel is opaque magenta and the marker green. High red and blue with almost no green
    // therefore mean that nothing of the marker shows through.
    EXPECT_GT(covered.r, 240) << "the panel, not the marker";
    EXPECT_LT(covered.g, 15);
    EXPECT_GT(covered.b, 240);
    EXPECT_LT(open.r, 15) << "the marker beside the panel";
    EXPECT_GT(open.g, 240);
}

}  // namespace
