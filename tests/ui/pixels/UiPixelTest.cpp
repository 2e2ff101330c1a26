// Draws an interface into a real window (under Xvfb in ctest) and checks its pixels: the
// widgets land where the layout puts them, pictures are upright, texts leave ink.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace {

using nlohmann::json;
using yk::Vec2;

// Adds the type key, so that the scene below lists only the layout values.
json rect(json r) {
    r["type"] = "RectTransform";
    return r;
}

// Children are painted in order, so Panel comes first and fills the canvas behind the rest. In the
// 640 x 360 window everything is half its size here: Button is centred at (170, 180), Title covers
// x 320 to 570 and y 50 to 110, and Picture covers x 420 to 520 and y 205 to 305. They do not
// overlap, so each can be sampled against the plain panel.
json scene() {
    const json full = rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    return json::array({{{"name", "Canvas"},
                         {"components", {{{"type", "Canvas"}}}},
                         {"children",
                          {{{"name", "Panel"},
                            {"components", {full, {{"type", "Image"}, {"color", {0, 0, 0.3, 1}}}}}},
                           {{"name", "Button"},
                            {"components",
                             {rect({{"sizeDelta", {300, 150}}, {"anchoredPosition", {-300, 0}}}),
                              {{"type", "Image"}, {"color", {0, 0.8, 0, 1}}},
                              {{"type", "Button"}},
                              {{"type", "VirtualButton"}, {"buttonName", "Jump"}}}}},
                           {{"name", "Title"},
                            {"components",
                             {rect({{"sizeDelta", {500, 120}}, {"anchoredPosition", {250, 200}}}),
                              {{"type", "Text"},
                               {"text", "Yamikage"},
                               {"fontSize", 64},
                               {"alignment", "MiddleCenter"}}}}},
                           {{"name", "Picture"},
                            {"components",
                             {rect({{"sizeDelta", {200, 200}}, {"anchoredPosition", {300, -150}}}),
                              {{"type", "Image"}}}}}}}}});
}

struct Rgb {
    int r, g, b;
};

class UiPixels : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;  // half the reference size
    yk::Engine engine{{.headless = false, .saveDir = ::testing::TempDir() + "/ui-pixels"}};
    yk::Renderer* renderer = nullptr;
    yk::UiSystem* ui = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    void SetUp() override {
        yk::WindowOptions window;
        window.width = kWidth;
        window.height = kHeight;
        window.vsync = false;
        window.resizable = false;
        renderer = yk::setUpRender(engine, true, window);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it again.
        ASSERT_TRUE(renderer && renderer->ready()) << "no window or GL context";
        ui = &yk::setUpUi(engine);
        std::string error;
        ASSERT_TRUE(engine.scenes().loadFromJson("Ui", {{"objects", scene()}}, error)) << error;
        // A 2x2 picture: red, green over blue, white.
        auto picture =
            std::make_shared<yk::Texture>(2, 2,
                                          std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0,
                                                               255, 255, 255, 255, 255, 255});
        engine.find("Canvas")
            ->transform()
            .find("Picture")
            ->sceneObject()
            .getComponent<yk::Image>()
            ->setSprite(picture);
        frames(3);
    }

    // Pixels are read back once, after the last of the n frames, so at() shows that frame until
    // the next call. The size is checked because the expected positions hold only for a window of
    // exactly 640 x 360.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
        ASSERT_TRUE(renderer->readFrame(pixels, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
    }
    Rgb at(Vec2 p) const {
        // Points outside the picture are moved to its nearest edge pixel, so the index stays in
        // range once a frame has been read. Row 0 is the top, as in the layout rectangles, and
        // each pixel takes four bytes, of which alpha is left out.
        const int x = std::clamp(int(p.x), 0, width - 1), y = std::clamp(int(p.y), 0, height - 1);
        const uint8_t* q = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {q[0], q[1], q[2]};
    }
    const yk::ScreenRect& rectOf(const char* child) {
        return engine.find("Canvas")
            ->transform()
            .find(child)
            ->sceneObject()
            .getComponent<yk::RectTransform>()
            ->screenRect();
    }
};

TEST_F(UiPixels, TheButtonHasItsColourAtItsCentreAndShowsAKeyPress) {
    const yk::ScreenRect& r = rectOf("Button");
    EXPECT_NEAR(r.center().x, 170, 0.5f);
    EXPECT_NEAR(r.center().y, 180, 0.5f);
    const Rgb c = at(r.center());
    // Green 0.8 x 255 is 204, and the panel's blue 0.3 x 255 is about 77. The tolerances leave
    // room for rounding on the way through the renderer.
    EXPECT_NEAR(c.g, 204, 6);
    EXPECT_LT(c.r, 10);
    const Rgb outside = at(r.min - Vec2(5));
    EXPECT_NEAR(outside.b, 77, 6) << "the panel behind it";

    engine.input().pressKey(yk::Key::Space);  // bound to "Jump", the button's control
    frames(1);
    // The tint multiplies the image's own colour: 159 of 204 is about 0.78.
    EXPECT_NEAR(at(r.center()).g, 159, 8) << "pressed tint";
}

TEST_F(UiPixels, PicturesAreUpright) {
    const yk::ScreenRect& r = rectOf("Picture");
    // Each of the four picture pixels covers 50 x 50 window pixels. A quarter in from the corners
    // is the middle of such a patch, 25 pixels from its borders, where the neighbours' colours
    // blend in least. The low limits on the other channels tell red and blue from white.
    const Vec2 q = r.size() * 0.25f;
    const Rgb topLeft = at(r.min + q), topRight = at(Vec2(r.max.x - q.x, r.min.y + q.y));
    const Rgb bottomLeft = at(Vec2(r.min.x + q.x, r.max.y - q.y));
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.b, 60);
    EXPECT_GT(topRight.g, 200);
    EXPECT_GT(bottomLeft.b, 200);
    EXPECT_LT(bottomLeft.r, 60);
}

// Turned a quarter counter-clockwise, the picture's top-left (red) comes to its bottom-left
// and its top-right (green) to its top-left.
TEST_F(UiPixels, ATurnedPictureIsDrawnTurned) {
    engine.find("Canvas")->transform().find("Picture")->setLocalRotation(
        glm::angleAxis(glm::radians(90.0f), yk::Vec3(0, 0, 1)));
    frames(2);
    // The rectangle is the upright one from the layout. A square turned a quarter about its centre
    // covers the same area, so the same sample points still fall in the middle of the patches.
    const yk::ScreenRect& r = rectOf("Picture");
    const Vec2 q = r.size() * 0.25f;
    const Rgb topLeft = at(r.min + q), bottomLeft = at(Vec2(r.min.x + q.x, r.max.y - q.y));
    EXPECT_GT(bottomLeft.r, 200);
    EXPECT_LT(bottomLeft.b, 60);
    EXPECT_GT(topLeft.g, 200);
    EXPECT_LT(topLeft.r, 60);
}

TEST_F(UiPixels, TheTextLeavesInkInsideItsRectangle) {
    const yk::ScreenRect& r = rectOf("Title");
    int inked = 0, total = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
        for (int x = int(r.min.x); x < int(r.max.x); ++x, ++total) {
            const Rgb c = at(Vec2(float(x), float(y)));
            // Only light pixels have both red and green this high; the panel behind has neither.
            // Of the 250 x 60 = 15000 pixels, more than 300 and fewer than 7500 must be ink.
            inked += c.r > 180 && c.g > 180;
        }
    EXPECT_GT(inked, total / 50) << "some letters";
    EXPECT_LT(inked, total / 2) << "but not a filled box";
    // Nothing spills above the text's rectangle.
    int above = 0;
    // One row, three pixels above the rectangle. The panel has no red, so a high value there could
    // only come from a letter.
    for (int x = int(r.min.x); x < int(r.max.x); ++x)
        above += at(Vec2(float(x), r.min.y - 3)).r > 180;
    EXPECT_EQ(above, 0);
}

}  // namespace
