/*
 * Checks the menu's walking figure: it walks along x towards a mark, switches the menu's
 * background on the way, stops short of the mark, changes its clip and later brings in two pieces.
 * open() builds the scene from a distance and a speed and runs the first frame; the tests then
 * step frames and read the position, the clip and the active flags.
 */
#include <nlohmann/json.hpp>

#include "GameflowFixture.h"
#include "gameflow/PriestMenuController.h"
#include "platform/animation/ClipPlayer.h"

using nlohmann::json;

namespace {

// The menu's praying figure with the real generated model, its mark `distance` ahead, the
// menu object's 9th child holding the two backgrounds, and the two pieces it brings in.
class Priest : public gameflow_test::GameflowFixture {
protected:
    // The figure is given no position and starts at x = 0, so `distance` minus x() is the way
    // still to go.
    void open(float distance, float speed) {
        json children = json::array();
        // Eight fillers take indexes 0 to 7, which puts Background at index 8.
        for (int i = 0; i < 8; ++i) children.push_back({{"name", "C" + std::to_string(i)}});
        children.push_back(
            {{"name", "Background"},
             {"children", {{{"name", "Plain"}}, {{"name", "Lit"}, {"active", false}}}}});
        const json scene = {
            {"objects",
             {{{"name", "Menus"},
               {"components", {{{"type", "MainMenus"}}}},
               {"children", children}},
              {{"name", "Mark"}, {"position", {distance, 0, 0}}},
              {{"name", "Pieces"},
               {"children",
                {{{"name", "A"}, {"active", false}}, {{"name", "B"}, {"active", false}}}}},
              {{"name", "Figure"},
               {"components",
                {{{"type", "ClipPlayer"},
                  {"model", std::string(YK_SOURCE_DIR) + "/assets/models/priest.glb"},
                  {"defaultClip", "walking"}},
                 {{"type", "PriestMenuController"},
                  {"target", {{"ref", "Mark"}}},
                  {"speed", speed},
                  {"mMainMenu", {{"ref", "Menus"}}},
                  {"animations", {{{"ref", "Pieces/A"}}, {{"ref", "Pieces/B"}}}}}}}}}}};
        write("scenes/Menu.json", scene.dump());
        load("Menu");
        frame();
    }
    game::PriestMenuController& priest() {
        return *object("Figure").getComponent<game::PriestMenuController>();
    }
    yk::ClipPlayer& clips() { return *object("Figure").getComponent<yk::ClipPlayer>(); }
    float x() { return object("Figure").transform().position().x; }
    bool lit() { return active("Menus/Background/Lit"); }
};

// With the mark at 4, the figure has to stop with 0.9 to 1.0 left, so x ends between about 3.0 and
// 3.1. The background has to switch with less than 1.25 left, so beyond x = 2.75.
TEST_F(Priest, WalksToItsMarkSwitchingTheBackgroundOnTheWayThenPrays) {
    open(4.0f, 2.0f);
    EXPECT_TRUE(clips().isPlaying("walking"));
    double switchedAt = -1;
    double stoppedAt = -1;
    // The frame cap ends the loop if the figure never stops; stoppedAt then keeps its -1 and the
    // assertion below fails.
    for (int i = 0; i < 180 && stoppedAt < 0; ++i) {
        frame();
        // The -1 start value makes this run once, on the first frame that shows the lit
        // background, so the distance is measured at the switch.
        if (switchedAt < 0 && lit()) {
            switchedAt = engine->time().time();
            EXPECT_LT(4.0f - x(), 1.25f);
            EXPECT_FALSE(active("Menus/Background/Plain"));
        }
        if (priest().isStopWalking) stoppedAt = engine->time().time();
    }
    ASSERT_GT(stoppedAt, 0);
    EXPECT_GT(switchedAt, 0);
    // Equality is allowed, as both changes may be seen in the same frame.
    EXPECT_LE(switchedAt, stoppedAt);
    EXPECT_LE(4.0f - x(), 1.0f + 1e-4f);
    EXPECT_GT(4.0f - x(), 0.9f);
    EXPECT_TRUE(clips().isPlaying("dua"));
    // The two pieces come 3 s and 5 s after it stopped.
    runFor(2.9);
    EXPECT_FALSE(active("Pieces/A"));
    // Brings the time since the stop to about 3.1 s, just past the first piece; the 2.0 further on
    // makes 5.1 s, just past the second.
    runFor(0.2);
    EXPECT_TRUE(active("Pieces/A"));
    EXPECT_FALSE(active("Pieces/B"));
    runFor(2.0);
    EXPECT_TRUE(active("Pieces/B"));
}

// A start 0.6 from the mark is already inside the stopping distance of 1.0, so the figure prays at
// once, x stays 0 and the background is left as it was.
TEST_F(Priest, StartingAtItsMarkItNeverWalksNorSwitchesTheBackground) {
    open(0.6f, 2.0f);
    frame();
    EXPECT_TRUE(priest().isStopWalking);
    EXPECT_TRUE(clips().isPlaying("dua"));
    runFor(1.0);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(lit());
    EXPECT_FALSE(priest().isBGVisible);
}

}  // namespace
