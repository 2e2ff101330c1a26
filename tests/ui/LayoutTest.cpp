#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"

using namespace uitest;
using yk::Vec2;

namespace {

void expectRect(const yk::ScreenRect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

json layoutScene() {
    return json::array({canvas(json::array(
        {widget("Corner", {{"anchorMin", {1, 0}},
                           {"anchorMax", {1, 0}},
                           {"pivot", {1, 0}},
                           {"sizeDelta", {200, 100}},
                           {"anchoredPosition", {-20, 20}}}),
         widget("Stretch",
                {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-100, -50}}}),
         widget("Top",
                {{"anchorMin", {0.5, 1}},
                 {"anchorMax", {0.5, 1}},
                 {"pivot", {0.5, 1}},
                 {"sizeDelta", {300, 60}},
                 {"anchoredPosition", {0, -10}}},
                json::array(),
                json::array({widget("Half", {{"anchorMin", {0, 0}},
                                             {"anchorMax", {0.5, 1}},
                                             {"sizeDelta", {0, 0}}})}))}))});
}

class Layout : public UiFixture {};

}  // namespace

TEST_F(Layout, AnchorsPlaceRectanglesAtTheReferenceSize) {
    setScreen(1280, 720);
    load(layoutScene());
    expectRect(rectOf("Corner"), {1060, 600}, {1260, 700}, "corner, 20 from the bottom right");
    expectRect(rectOf("Stretch"), {50, 25}, {1230, 695}, "stretched with insets");
    expectRect(rectOf("Top"), {490, 10}, {790, 70}, "top centre, 10 down");
    expectRect(rectOf("Canvas/Top/Half"), {490, 10}, {640, 70}, "left half of its parent");
}

TEST_F(Layout, TheSameLayoutScalesWithTheScreen) {
    // Twice the reference size: everything doubles.
    setScreen(2560, 1440);
    load(layoutScene());
    expectRect(rectOf("Corner"), {2120, 1200}, {2520, 1400}, "corner at 2x");
    expectRect(rectOf("Stretch"), {100, 50}, {2460, 1390}, "stretch at 2x");

    // A wider screen of the same height: the scale blends width and height (about 1.118),
    // corners keep their scaled margins and stretched rectangles fill the new width.
    setScreen(1600, 720);
    frame();
    const float s = std::sqrt(1600.0f / 1280.0f);
    EXPECT_NEAR(component<yk::Canvas>("Canvas").scaleFactor(), s, 1e-4f);
    expectRect(rectOf("Corner"), {1600 - 220 * s, 720 - 120 * s}, {1600 - 20 * s, 720 - 20 * s},
               "corner on a wide screen");
    expectRect(rectOf("Stretch"), {50 * s, 25 * s}, {1600 - 50 * s, 720 - 25 * s},
               "stretch on a wide screen");
    expectRect(rectOf("Top"), {800 - 150 * s, 10 * s}, {800 + 150 * s, 70 * s}, "top centre");
}

TEST(CanvasScale, MatchBlendsWidthAndHeight) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1}, {{2560, 1440}, 0.5f, 2}, {{640, 360}, 0.5f, 0.5f},
        {{1280, 1440}, 0, 1},   {{1280, 1440}, 1, 2},    {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
        {{0, 0}, 0.5f, 1},  // no screen yet: no scaling rather than a division by zero
    };
    for (const Case& c : cases) {
        yk::Canvas canvasComponent;
        canvasComponent.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvasComponent.scaleFactorFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(Layout, MovingTheTransformMovesTheRectangleAndSurvivesAResize) {
    setScreen(1280, 720);
    load(layoutScene());
    // A tween moves the object in world pixels (y up from the bottom left).
    yk::SceneObject& corner = object("Corner");
    corner.transform().setPosition(yk::Vec3(200, 100, 0));  // pivot: the rect's bottom right
    frame();
    expectRect(rectOf("Corner"), {0, 520}, {200, 620}, "moved by its transform");
    EXPECT_NEAR(component<yk::RectTransform>("Corner").anchoredPosition.x, 200 - 1280, 0.01f);

    // The offset from its anchor is kept when the screen changes.
    setScreen(2560, 1440);
    frame();
    expectRect(rectOf("Corner"), {0, 1040}, {400, 1240}, "moved one, at 2x");
}

TEST_F(Layout, ScaleOfTheObjectShrinksAroundThePivot) {
    setScreen(1280, 720);
    load(layoutScene());
    object("Top").transform().setLocalScale(yk::Vec3(0.5f, 0.5f, 1));
    frame();
    // Pivot at the top centre (640, 10): half the size around it.
    expectRect(rectOf("Top"), {565, 10}, {715, 40}, "half scale");
    expectRect(rectOf("Canvas/Top/Half"), {565, 10}, {640, 40}, "child follows the scale");
}
