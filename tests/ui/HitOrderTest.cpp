/*
 * Checks which button gets a touch when several lie over one another, and what its click then
 * runs. The scene is built as JSON: buttons overlap on a canvas and their onClick entries name
 * operations on separate Counter objects, so a test taps a point and reads from the counters who
 * was clicked. Further tests cover touches that slide off, share a frame or meet a disabled
 * button, and bindings that fail.
 */
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace uitest;
using yk::Vec2;

namespace {

// Builds one onClick entry. The args are handed to the operation, so the 2 given to ClickedWith
// arrives as lastArg.
json clickCall(const std::string& target, const std::string& op, json args = json::array()) {
    return {
        {"target", {{"ref", target}}}, {"component", "Counter"}, {"operation", op}, {"args", args}};
}

// extra is merged over the Button's own fields, so a key given there replaces the one set here; an
// empty object changes nothing.
json button(const std::string& name, json rect, json onClick, json extra = json::object(),
            json children = json::array()) {
    json b = {{"type", "Button"}, {"onClick", onClick}};
    b.update(extra);
    return widget(name, rect, json::array({{{"type", "Image"}}, b}), children);
}

class HitOrder : public UiFixture {
protected:
    int clicks(const std::string& counter) { return component<Counter>(counter).clicks; }
    // Sibling order is part of the tests: Back spans x 440 to 840, Front lies on it from 640 to
    // 840, and Label crosses both. Shield comes last and covers the whole screen, so it starts
    // inactive to leave the buttons reachable.
    json scene(json extra = json::array()) {
        json objects = json::array();
        for (const char* n : {"BackHits", "FrontHits", "ParentHits", "TopHits"})
            objects.push_back({{"name", n}, {"components", {{{"type", "Counter"}}}}});
        json children = json::array(
            {button("Back", {{"sizeDelta", {400, 400}}},
                    json::array({clickCall("BackHits", "Clicked")})),
             button("Front", {{"sizeDelta", {200, 200}}, {"anchoredPosition", {100, 0}}},
                    json::array({clickCall("FrontHits", "ClickedWith", json::array({2}))})),
             widget("Label", {{"sizeDelta", {1000, 100}}},
                    json::array({{{"type", "Text"}, {"text", "over everything"}}})),
             button("Parent", {{"sizeDelta", {100, 100}}, {"anchoredPosition", {-500, 0}}},
                    json::array({clickCall("ParentHits", "Clicked")}), json::object(),
                    json::array({widget("Icon", {{"sizeDelta", {60, 60}}},
                                        json::array({{{"type", "Image"}}}))})),
             {{"name", "Shield"},
              {"active", false},
              {"components",
               {{{"type", "RectTransform"},
                 {"anchorMin", {0, 0}},
                 {"anchorMax", {1, 1}},
                 {"sizeDelta", {0, 0}}},
                {{"type", "Image"}, {"color", {0, 0, 0, 0.5}}}}}}});
        objects.push_back(canvas(children));
        for (auto& e : extra) objects.push_back(e);
        return objects;
    }
};

const Vec2 kOverlap{700, 360};   // on Front and Back
const Vec2 kBackOnly{500, 360};  // on Back alone

}  // namespace

TEST_F(HitOrder, TheLaterSiblingIsOnTopAndTakesTheTouch) {
    load(scene());
    EXPECT_EQ(ui->hitTest(kOverlap).target, &object("Canvas/Front"));
    tap(kOverlap);
    EXPECT_EQ(clicks("FrontHits"), 1);
    EXPECT_EQ(component<Counter>("FrontHits").lastArg, 2) << "arguments from the data";
    EXPECT_EQ(clicks("BackHits"), 0);
    tap(kBackOnly);
    EXPECT_EQ(clicks("BackHits"), 1);
    EXPECT_EQ(clicks("FrontHits"), 1);
}

// The label is a later sibling than Back and spans x 140 to 1140 and y 310 to 410, so it covers
// the tested point (500, 360) and would win on order alone.
TEST_F(HitOrder, ATextThatTakesNoTouchesLetsThemThrough) {
    load(scene());
    // The label spans both buttons but is no touch target.
    const auto hit = ui->hitTest(kBackOnly);
    EXPECT_EQ(hit.target, &object("Canvas/Back"));
}

TEST_F(HitOrder, APanelShownOverButtonsShieldsThem) {
    load(scene());
    object("Canvas/Shield").setActive(true);
    frame();
    const auto hit = ui->hitTest(kOverlap);
    // The panel has no button to give the touch to, so target is null, and blocked records that
    // something was hit all the same.
    EXPECT_TRUE(hit.blocked);
    EXPECT_EQ(hit.target, nullptr);
    tap(kOverlap);
    tap(kBackOnly);
    EXPECT_EQ(clicks("FrontHits") + clicks("BackHits"), 0);
}

TEST_F(HitOrder, AChildImageHandsItsTouchToTheButtonAboveIt) {
    // The icon has an Image but no Button, so the touch goes up to its parent, whose onClick runs.
    load(scene());
    tap({140, 360});  // the icon at the parent's centre
    EXPECT_EQ(clicks("ParentHits"), 1);
}

TEST_F(HitOrder, AHigherCanvasIsOnTopWhateverItsPlaceInTheFile) {
    json top =
        canvas(json::array({button("Over", {{"sizeDelta", {50, 50}}, {"anchoredPosition", {60, 0}}},
                                   json::array({clickCall("TopHits", "Clicked")}))}),
               /*sortOrder=*/1, "TopCanvas");
    json objects = scene();
    // If file order counted, this place would put it at the bottom; its sortOrder of 1 has to win
    // over that.
    objects.insert(objects.begin(), top);  // first in the file, drawn last
    load(objects);
    tap(kOverlap);
    EXPECT_EQ(clicks("TopHits"), 1);
    EXPECT_EQ(clicks("FrontHits"), 0);
    // Drawn last too.
    const auto& quads = ui->drawList().quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_NEAR(quads.back().min.x, 640 + 60 - 25, 0.01f);
}

TEST_F(HitOrder, OnlyATouchThatLiftsOnTheButtonClicksIt) {
    load(scene());
    touchDown(1, kBackOnly);
    EXPECT_TRUE(component<yk::Button>("Back").isPressed());
    touchMove(1, {20, 20});  // slides off
    touchUp(1, {20, 20});
    EXPECT_EQ(clicks("BackHits"), 0);
    // Slid off and back on again is a click; the touch stays with the button it began on.
    touchDown(2, kBackOnly);
    // Front is on top at this point, but the point is also inside Back, so lifting here clicks
    // Back and not Front.
    touchMove(2, kOverlap);
    touchUp(2, kOverlap);
    EXPECT_EQ(clicks("BackHits"), 1);
    EXPECT_EQ(clicks("FrontHits"), 0);
}

TEST_F(HitOrder, TwoFingersPressTwoButtonsAtOnce) {
    load(scene());
    // Both touches begin in one frame and end in another, so presses must be tracked by touch id.
    send([](yk::Input& in) {
        in.touchBegin(1, kOverlap);
        in.touchBegin(2, kBackOnly);
    });
    frame();
    EXPECT_TRUE(component<yk::Button>("Front").isPressed());
    EXPECT_TRUE(component<yk::Button>("Back").isPressed());
    send([](yk::Input& in) {
        in.touchEnd(1, kOverlap);
        in.touchEnd(2, kBackOnly);
    });
    frame();
    EXPECT_EQ(clicks("FrontHits"), 1);
    EXPECT_EQ(clicks("BackHits"), 1);
}

TEST_F(HitOrder, ATapWithinOneFrameClicks) {
    load(scene());
    // No frame ends with the finger down, so a click found by comparing the touch state between
    // frames would be missed.
    send([](yk::Input& in) {
        in.touchBegin(3, kBackOnly);
        in.touchEnd(3, kBackOnly);
    });
    frame();
    EXPECT_EQ(clicks("BackHits"), 1);
}

TEST_F(HitOrder, ANonInteractableButtonIgnoresTouchesAndClicksAndLooksDisabled) {
    load(scene());
    auto& back = component<yk::Button>("Back");
    back.setInteractable(false);
    tap(kBackOnly);
    // click() does not come from a touch, so the interactable check has to hold on this path too.
    back.click();
    EXPECT_EQ(clicks("BackHits"), 0);
    const yk::Color c = component<yk::Image>("Back").drawColor();
    EXPECT_FLOAT_EQ(c.a, back.disabledColor.a);
    back.setInteractable(true);
    back.click();
    EXPECT_EQ(clicks("BackHits"), 1);
}

TEST_F(HitOrder, ABrokenBindingIsLoggedAndTheOthersStillRun) {
    json objects = scene();
    // Three bindings with different outcomes: an unknown operation, a valid one that names no
    // component, and one given a string where the working call passes a number.
    objects.push_back(canvas(
        json::array(
            {button("Broken", {{"sizeDelta", {10, 10}}},
                    json::array({clickCall("BackHits", "NoSuchOperation"),
                                 {{"operation", "Clicked"}, {"target", {{"ref", "TopHits"}}}},
                                 clickCall("BackHits", "ClickedWith", json::array({"x"}))}))}),
        0, "Other"));
    std::vector<std::string> lines;
    // Listening starts before load(), because the unknown operation is already reported there.
    // Only warnings are kept, so that other log lines do not upset the counts.
    const int id = yk::Log::addListener([&](yk::Log::Level level, std::string_view line) {
        if (level == yk::Log::Level::Warning) lines.emplace_back(line);
    });
    load(objects);
    ASSERT_EQ(lines.size(), 1u) << "a binding that names nothing is reported at the start";
    EXPECT_NE(lines[0].find("NoSuchOperation"), std::string::npos) << lines[0];
    // Cleared so that the click's warnings are counted apart from those of the load.
    lines.clear();
    component<yk::Button>("Other/Broken").click();
    yk::Log::removeListener(id);
    EXPECT_EQ(clicks("TopHits"), 1) << "an empty component finds the operation by name";
    EXPECT_EQ(clicks("BackHits"), 0);
    // The click reports the unknown operation again and now also the bad argument, which loading
    // did not report, in the order of the bindings.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("NoSuchOperation"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("ClickedWith"), std::string::npos) << lines[1];
}
