/*
 * Loads small canvases from JSON, runs a frame and compares what comes out: text layouts, the
 * quads of the draw list, and component state. Changes made to a component or to the screen size
 * after load() need another frame() before rectangles and quads show them. The expected positions
 * are window pixels on a 1280 x 720 screen, where one layout unit is one pixel and a centred
 * widget has its middle at (640, 360). Tests that need glyphs skip themselves when there is no
 * default font.
 */
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace uitest;
using yk::Vec2;

namespace {

class Widgets : public UiFixture {
protected:
    // The quads of the object's graphics in the last frame's draw list.
    std::vector<yk::UiDrawList::Quad> quadsWithin(const yk::ScreenRect& r, float slack = 0.5f) {
        // A quad counts only if all four of its sides lie within the rectangle, give or take the
        // slack. Comparing the count with the number of glyphs therefore shows that none spills
        // over. The quads are copied, so the result does not depend on the draw list staying as it
        // is.
        std::vector<yk::UiDrawList::Quad> out;
        for (const auto& q : ui->drawList().quads())
            if (q.min.x >= r.min.x - slack && q.max.x <= r.max.x + slack &&
                q.min.y >= r.min.y - slack && q.max.y <= r.max.y + slack)
                out.push_back(q);
        return out;
    }
};

json textWidget(const std::string& name, const std::string& text, json extra = json::object(),
                Vec2 size = {400, 200}) {
    // The keys in extra are merged last and win over the ones set here, so a caller can replace
    // the font size as well as add an alignment or a colour.
    json t = {{"type", "Text"}, {"text", text}, {"fontSize", 24}};
    t.update(extra);
    return widget(name, {{"sizeDelta", {size.x, size.y}}}, json::array({t}));
}

}  // namespace

TEST_F(Widgets, TextIsDrawnInsideItsRectangleAtItsAlignment) {
    if (!yk::Font::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Case {
        const char* alignment;
        int column, row;  // 0 start, 1 middle, 2 end
    } cases[] = {{"UpperLeft", 0, 0},
                 {"MiddleCenter", 1, 1},
                 {"LowerRight", 2, 2},
                 {"UpperRight", 2, 0},
                 {"LowerCenter", 1, 2}};
    for (const Case& c : cases) {
        load(json::array({canvas(json::array(
            {textWidget("Label", "Hello", {{"alignment", c.alignment}, {"color", "#ff0000"}})}))}));
        const yk::ScreenRect r = rectOf("Canvas/Label");
        const auto& layout = component<yk::Text>("Canvas/Label").layout();
        ASSERT_FALSE(layout.glyphs().empty()) << c.alignment;
        EXPECT_EQ(quadsWithin(r).size(), layout.glyphs().size()) << c.alignment << ": all inside";
        // The canvas holds nothing but the label, so the first quad is one of its glyphs.
        EXPECT_EQ(ui->drawList().quads().front().color, (yk::Color{1, 0, 0, 1}));
        // Where the ink sits in the 400 x 200 box.
        const Vec2 inkCentre = (layout.inkMin() + layout.inkMax()) * 0.5f;
        // Indexed by column and row, in box coordinates with y running down. The tolerances are
        // wide because the exact ink depends on the font: at the left the centre may lie from 0 to
        // 80, at the right from 320 to 400, and the ranges for start, middle and end never
        // overlap.
        const float expectX[] = {40, 200, 360}, expectY[] = {15, 100, 185};
        EXPECT_NEAR(inkCentre.x, expectX[c.column], 40) << c.alignment;
        EXPECT_NEAR(inkCentre.y, expectY[c.row], 15) << c.alignment;
    }
}

TEST_F(Widgets, LongTextWrapsWithinItsWidthUnlessTold) {
    if (!yk::Font::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string text = "Kill the gate keepers and go inside the castle to find your targets!";
    // The empty line between "two" and "four" counts, which makes four lines. The last text is
    // given its length of 14 bytes: it has two bytes that are never valid in UTF-8 in the middle
    // and ends inside a three-byte character.
    load(json::array({canvas(
        json::array({textWidget("Wrapped", text, json::object(), {200, 300}),
                     textWidget("Line", text, {{"wrap", false}}, {200, 300}),
                     textWidget("Breaks", "one\ntwo\n\nfour", json::object(), {200, 300}),
                     textWidget("Broken", std::string("bad \xff\xfe utf8 \xe2\x82", 14))}))}));
    const auto& wrapped = component<yk::Text>("Canvas/Wrapped").layout();
    EXPECT_GE(wrapped.lineCount(), 4);
    EXPECT_GE(wrapped.inkMin().x, 0);
    EXPECT_LE(wrapped.inkMax().x, 200);
    const auto& line = component<yk::Text>("Canvas/Line").layout();
    EXPECT_EQ(line.lineCount(), 1);
    EXPECT_GT(line.inkMax().x, 600) << "runs past the box";
    EXPECT_EQ(component<yk::Text>("Canvas/Breaks").layout().lineCount(), 4);
    // Giving up at the first bad byte would leave at most the four characters before it, so more
    // than five glyphs means that decoding went on.
    EXPECT_GT(component<yk::Text>("Canvas/Broken").layout().glyphs().size(), 5u);
}

TEST_F(Widgets, TextIsRasterisedAtItsSizeOnScreen) {
    if (!yk::Font::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const json scene =
        json::array({canvas(json::array({textWidget("Label", "Shuriken", {{"wrap", false}})}))});
    setScreen(1280, 720);
    load(scene);
    const float width1 = component<yk::Text>("Canvas/Label").layout().inkMax().x -
                         component<yk::Text>("Canvas/Label").layout().inkMin().x;
    // Doubling both sides of the screen doubles the canvas scale. The frame lays the text out
    // again, and its ink must come out about twice as wide, in screen pixels. Wrapping is off, so
    // the text stays on one line at both sizes.
    setScreen(2560, 1440);
    frame();
    const float width2 = component<yk::Text>("Canvas/Label").layout().inkMax().x -
                         component<yk::Text>("Canvas/Label").layout().inkMin().x;
    EXPECT_NEAR(width2 / width1, 2.0f, 0.1f);
    // The glyphs' atlas rectangles hold ink.
    const auto& glyph = component<yk::Text>("Canvas/Label").layout().glyphs().front();
    const auto& atlas = *yk::Font::defaultFont()->atlas();
    // The atlas has four bytes per pixel and the + 3 picks alpha, so this counts the pixels of the
    // first glyph that are more than half opaque. An empty or misplaced atlas rectangle would find
    // next to none.
    int inked = 0;
    for (int y = int(glyph.atlasMin.y); y < int(glyph.atlasMax.y); ++y)
        for (int x = int(glyph.atlasMin.x); x < int(glyph.atlasMax.x); ++x)
            inked += atlas.pixels()[(size_t(y) * size_t(atlas.width()) + size_t(x)) * 4 + 3] > 128;
    EXPECT_GT(inked, 10);
}

TEST_F(Widgets, AFileThatIsNoFontIsRefusedWithAReason) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const std::string dir = ::testing::TempDir() + "/ui-fonts-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // The stream is a temporary: it closes at the end of the statement, so the text is on disk
    // before the font is loaded.
    std::ofstream(dir + "/broken.ttf") << "not a font";
    std::string error;
    EXPECT_EQ(yk::Font::load(dir + "/broken.ttf", error), nullptr);
    EXPECT_NE(error.find("font"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(yk::Font::load(dir + "/missing.ttf", error), nullptr);
    EXPECT_FALSE(error.empty());

    // In a scene the bad font path rejects the file with the field named.
    const json objects = json::array(
        {canvas(json::array({textWidget("Label", "x", {{"font", dir + "/broken.ttf"}})}))});
    // Called directly because the fixture's load() asserts success, and here the load has to fail.
    EXPECT_FALSE(engine.scenes().loadFromJson("BadFont", {{"objects", objects}}, error));
    EXPECT_NE(error.find("font"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST_F(Widgets, ImageFillShowsTheFractionFromTheLeft) {
    load(json::array({canvas(json::array(
        {widget("Bar", {{"sizeDelta", {400, 20}}},
                json::array({{{"type", "Image"}, {"fillAmount", 0.25}, {"color", {0, 1, 0, 1}}}})),
         widget("Hidden", {{"sizeDelta", {400, 20}}},
                json::array({{{"type", "Image"}, {"enabled", false}}}))}))}));
    const auto& quads = ui->drawList().quads();
    ASSERT_EQ(quads.size(), 1u) << "a disabled image draws nothing";
    // The full bar runs from 640 - 200 = 440 to 840. A quarter of 400 is 100, so it ends at 540,
    // and the picture is cut at the same fraction instead of being squeezed into the shorter bar.
    EXPECT_NEAR(quads[0].min.x, 440, 0.01f);
    EXPECT_NEAR(quads[0].max.x, 540, 0.01f);
    EXPECT_NEAR(quads[0].uvMax.x, 0.25f, 1e-6f);
    component<yk::Image>("Canvas/Bar").fillAmount = 1.5f;  // out of range: full
    frame();
    EXPECT_NEAR(ui->drawList().quads()[0].max.x, 840, 0.01f);
}

TEST_F(Widgets, SlicedImageKeepsItsCornersAtTheirSizeWhateverItsRectangle) {
    // A 64-pixel picture with 16-pixel borders drawn at half a unit per pixel: 8-unit corners.
    struct Case {
        float width, height;
        float corner;  // window pixels
        size_t quads;
    };
    // The corner is 16 x 0.5 = 8 units as long as two of them fit. At 10 x 10 they would need 16,
    // so each shrinks to 5, the edges and the middle have no size left, and only the four corners
    // are drawn.
    const Case cases[] = {
        {400, 100, 8, 9},  // wide
        {40, 300, 8, 9},   // tall
        {10, 10, 5, 4},    // smaller than two borders: the corners meet, nothing between them
    };
    setScreen(1280, 720);
    for (const Case& c : cases) {
        load(json::array({canvas(json::array(
            {widget("Frame", {{"sizeDelta", {c.width, c.height}}},
                    json::array({{{"type", "Image"}, {"border", 16}, {"borderScale", 0.5}}}))}))}));
        // The picture is made in code, so it can only be set after load() has already drawn a
        // frame; the frame below draws the pieces with it.
        component<yk::Image>("Canvas/Frame").sprite =
            std::make_shared<yk::Texture>(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
        frame();
        const auto& quads = ui->drawList().quads();
        ASSERT_EQ(quads.size(), c.quads) << c.width << "x" << c.height;
        const yk::ScreenRect& r = rectOf("Canvas/Frame");
        const auto& first = quads.front();
        const auto& last = quads.back();
        EXPECT_EQ(first.min, r.min);
        EXPECT_NEAR(first.max.x - first.min.x, c.corner, 0.01f);
        EXPECT_NEAR(first.max.y - first.min.y, c.corner, 0.01f);
        EXPECT_EQ(first.uvMin, yk::Vec2(0));
        // The border is 16 of 64 pixels, a quarter of the picture. This holds for the shrunken
        // corners too: they show the whole corner picture, only smaller.
        EXPECT_EQ(first.uvMax, yk::Vec2(0.25f));
        EXPECT_EQ(last.max, r.max);
        EXPECT_NEAR(last.max.x - last.min.x, c.corner, 0.01f);
        EXPECT_EQ(last.uvMin, yk::Vec2(0.75f));
        EXPECT_EQ(last.uvMax, yk::Vec2(1));
        if (c.quads == 9) {
            // Pieces come row by row from the top left, so of nine the fifth is the middle. It
            // takes what the borders leave, 400 - 16 = 384 wide in the first case.
            const auto& middle = quads[4];
            EXPECT_NEAR(middle.max.x - middle.min.x, c.width - 2 * c.corner, 0.01f);
            EXPECT_EQ(middle.uvMin, yk::Vec2(0.25f));
            EXPECT_EQ(middle.uvMax, yk::Vec2(0.75f));
        }
    }

    // Filled to half, the right half of every row is left out and the cut pieces' pictures
    // end where they are cut.
    load(json::array({canvas(json::array({widget("Bar", {{"sizeDelta", {400, 100}}},
                                                 json::array({{{"type", "Image"},
                                                               {"border", 16},
                                                               {"borderScale", 0.5},
                                                               {"fillAmount", 0.5}}}))}))}));
    component<yk::Image>("Canvas/Bar").sprite =
        std::make_shared<yk::Texture>(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
    frame();
    const yk::ScreenRect& bar = rectOf("Canvas/Bar");
    const auto& quads = ui->drawList().quads();
    ASSERT_EQ(quads.size(), 6u);  // the corners and edges of the left column, the cut middles
    for (const auto& q : quads) EXPECT_LE(q.max.x, bar.min.x + 200.01f);
    const auto& cut = quads[1];  // the top edge, from the corner to the cut
    EXPECT_NEAR(cut.max.x, bar.min.x + 200, 0.01f);
    // The top edge is 384 wide uncut and covers u from 0.25 to 0.75. The cut at 200 leaves 192 of
    // it, half, so its picture ends at 0.5.
    EXPECT_NEAR(cut.uvMax.x, 0.25f + 0.5f * (200 - 8) / (400 - 16), 1e-4f);
}

TEST_F(Widgets, SliderKeepsItsValueInRangeAndItsFillFollows) {
    load(json::array({canvas(json::array({widget(
        "Health", {{"sizeDelta", {200, 20}}},
        json::array({{{"type", "Slider"},
                      {"value", 150},  // read before the range: kept within it once it is known
                      {"minValue", 0},
                      {"maxValue", 200},
                      {"fillRect", {{"ref", "Canvas/Health/Fill"}}}}}),
        json::array(
            {widget("Fill", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                    json::array({{{"type", "Image"}}}))}))}))}));
    // The slider spans x 540 to 740. With a range of 0 to 200 each unit is one pixel, and the fill
    // ends at 690.
    auto& slider = component<yk::Slider>("Canvas/Health");
    EXPECT_EQ(slider.value(), 150);
    EXPECT_NEAR(rectOf("Canvas/Health/Fill").max.x, 540 + 150, 0.01f);
    // The HUD sets the maximum and the value to the current health.
    slider.setMaxValue(100);
    // Lowering the maximum pulls the value down at once, without a frame. The fill rectangle
    // follows in the next frame: 40 of 100 is 80 of the 200 pixels.
    EXPECT_EQ(slider.value(), 100);
    slider.setValue(40);
    frame();
    EXPECT_NEAR(rectOf("Canvas/Health/Fill").max.x, 540 + 80, 0.01f);
    slider.setValue(-5);
    EXPECT_EQ(slider.value(), 0);
    // A touch on an interactable slider sets it.
    tap({540 + 150, 360});
    // The tap lands 150 pixels into 200, three quarters of the range of 100. The second tap would
    // give 10, so an unchanged 75 shows that it was ignored.
    EXPECT_NEAR(slider.value(), 75, 0.01f);
    slider.interactable = false;
    tap({540 + 20, 360});
    EXPECT_NEAR(slider.value(), 75, 0.01f);
}

TEST_F(Widgets, ImagesNameTheirPicturesByPath) {
    const std::string dir = ::testing::TempDir() + "/ui-sprites-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(yk::writePng(dir + "/dot.png", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
    load(json::array({canvas(
        json::array({widget("Icon", {{"sizeDelta", {64, 64}}},
                            json::array({{{"type", "Image"}, {"sprite", dir + "/dot.png"}}}))}))}));
    // Kept as a plain pointer to compare identity: the quad must refer to the very texture the
    // image holds.
    const yk::Texture* sprite = component<yk::Image>("Canvas/Icon").sprite.get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 2);
    ASSERT_EQ(ui->drawList().quads().size(), 1u);
    EXPECT_EQ(ui->drawList().quads()[0].texture, sprite);

    std::string error;
    const json missing = json::array({canvas(
        json::array({widget("Icon", {{"sizeDelta", {64, 64}}},
                            json::array({{{"type", "Image"}, {"sprite", dir + "/none.png"}}}))}))});
    // A picture that cannot be found fails the whole scene, and the message has to name the file.
    EXPECT_FALSE(engine.scenes().loadFromJson("Missing", {{"objects", missing}}, error));
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// A widget turned about the view axis (a spinning button) is drawn turned about its pivot,
// its children with it; an upright sibling stays as laid out.
TEST_F(Widgets, TurnedWidgetsAreDrawnTurnedAboutTheirPivot) {
    load(json::array({canvas(json::array(
        {widget("Spinner", {{"sizeDelta", {100, 40}}},
                json::array({{{"type", "Image"}, {"color", {1, 0, 0, 1}}}}),
                json::array({widget("Dot", {{"sizeDelta", {10, 10}}, {"anchoredPosition", {40, 0}}},
                                    json::array({{{"type", "Image"}}}))})),
         widget("Still", {{"sizeDelta", {20, 20}}, {"anchoredPosition", {300, 0}}},
                json::array({{{"type", "Image"}}}))}))}));
    object("Canvas/Spinner")
        .transform()
        .setLocalRotation(glm::angleAxis(glm::radians(90.0f), yk::Vec3(0, 0, 1)));
    frame();
    const auto& quads = ui->drawList().quads();
    ASSERT_EQ(quads.size(), 3u);
    // A quad keeps its upright min and max; the turn is stored beside them as a matrix and an
    // offset. Applying both gives the place on the screen.
    auto drawn = [](const yk::UiDrawList::Quad& q, Vec2 corner) {
        return q.spin * corner + q.spinOffset;
    };
    const yk::UiDrawList::Quad& spinner = quads[0];
    // The spinner is 100 wide, so the middle of its right edge starts 50 to the right of the
    // centre and ends 50 above it, from (690, 360) to (640, 310).
    const Vec2 centre = (spinner.min + spinner.max) * 0.5f;
    // Its right edge's middle turns a quarter counter-clockwise: up the screen (y runs down).
    const Vec2 right = drawn(spinner, {spinner.max.x, centre.y});
    EXPECT_NEAR(right.x, centre.x, 0.01f);
    EXPECT_NEAR(right.y, centre.y - 50, 0.01f);
    EXPECT_NEAR(glm::distance(drawn(spinner, centre), centre), 0, 0.01f) << "about its pivot";
    // The child, 40 to the right, is carried round above the centre, and turned too.
    const yk::UiDrawList::Quad& dot = quads[1];
    // The dot is drawn after its parent and before the sibling. Its upright centre is (680, 360),
    // and turning it about the spinner's pivot, not its own, brings it to (640, 320).
    const Vec2 dotCentre = drawn(dot, (dot.min + dot.max) * 0.5f);
    EXPECT_NEAR(dotCentre.x, centre.x, 0.5f);
    EXPECT_NEAR(dotCentre.y, centre.y - 40, 0.5f);
    EXPECT_FALSE(quads[2].spun()) << "an upright sibling";
}

namespace {
// Holds one field a binding can use and one of the wrong type, an int, for the case where the
// field exists but is not a flag.
class MapFlag : public yk::Behaviour {
public:
    bool mapShown = true;
    int notAFlag = 3;
    static void reflect(yk::FieldList<MapFlag>& f) {
        f.field("mapShown", &MapFlag::mapShown).field("notAFlag", &MapFlag::notAFlag);
    }
};

// The binding reads the named field of the named component on Game and applies it to MapView. The
// names are plain strings, so wrong ones can be passed on purpose.
json binding(const char* field, const char* component = "MapFlag") {
    return {{"type", "ActiveBinding"},
            {"target", {{"ref", "Canvas/MapView"}}},
            {"source", {{"ref", "Game"}}},
            {"component", component},
            {"field", field}};
}
}  // namespace

// A view follows a game flag, both ways, whatever else shows or hides it; a binding that
// reads nothing usable says so once and leaves the view as it is.
TEST_F(Widgets, AnActiveBindingShowsItsTargetWhileTheFieldIsTrue) {
    // The type has to be registered before the load, since the scene names it.
    engine.types().add<MapFlag>("MapFlag");
    auto scene = [](json bindingComponent) {
        return json::array(
            {{{"name", "Game"}, {"components", {{{"type", "MapFlag"}}, bindingComponent}}},
             canvas(json::array({widget("MapView", {{"sizeDelta", {100, 100}}},
                                        json::array({{{"type", "Image"}}}))}))});
    };
    load(scene(binding("mapShown")));
    auto& flag = component<MapFlag>("Game");
    yk::SceneObject& view = object("Canvas/MapView");
    EXPECT_TRUE(view.activeSelf());
    flag.mapShown = false;
    frame();
    EXPECT_FALSE(view.activeSelf());
    // The flag is applied before the interface is drawn, so no frame shows the view against the
    // flag.
    EXPECT_TRUE(ui->drawList().quads().empty()) << "hidden the same frame";
    view.setActive(true);  // shown by someone else: the flag wins again
    frame();
    EXPECT_FALSE(view.activeSelf());
    flag.mapShown = true;
    frame();
    EXPECT_TRUE(view.activeSelf());

    // A field that is not a bool, a field that does not exist, and a component type that does not
    // exist.
    for (json broken : {binding("notAFlag"), binding("noSuchField"), binding("x", "NoSuchType")}) {
        std::vector<std::string> lines;
        // Listening starts before the load, which runs a frame of its own and may already bring
        // the warning. The listener writes to a local vector, so it has to be removed before that
        // goes out of scope.
        const int id = yk::Log::addListener([&](yk::Log::Level level, std::string_view line) {
            if (level == yk::Log::Level::Warning) lines.emplace_back(line);
        });
        load(scene(broken));
        // The view starts out shown, so hiding it here tells a binding that leaves it alone from
        // one that takes an unreadable field as true.
        object("Canvas/MapView").setActive(false);
        frame();
        frame();
        yk::Log::removeListener(id);
        EXPECT_FALSE(object("Canvas/MapView").activeSelf()) << broken.dump();
        // Three frames have run, one in load() and two here, so a warning given every frame would
        // show up as three lines.
        EXPECT_EQ(lines.size(), 1u) << broken.dump();
    }
}
