/*
 * Plays the interface animation components in a headless engine and checks them frame by frame.
 * Every fixture test describes a small scene in JSON, which start() places under one canvas, then
 * steps the engine with frame() and reads back sizes, sprites, positions, opacities or active
 * flags. Each frame advances by the fixed step that start() stored, so frame counts stand for
 * durations: at the default 1/50 s, 50 frames are one second. Several tests hide an object and
 * show it again, because becoming active is what restarts these animations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gameflow/GameTypes.h"
#include "hud/ArrowAnimations.h"
#include "hud/BrightUp.h"
#include "hud/ButtonAnimation.h"
#include "hud/CutSceneTypes.h"
#include "hud/DialogAnimation.h"
#include "hud/DisableMe.h"
#include "hud/LevelAnimation.h"
#include "hud/ValueTween.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace cutscenetest {
namespace {

using nlohmann::json;

json rect(yk::Vec2 size = {100, 100}) {
    return {{"type", "RectTransform"}, {"sizeDelta", {size.x, size.y}}};
}

// One canvas holding the objects a test gives it.
class InterfaceAnimationTest : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }

    // Builds a fresh engine and loads the given objects under a canvas stretched over the whole
    // screen. It returns void because ASSERT_TRUE can only be used in a void function. The stored
    // frame length also sets the tolerances written as 1.5 * frameTime.
    void start(const json& children, double frameLength = 1.0 / 50) {
        frameTime = frameLength;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The save folder carries the running test's name, so the tests of this suite keep
        // separate saves.
        engine = std::make_unique<yk::Engine>(
            yk::EngineConfig{.headless = true,
                             .dataDir = std::string(YK_SOURCE_DIR) + "/assets",
                             .saveDir = (std::filesystem::path(::testing::TempDir()) /
                                         ("ui-anim-" + std::string(info->name())))
                                            .string()});
        // Game types and the interface are set up before the load, because the scene names its
        // components by strings such as "LevelAnimation".
        game::registerGameTypes(engine->types());
        yk::setUpUi(*engine);
        const json canvas = {
            {"name", "Canvas"},
            {"components",
             {{{"type", "Canvas"}},
              {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
            // One child comes as the object itself.
            {"children", children.is_array() ? children : json::array({children})}};
        std::string error;
        ASSERT_TRUE(engine->scenes().loadFromJson("Menu", json{{"objects", {canvas}}}, error))
            << error;
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine->runFrame(frameTime);
    }
    // Takes a path below the canvas, such as "Frame/Dialog". A reference cannot be null, so a
    // wrong path throws, which GoogleTest reports as a failure of the test.
    yk::SceneObject& object(const std::string& path) {
        yk::Transform* t = engine->find("Canvas")->transform().find(path);
        if (!t) throw std::runtime_error("no object " + path);
        return t->sceneObject();
    }
    // Counts running tweens only. A finished one may still be attached, and counting it would make
    // a completed animation look live.
    int tweensOn(const yk::SceneObject& o) {
        std::vector<game::ValueTween*> list;
        o.getComponents(list);
        int live = 0;
        for (auto* t : list) live += t->finished() ? 0 : 1;
        return live;
    }

    std::unique_ptr<yk::Engine> engine;
    double frameTime = 1.0 / 50;
};

// ---- LevelAnimation -----------------------------------------------------------------------

TEST_F(InterfaceAnimationTest, LevelAnimationCyclesFourFramesOfPicturesAndSizes) {
    start({{{"name", "Flip"},
            {"components",
             {rect(),
              {{"type", "Image"}},
              {{"type", "LevelAnimation"},
               {"animations",
                {"images/hud/arrow.png", "images/hud/kick.png", "images/hud/jump.png"}}}}}}},
          0.01);
    auto& flip = object("Flip");
    auto* anim = flip.getComponent<game::LevelAnimation>();
    auto* image = flip.getComponent<yk::Image>();
    auto* r = flip.getComponent<yk::RectTransform>();
    // Runs of equal frames, as (size, picture index, frames).
    std::vector<std::pair<yk::Vec2, int>> seen;
    std::vector<int> lengths;
    // At about 15 frames a run, 130 frames give eight full runs and part of a ninth, so the cycle
    // of four is seen twice. Sampling comes before frame(), so the first sample is the state right
    // after loading.
    for (int i = 0; i < 130; ++i) {
        // -1 stands for a sprite that is none of the three, which then fails the comparison with
        // the cycle.
        int picture = -1;
        for (size_t p = 0; p < 3; ++p)
            if (image->sprite == anim->animations[p]) picture = int(p);
        // A change of either size or picture opens a new run; otherwise the last one grows by a
        // frame.
        if (seen.empty() || seen.back() != std::make_pair(r->sizeDelta, picture)) {
            seen.emplace_back(r->sizeDelta, picture);
            lengths.push_back(0);
        }
        ++lengths.back();
        frame();
    }
    const std::vector<std::pair<yk::Vec2, int>> cycle = {
        {{52, 36}, 0}, {{76, 46}, 1}, {{90, 56}, 2}, {{76, 46}, 1}};
    ASSERT_GE(seen.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(seen[i], cycle[i % 4]) << i;
    // The first and last runs are left out, since the ends of the loop may cut them short. 15
    // frames of 0.01 s make 0.15 s a picture.
    for (size_t i = 1; i + 1 < lengths.size(); ++i) EXPECT_NEAR(lengths[i], 15, 1) << i;

    // Hidden mid-cycle it keeps its frame; shown again it starts at the first.
    frame(20);
    const yk::Vec2 before = r->sizeDelta;
    flip.setActive(false);
    frame(40);
    EXPECT_EQ(r->sizeDelta, before);
    flip.setActive(true);
    // No frame runs between showing and these checks, so the restart has to happen in the
    // activation itself.
    EXPECT_EQ(r->sizeDelta, yk::Vec2(52, 36));
    EXPECT_EQ(image->sprite, anim->animations[0]);
}

TEST_F(InterfaceAnimationTest, LevelAnimationWithTooFewPicturesOnlyResizes) {
    start({{{"name", "Flip"},
            {"components",
             {rect(),
              {{"type", "Image"}},
              {{"type", "LevelAnimation"}, {"animations", json::array()}}}}}});
    // 40 frames of 0.02 s are 0.8 s, enough for five changes at 0.15 s each, all with an empty
    // picture list.
    frame(40);
    EXPECT_EQ(object("Flip").getComponent<yk::Image>()->sprite, nullptr);
}

// ---- ArrowAnimations ----------------------------------------------------------------------

json arrows(int count) {
    // The children start inactive, so a lit one was switched on by ArrowAnimations.
    json children = json::array();
    for (int i = 0; i < count; ++i)
        children.push_back({{"name", "A" + std::to_string(i)}, {"active", false}});
    return {{"name", "Arrows"},
            {"components", {{{"type", "ArrowAnimations"}}}},
            // One child comes as the object itself.
            {"children", children.is_array() ? children : json::array({children})}};
}

TEST_F(InterfaceAnimationTest, ArrowsLightOneChildAtATimeAndWrap) {
    start({arrows(3)}, 0.01);
    auto& parent = object("Arrows");
    // Writes the children as text, a digit for a lit one and a dash for a dark one: "-1-" means
    // that only child 1 is on.
    auto shownChildren = [&] {
        std::string s;
        for (size_t i = 0; i < 3; ++i)
            s += parent.transform().childObject(i).activeSelf() ? char('0' + i) : '-';
        return s;
    };
    std::vector<std::string> steps;
    // The fifth step must begin within these 100 samples, so a step has to average less than 25
    // frames, or 0.25 s.
    for (int i = 0; i < 100; ++i) {
        if (steps.empty() || steps.back() != shownChildren()) steps.push_back(shownChildren());
        frame();
    }
    const std::vector<std::string> expected = {"0--", "-1-", "--2", "0--", "-1-"};
    ASSERT_GE(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(steps[i], expected[i]) << i;

    // Shown again, the cycle restarts at child 0; a child left on stays on until reached.
    while (shownChildren() != "-1-") frame();
    // Hiding leaves child 1 on, and the restart lights child 0 without clearing the others, hence
    // "01-". Within 21 frames the first step ends, which puts child 0 out and reaches child 1.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(shownChildren(), "01-");
    frame(21);
    EXPECT_EQ(shownChildren(), "-1-");
}

TEST_F(InterfaceAnimationTest, ASingleArrowStaysShown) {
    start({arrows(1)});
    auto& only = object("Arrows/A0");
    for (int i = 0; i < 60; ++i) {
        frame();
        EXPECT_TRUE(only.activeSelf()) << i;
    }
}

TEST_F(InterfaceAnimationTest, ArrowsWithoutChildrenDoNothing) {
    start({arrows(0)});
    frame(30);
    EXPECT_EQ(object("Arrows").getComponent<game::ArrowAnimations>()->currentIndex, -1);
}

// ---- ButtonAnimation ----------------------------------------------------------------------

TEST_F(InterfaceAnimationTest, ButtonSpinTakesTwoRealSecondsAtHalfSpeedThenSquaresUp) {
    start({{{"name", "Button"},
            {"active", false},
            {"components", {rect(), {{"type", "ButtonAnimation"}}}}}});
    // The button loads inactive, so the time scale is already halved when activation starts the
    // spin.
    engine->time().setTimeScale(0.5f);
    auto& button = object("Button");
    button.setActive(true);
    EXPECT_EQ(tweensOn(button), 1);
    const double realStart = engine->time().unscaledTime();
    float largestTurn = 0;
    // Two real seconds are only one game second here. A spin measured in game time would need four
    // real seconds, run into the limit of 3 and fail the duration check below.
    while (tweensOn(button) > 0 && engine->time().unscaledTime() - realStart < 3) {
        frame();
        const yk::Quat q = button.transform().rotation();
        largestTurn = std::max(largestTurn, glm::degrees(glm::angle(q)));
        const yk::Vec3 axis = glm::axis(q);
        // Close to no turn at all, a quaternion's axis has no useful direction, so it is checked
        // only above 0.01 radians. The sign is dropped because one turn can be written about +z or
        // -z.
        if (glm::angle(q) > 0.01f) {
            EXPECT_NEAR(std::abs(axis.z), 1.0f, 1e-3f);
        }
    }
    EXPECT_NEAR(engine->time().unscaledTime() - realStart, 2.0, 1.5 * frameTime);
    EXPECT_GT(largestTurn, 170.0f);
    EXPECT_EQ(button.transform().rotation(), yk::Quat(1, 0, 0, 0));
}

// ---- DialogAnimation ----------------------------------------------------------------------

TEST_F(InterfaceAnimationTest, DialogEntersFromEverySideAndEndsAtItsParentsCentre) {
    // The frame is shifted by (-90, 40), so ending at the parent's centre and ending at the
    // screen's centre give different positions.
    start({{{"name", "Frame"},
            {"components",
             {{{"type", "RectTransform"},
               {"sizeDelta", {800, 500}},
               {"anchoredPosition", {-90, 40}}}}},
            {"children",
             {{{"name", "Dialog"},
               {"active", false},
               {"components", {rect({600, 400}), {{"type", "DialogAnimation"}}}}}}}}});
    frame();
    auto& dialog = object("Frame/Dialog");
    const yk::Vec3 centre = object("Frame").transform().position();
    const yk::Vec2 screen = engine->input().screenSize();
    std::set<std::string> sides;
    // The side can differ at each showing, so rounds repeat until all four have turned up, 24 at
    // most. A start counts only if it lies exactly on a screen edge and level with the parent's
    // centre on the other axis; y 0 is the bottom.
    for (int round = 0; round < 24 && sides.size() < 4; ++round) {
        dialog.setActive(true);
        const yk::Vec3 from = dialog.transform().position();
        if (from.x == screen.x && from.y == centre.y) sides.insert("right");
        if (from.x == 0 && from.y == centre.y) sides.insert("left");
        if (from.y == 0 && from.x == centre.x) sides.insert("bottom");
        if (from.y == screen.y && from.x == centre.x) sides.insert("top");
        // 2.0 / 0.02 is 100, and the extra frame makes up for int() cutting off a fraction: 101
        // frames, by which the dialog must have arrived.
        frame(int(2.0 / frameTime) + 1);
        const yk::Vec3 at = dialog.transform().position();
        EXPECT_FLOAT_EQ(at.x, centre.x) << round;
        EXPECT_FLOAT_EQ(at.y, centre.y) << round;
        EXPECT_EQ(dialog.transform().localPosition(), yk::Vec3(0));
        dialog.setActive(false);
    }
    EXPECT_EQ(sides.size(), 4u);
}

TEST_F(InterfaceAnimationTest, DialogExitLeavesTheScreenThenHides) {
    start(
        {{{"name", "Dialog"}, {"components", {rect({600, 400}), {{"type", "DialogAnimation"}}}}}});
    // 110 frames are 2.2 s, so the entrance is over and the 1.25 s measured below belong to the
    // exit alone.
    frame(110);
    auto& dialog = object("Dialog");
    dialog.getComponent<game::DialogAnimation>()->exitAnimation();
    const yk::Vec2 screen = engine->input().screenSize();
    const double begin = engine->time().time();
    while (dialog.activeSelf() && engine->time().time() - begin < 3) frame();
    // The position can still be read after hiding and is the end point of the slide. abs() accepts
    // either direction, for example x at -2 or +2 screen widths.
    const yk::Vec3 last = dialog.transform().position();
    EXPECT_NEAR(engine->time().time() - begin, 1.25, 1.5 * frameTime);
    EXPECT_FALSE(dialog.activeSelf());
    const bool offScreen = std::abs(last.x) == 2 * screen.x || std::abs(last.y) == 2 * screen.y;
    EXPECT_TRUE(offScreen) << last.x << ", " << last.y;
}

// Sliding dialogs in and out draws nothing from the game's random source, so a seeded play
// goes the same way whatever the interface does meanwhile.
TEST_F(InterfaceAnimationTest, DialogSidesLeaveTheGamesDrawsAlone) {
    start({{{"name", "Dialog"},
            {"active", false},
            {"components", {rect({600, 400}), {{"type", "DialogAnimation"}}}}}});
    frame();
    // A copy taken after the first frame, so draws made while loading are already behind it. A
    // single draw by the dialog would leave the engine's generator ahead of this copy, and the
    // next bits would differ.
    yk::Random expected = engine->random();
    auto& dialog = object("Dialog");
    for (int i = 0; i < 3; ++i) {
        dialog.setActive(true);
        frame();
        dialog.getComponent<game::DialogAnimation>()->exitAnimation();
        // 70 frames (1.4 s) outlast the 1.25 s exit, so the dialog is hidden again and the next
        // setActive(true) is a new showing.
        frame(70);
    }
    EXPECT_EQ(engine->random().nextBits(), expected.nextBits());
}

// An exit asked of a dialog that is not shown (its holder hidden) hides it at once and leaves
// no tween waiting: shown again, it slides in and stays.
TEST_F(InterfaceAnimationTest, DialogExitWhileNotShownHidesItAndLeavesNoTween) {
    start({{{"name", "Holder"},
            {"components", {rect({600, 400})}},
            {"children",
             {{{"name", "Card"},
               {"components", {rect({600, 400}), {{"type", "DialogAnimation"}}}}}}}}});
    frame(110);
    auto& holder = object("Holder");
    auto& card = object("Holder/Card");
    holder.setActive(false);
    card.getComponent<game::DialogAnimation>()->exitAnimation();
    EXPECT_FALSE(card.activeSelf());
    EXPECT_EQ(tweensOn(card), 0);
    holder.setActive(true);
    // The exit switched off the card itself, so showing its holder is not enough. The 120 frames
    // after this (2.4 s) are longer than an exit, so one left waiting would have hidden the card
    // by then.
    card.setActive(true);
    frame(120);
    EXPECT_TRUE(card.activeSelf()) << "no exit left over hid it";
    EXPECT_NEAR(card.transform().localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(card.transform().localPosition().y, 0, 1e-3f);
}

// ---- DisableMe ----------------------------------------------------------------------------

TEST_F(InterfaceAnimationTest, DisableMeHidesAfterItsTimeEachShowing) {
    start({{{"name", "Note"},
            {"components", {{{"type", "DisableMe"}, {"destroy", false}, {"time", 1.0}}}}}});
    auto& note = object("Note");
    // 1.0 s is 50 frames. Checking after 49 (0.98 s) and 51 (1.02 s) keeps rounding in the summed
    // time from deciding the result.
    frame(49);
    EXPECT_TRUE(note.activeSelf());
    frame(2);
    EXPECT_FALSE(note.activeSelf());
    // The wait starts from zero again, so the same 49 and 51 frames hold for the second showing.
    note.setActive(true);
    frame(49);
    EXPECT_TRUE(note.activeSelf());
    frame(2);
    EXPECT_FALSE(note.activeSelf());
    EXPECT_FALSE(note.pendingDestroy());
}

TEST_F(InterfaceAnimationTest, DisableMeRemovesItsObjectByDefault) {
    start({{{"name", "Note"}, {"components", {{{"type", "DisableMe"}}}}}});
    // No time is given, so this pins the default between 1.98 s and 2.02 s.
    frame(99);
    EXPECT_NE(engine->find("Canvas")->transform().find("Note"), nullptr);
    frame(2);
    EXPECT_EQ(engine->find("Canvas")->transform().find("Note"), nullptr);
}

// ---- BrightUp -----------------------------------------------------------------------------

TEST_F(InterfaceAnimationTest, BrightUpFadesInOneHundredAndTwoFramesThenDisablesItsImage) {
    start({{{"name", "Curtain"},
            {"components",
             {rect(), {{"type", "Image"}}, {{"type", "BrightUp"}, {"isDestroyed", false}}}}}});
    auto& curtain = object("Curtain");
    auto* image = curtain.getComponent<yk::Image>();
    std::vector<float> opacities;
    // The frame that disables the image adds no opacity, so the list holds fading frames only. The
    // limit of 200 ends the loop if the image never goes off.
    for (int i = 0; i < 200 && image->enabled(); ++i) {
        frame();
        if (image->enabled()) opacities.push_back(image->color.a);
    }
    ASSERT_FALSE(image->enabled());
    ASSERT_EQ(opacities.size(), 102u) << "102 fading frames; the next one switches the image off";
    EXPECT_FLOAT_EQ(opacities.front(), 1.0f);
    // Both ends fit a fall of 2.5/255 a frame: after 101 falls 255 - 252.5 = 2.5 is left, and one
    // more would reach 0.
    EXPECT_FLOAT_EQ(opacities[101], 2.5f / 255);
    for (size_t i = 1; i < 102; ++i) EXPECT_LT(opacities[i], opacities[i - 1]) << i;
    EXPECT_EQ(image->color.r, 0.0f);
    EXPECT_TRUE(curtain.activeSelf());

    // Shown again it fades afresh.
    curtain.setActive(false);
    curtain.setActive(true);
    EXPECT_TRUE(image->enabled());
    frame();
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(InterfaceAnimationTest, BrightUpRemovesItsObjectByDefault) {
    start({{{"name", "Curtain"},
            {"components", {rect(), {{"type", "Image"}}, {{"type", "BrightUp"}}}}}});
    frame(102);
    EXPECT_NE(engine->find("Canvas")->transform().find("Curtain"), nullptr);
    frame(2);
    EXPECT_EQ(engine->find("Canvas")->transform().find("Curtain"), nullptr);
}

// ---- ValueTween ---------------------------------------------------------------------------

TEST(ValueTweenEase, EasesOutFromZeroToOne) {
    EXPECT_EQ(game::ValueTween::ease(0), 0.0f);
    EXPECT_EQ(game::ValueTween::ease(1), 1.0f);
    // Input past 1 is held at 1, so a time beyond the end still gives the end value.
    EXPECT_EQ(game::ValueTween::ease(1.5f), 1.0f);
    EXPECT_GT(game::ValueTween::ease(0.1f), 0.4f) << "most of the way early";
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        const float v = game::ValueTween::ease(i / 100.0f);
        EXPECT_GE(v, last);
        last = v;
    }
}

TEST_F(InterfaceAnimationTest, TweenGivesUpWhenItsObjectIsHidden) {
    start({{{"name", "Button"}, {"components", {rect(), {{"type", "ButtonAnimation"}}}}}});
    auto& button = object("Button");
    // 0.2 s into a spin of 2 s, so the tween is still running when the button is hidden.
    frame(10);
    EXPECT_EQ(tweensOn(button), 1);
    button.setActive(false);
    frame();
    EXPECT_EQ(tweensOn(button), 0);
    button.setActive(true);
    // A tween that had survived the hiding would make this 2.
    EXPECT_EQ(tweensOn(button), 1) << "a new spin";
}

}  // namespace
}  // namespace cutscenetest
