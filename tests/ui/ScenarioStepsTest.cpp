/*
 * Plays timed input steps against a loaded canvas and checks what the buttons make of them. A test
 * loads menuScene() first, so that the objects the steps name or hit exist; play() then parses the
 * steps, adds a runner to the engine and turns frames until the quit step. Presses on Pause go
 * through its onClick call to the Counter on Hud, whose count is compared.
 */
#include "UiFixture.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/Button.h"

using namespace uitest;

namespace {

// A pause button at the top right of the reference layout and a jump control.
json menuScene() {
    json call = {{"target", {{"ref", "Hud"}}}, {"component", "Counter"}, {"operation", "Clicked"}};
    return json::array(
        {{{"name", "Hud"}, {"components", {{{"type", "Counter"}}}}},
         canvas(json::array(
             {widget("Pause",
                     {{"anchorMin", {1, 1}},
                      {"anchorMax", {1, 1}},
                      {"pivot", {1, 1}},
                      {"sizeDelta", {100, 100}},
                      {"anchoredPosition", {-10, -10}}},
                     json::array({{{"type", "Image"}}, {{"type", "Button"}, {"onClick", {call}}}})),
              widget("Jump", {{"sizeDelta", {100, 100}}},
                     json::array({{{"type", "Image"}},
                                  {{"type", "VirtualButton"}, {"buttonName", "Jump"}}}))}))});
}

class ScenarioSteps : public UiFixture {
protected:
    // Frames run at the parsed frameTime until a quit step is seen. The limit of 200 frames, 4 s
    // at 0.02, lets the test end even if no quit comes.
    yk::ScenarioRunner::Outcome play(const json& steps) {
        yk::Scenario s;
        std::string error;
        EXPECT_TRUE(yk::Scenario::parse({{"frameTime", 0.02}, {"steps", steps}}, s, error))
            << error;
        auto& runner = engine.addModule(std::make_unique<yk::ScenarioRunner>(engine, s));
        for (int i = 0; i < 200 && !engine.app().quitRequested(); ++i) frame(s.frameTime);
        return runner.outcome();
    }
    int clicks() { return component<Counter>("Hud").clicks; }
};

}  // namespace

TEST_F(ScenarioSteps, ClickAndTouchReachTheButtons) {
    load(menuScene());
    // On the 1280 x 720 layout Pause spans x 1170 to 1270 and y 10 to 110, so the touch at (1220,
    // 60) hits its centre.
    const auto outcome = play(json::array({
        {{"at", 0.1}, {"click", "Canvas/Pause"}},
        // 1280x720 coordinates at any screen size.
        {{"at", 0.2}, {"touch", {1220, 60}}},
        {{"at", 0.3}, {"touch", {20, 700}}},  // on nothing
        {{"at", 0.4}, {"quit", true}},
    }));
    EXPECT_EQ(outcome, yk::ScenarioRunner::Outcome::Finished);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(ScenarioSteps, TouchStepsScaleToTheScreen) {
    // At twice the reference size Pause starts at x 2340, so (1220, 60) taken as raw pixels would
    // miss it.
    setScreen(2560, 1440);
    load(menuScene());
    play(json::array({{{"at", 0.1}, {"touch", {1220, 60}}}, {{"at", 0.3}, {"quit", true}}}));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ScenarioSteps, AClickOnAButtonThatCannotBePressedDoesNothing) {
    load(menuScene());
    component<yk::Button>("Canvas/Pause").setInteractable(false);
    play(json::array({{{"at", 0.1}, {"click", "Canvas/Pause"}}, {{"at", 0.2}, {"quit", true}}}));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(ScenarioSteps, ATouchOnAControlButtonPressesItForOneStep) {
    load(menuScene());
    bool pressed = false;
    int heldFrames = 0;
    yk::Scenario s;
    std::string error;
    ASSERT_TRUE(yk::Scenario::parse({{"frameTime", 0.02},
                                     {"steps", json::array({{{"at", 0.1}, {"touch", {640, 360}}},
                                                            {{"at", 0.5}, {"quit", true}}})}},
                                    s, error));
    engine.addModule(std::make_unique<yk::ScenarioRunner>(engine, s));
    // Fifteen frames reach 0.3 s, past the touch at 0.1 and short of the quit at 0.5. The input is
    // read after each frame, which play() would not allow.
    for (int i = 0; i < 15; ++i) {
        frame(0.02);
        pressed = pressed || engine.virtualInput().buttonDownThisFrame("Jump");
        heldFrames += engine.virtualInput().buttonHeld("Jump");
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(heldFrames, 1) << "a tap holds for the frame it lands in";
}
