/*
 * Drives the on-screen stick, buttons and touchpad with simulated touches and keys and checks what
 * game code reads back. Input goes in through the fixture's touch helpers, key() or send(); a
 * frame carries it to the controls, which feed the named axes and buttons of VirtualInput, while
 * the touchpad also feeds the pointer axes of Input. StepReader sits in the scene and samples the
 * jump button at physics steps, so that frames can be compared with steps. Results are read
 * straight after a touch helper, but after key() or send() a test runs frame() first.
 */
#include "UiFixture.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchPad.h"

using namespace uitest;
using yk::Vec2;

namespace {

// Reads the "Jump" button the way the player controller does: in physics steps.
class StepReader : public yk::Behaviour {
public:
    int steps = 0;
    int pressedSteps = 0;
    int heldSteps = 0;
    void onFixedStep() override {
        ++steps;
        // Counts the steps that see the press, not the presses, so one press visible at two steps
        // would give 2 here.
        if (virtualInput().buttonDownThisStep("Jump")) ++pressedSteps;
        if (virtualInput().buttonHeld("Jump")) ++heldSteps;
    }
};

// Later children lie on top: the pad fills the right half of the screen, x from 640 to 1280, and
// the jump button sits over it, while the stick is in the left half. The reader is element 0 and
// the canvas element 1, an order that the test adding a widget relies on.
json controlsScene() {
    return json::array(
        {{{"name", "Reader"}, {"components", {{{"type", "StepReader"}}}}},
         canvas(json::array(
             {widget("Pad", {{"anchorMin", {0.5, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                     json::array({{{"type", "TouchPad"}}})),
              // Centre at (200, 520) on a 1280x720 screen.
              widget("Stick", {{"sizeDelta", {200, 200}}, {"anchoredPosition", {-440, -160}}},
                     json::array({{{"type", "Image"}},
                                  {{"type", "Joystick"},
                                   {"movementRange", 100},
                                   {"deadZone", 0.2},
                                   {"handle", {{"ref", "Canvas/Stick/Knob"}}}}}),
                     json::array({widget("Knob", {{"sizeDelta", {60, 60}}},
                                         json::array({{{"type", "Image"}}}))})),
              // Centre at (1100, 600).
              widget("JumpBtn", {{"sizeDelta", {100, 100}}, {"anchoredPosition", {460, -240}}},
                     json::array({{{"type", "Image"}},
                                  {{"type", "Button"}},
                                  {{"type", "VirtualButton"}, {"buttonName", "Jump"}}}))}))});
}

class Controls : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Scene data names the component by this string, so it has to be registered before a test
        // calls load().
        engine.types().add<StepReader>("StepReader");
    }
    yk::VirtualInput& controls() { return engine.virtualInput(); }
    StepReader& reader() { return component<StepReader>("Reader"); }
    // Callers run frame() afterwards, which lets two key changes, such as D up and A down, reach
    // the same frame.
    void key(yk::Key k, bool down) {
        send([=](yk::Input& in) { down ? in.pressKey(k) : in.releaseKey(k); });
    }
};

// Anchored positions count from the screen centre (640, 360) with y up, while touches have y down,
// so the stick is at 640 - 440 = 200 and 360 + 160 = 520. Both points hold only for 1280x720.
const Vec2 kStick{200, 520};
const Vec2 kJump{1100, 600};

}  // namespace

// Each expected value is (pull / range - dead zone) / (1 - dead zone) with the sign put back, and
// y is turned to point up. A pull of (-30, 80) gives (0.3 - 0.2) / 0.8 = 0.125 to the left and
// (0.8 - 0.2) / 0.8 = 0.75 down.
TEST_F(Controls, JoystickValuesHaveTheDeadZoneTakenOutOfEachAxis) {
    struct Case {
        Vec2 screen;
        Vec2 pull;  // window pixels from the centre, y down
        float h, v;
    } cases[] = {
        {{1280, 720}, {0, 0}, 0, 0},
        {{1280, 720}, {15, -15}, 0, 0},  // inside the dead zone
        {{1280, 720}, {100, 0}, 1, 0},
        {{1280, 720}, {60, 0}, 0.5f, 0},
        {{1280, 720}, {0, -60}, 0, 0.5f},
        {{1280, 720}, {0, 60}, 0, -0.5f},
        {{1280, 720}, {300, 0}, 1, 0},  // beyond the range: held at the rim
        {{1280, 720}, {-30, 80}, -0.125f, -0.75f},
        {{2560, 1440}, {120, 0}, 0.5f, 0},  // twice the pixels for the same pull at 2x
    };
    int id = 100;
    for (const Case& c : cases) {
        setScreen(c.screen.x, c.screen.y);
        load(controlsScene());
        // Read from the layout after load, since the centre moves with the screen: at 2560x1440 it
        // is (400, 1040), and 120 pixels there count as 60 units.
        const Vec2 centre = rectOf("Canvas/Stick").center();
        touchDown(++id, centre);
        touchMove(id, centre + c.pull);
        EXPECT_NEAR(controls().axis("Horizontal"), c.h, 1e-4f) << c.pull.x << "," << c.pull.y;
        EXPECT_NEAR(controls().axis("Vertical"), c.v, 1e-4f) << c.pull.x << "," << c.pull.y;
        touchUp(id, centre + c.pull);
        EXPECT_EQ(controls().axis("Horizontal"), 0) << "released";
        EXPECT_EQ(controls().axis("Vertical"), 0) << "released";
    }
}

TEST_F(Controls, TheKnobFollowsTheFingerAndShowsTheKeys) {
    load(controlsScene());
    touchDown(1, kStick);
    touchMove(1, kStick + Vec2(60, 0));
    EXPECT_NEAR(rectOf("Canvas/Stick/Knob").center().x, kStick.x + 60, 0.01f);
    touchUp(1, kStick + Vec2(60, 0));
    EXPECT_NEAR(rectOf("Canvas/Stick/Knob").center().x, kStick.x, 0.01f);

    // W drives "Vertical" and the knob shows it at the rim.
    key(yk::Key::W, true);
    frame();
    EXPECT_EQ(controls().axis("Vertical"), 1);
    // Full deflection is the movementRange of 100 units, and up on the screen is a smaller y.
    EXPECT_NEAR(rectOf("Canvas/Stick/Knob").center().y, kStick.y - 100, 0.01f);
    key(yk::Key::W, false);
    frame();
    EXPECT_EQ(controls().axis("Vertical"), 0) << "the axis rests once the key is up";
}

// Finger and key are summed and then limited: 0.5 + 1 is cut to 1, while 0.5 - 1 gives -0.5. The
// finger stays down throughout, so its half is in both sums.
TEST_F(Controls, StickAndKeysAddUpWithinTheRange) {
    load(controlsScene());
    touchDown(1, kStick);
    touchMove(1, kStick + Vec2(60, 0));  // 0.5
    key(yk::Key::D, true);
    frame();
    EXPECT_EQ(controls().axis("Horizontal"), 1);
    key(yk::Key::D, false);
    key(yk::Key::A, true);
    frame();
    EXPECT_NEAR(controls().axis("Horizontal"), -0.5f, 1e-4f);
}

// Works on VirtualInput alone, ending frames and steps by hand. beginFrame() clears the frame
// press and endPhysicsStep() the step press, while held depends on how many holders are left.
TEST(VirtualButtons, PressedLastsToTheEndOfTheNextStepAndHeldUntilRelease) {
    yk::VirtualInput vi;
    vi.pressButton("Jump");
    EXPECT_TRUE(vi.buttonDownThisFrame("Jump"));
    EXPECT_TRUE(vi.buttonDownThisStep("Jump"));
    // A frame without a physics step keeps the step press for the next step.
    vi.beginFrame();
    EXPECT_FALSE(vi.buttonDownThisFrame("Jump"));
    EXPECT_TRUE(vi.buttonDownThisStep("Jump"));
    vi.endPhysicsStep();
    EXPECT_FALSE(vi.buttonDownThisStep("Jump"));
    EXPECT_TRUE(vi.buttonHeld("Jump"));
    // A second holder does not press again, and the button is held until both let go.
    vi.pressButton("Jump");
    EXPECT_FALSE(vi.buttonDownThisStep("Jump"));
    vi.releaseButton("Jump");
    EXPECT_TRUE(vi.buttonHeld("Jump"));
    vi.releaseButton("Jump");
    EXPECT_FALSE(vi.buttonHeld("Jump"));
    // If this took the number of holders below zero, the next press would only bring it back to
    // zero and go unseen.
    vi.releaseButton("Jump");  // one release too many changes nothing
    vi.pressButton("Jump");
    EXPECT_TRUE(vi.buttonDownThisStep("Jump"));
}

TEST_F(Controls, AFingerOnAButtonPressesAtOneStepAndHoldsAcrossFramesAndSteps) {
    load(controlsScene());
    // Frames of 1/120 s: a physics step every other frame or so.
    const double dt = 1.0 / 120.0;
    // Loading may already have run some steps, so the held steps are counted from here.
    const int stepsBefore = reader().steps;
    send([](yk::Input& in) { in.touchBegin(1, kJump); });
    for (int i = 0; i < 13; ++i) frame(dt);
    const int stepsHeld = reader().steps - stepsBefore;
    // Thirteen frames last about 0.108 s. Steps do not line up with frames, so this is a lower
    // bound, and the counters are compared with the steps that really ran.
    EXPECT_GE(stepsHeld, 4);
    EXPECT_EQ(reader().pressedSteps, 1) << "pressed at exactly one step";
    EXPECT_EQ(reader().heldSteps, stepsHeld) << "held at every step while the finger is down";
    send([](yk::Input& in) { in.touchEnd(1, kJump); });
    frame(dt);
    // Taken after the frame that handles the lift, so that only steps of later frames are
    // compared.
    const int heldAfterRelease = reader().heldSteps;
    for (int i = 0; i < 6; ++i) frame(dt);
    EXPECT_EQ(reader().heldSteps, heldAfterRelease);
    EXPECT_EQ(reader().pressedSteps, 1);
}

TEST_F(Controls, ALongFrameWithSeveralStepsPressesOnlyInTheFirst) {
    load(controlsScene());
    const int stepsBefore = reader().steps;
    send([](yk::Input& in) { in.touchBegin(1, kJump); });
    frame(0.061);  // three physics steps
    EXPECT_EQ(reader().steps - stepsBefore, 3);
    // The press has to be cleared between the steps of one frame; cleared once a frame, it would
    // count 3.
    EXPECT_EQ(reader().pressedSteps, 1);
    EXPECT_EQ(reader().heldSteps, 3);
}

TEST_F(Controls, ATapWithinOneFrameStillPressesAtTheNextStep) {
    load(controlsScene());
    // Both events go in before a frame runs, so the finger is already up when the first step comes
    // and the press must outlast the release.
    send([](yk::Input& in) {
        in.touchBegin(1, kJump);
        in.touchEnd(1, kJump);
    });
    frame(1.0 / 120.0);
    // One frame of 1/120 s may hold no physics step, so more follow to be sure of one.
    for (int i = 0; i < 4; ++i) frame(1.0 / 120.0);
    EXPECT_EQ(reader().pressedSteps, 1);
    EXPECT_FALSE(controls().buttonHeld("Jump"));
}

TEST_F(Controls, AKeyPressesTheNamedButtonOnceAndShowsOnIt) {
    load(controlsScene());
    auto& button = component<yk::Button>("Canvas/JumpBtn");
    key(yk::Key::Space, true);
    for (int i = 0; i < 10; ++i) frame();
    // Ten frames with the key down still give one press: a held key must not press again each
    // frame.
    EXPECT_EQ(reader().pressedSteps, 1);
    EXPECT_TRUE(controls().buttonHeld("Jump"));
    EXPECT_EQ(component<yk::Image>("Canvas/JumpBtn").drawColor(), button.pressedColor)
        << "the on-screen button looks pressed";
    key(yk::Key::Space, false);
    frame();
    EXPECT_FALSE(controls().buttonHeld("Jump"));
    EXPECT_EQ(component<yk::Image>("Canvas/JumpBtn").drawColor(), button.normalColor);
}

TEST_F(Controls, AControlWithoutAButtonShowsKeyPressesOnItsImage) {
    json objects = controlsScene();
    // Element 1 is the canvas, and the widget must be added before load() builds the scene.
    objects[1]["children"].push_back(widget(
        "Kick", {{"sizeDelta", {50, 50}}},
        json::array({{{"type", "Image"}}, {{"type", "VirtualButton"}, {"buttonName", "Kick"}}})));
    load(objects);
    key(yk::Key::K, true);
    frame();
    // There is no Button whose colours could be compared, so any darkening of the red channel
    // below 1 will do.
    EXPECT_LT(component<yk::Image>("Canvas/Kick").drawColor().r, 1);
    key(yk::Key::K, false);
    frame();
    EXPECT_EQ(component<yk::Image>("Canvas/Kick").drawColor().r, 1);
}

// The first finger meets a button disabled beforehand, so nothing is held. The second holds it and
// loses it when the object goes inactive, without a lift; otherwise the jump would stay held with
// no button to release.
TEST_F(Controls, AButtonThatIsNotInteractableOrGetsHiddenLetsGo) {
    load(controlsScene());
    component<yk::Button>("Canvas/JumpBtn").setInteractable(false);
    touchDown(1, kJump);
    EXPECT_FALSE(controls().buttonHeld("Jump"));
    touchUp(1, kJump);

    component<yk::Button>("Canvas/JumpBtn").setInteractable(true);
    touchDown(2, kJump);
    EXPECT_TRUE(controls().buttonHeld("Jump"));
    object("Canvas/JumpBtn").setActive(false);  // hidden under the finger
    frame();
    EXPECT_FALSE(controls().buttonHeld("Jump"));
    // This lift comes after the button has let go and must leave it up.
    touchUp(2, kJump);
    EXPECT_FALSE(controls().buttonHeld("Jump"));
}

TEST_F(Controls, TheTouchpadGivesThisFramesDragInReferenceUnits) {
    load(controlsScene());
    auto& pad = component<yk::TouchPad>("Canvas/Pad");
    touchDown(1, {900, 300});
    EXPECT_EQ(pad.horizontal(), 0);
    touchMove(1, {964, 280});
    EXPECT_NEAR(pad.horizontal(), 64 * 0.1f, 1e-4f);
    EXPECT_NEAR(pad.vertical(), 20 * 0.1f, 1e-4f) << "up is positive";
    // A finger also stands in for the mouse's pointer axes.
    EXPECT_EQ(engine.input().axis("Mouse X"), 64) << "window pixels, as the mouse gives them";
    EXPECT_EQ(engine.input().axis("Mouse Y"), 20);
    frame();
    EXPECT_EQ(pad.horizontal(), 0) << "a finger at rest drags nothing";
    EXPECT_EQ(pad.vertical(), 0);
    touchUp(1, {964, 280});

    // The same finger motion on a screen twice as big is half the drag.
    setScreen(2560, 1440);
    // Twice (900, 300), the same spot on the pad. 64 pixels at a scale of 2 are 32 reference
    // units, so the drag is 3.2 where the smaller screen gave 6.4.
    touchDown(2, {1800, 600});
    touchMove(2, {1864, 600});
    EXPECT_NEAR(pad.horizontal(), 32 * 0.1f, 1e-4f);
    touchUp(2, {1864, 600});
}

// The player's look speed and direction: fingers by the touch setting, the mouse's left
// button on the touchpad by the mouse's, the pointer axes as far as the drag.
TEST_F(Controls, TheTouchpadFollowsThePlayersLookSpeedAndDirection) {
    load(controlsScene());
    ui->bindings().touchLook = {2.0f, true};
    ui->bindings().mouseLook = {0.5f, false};
    auto& pad = component<yk::TouchPad>("Canvas/Pad");
    // Speed multiplies the 0.1 per unit of the plain drag, and the flag turns the vertical around.
    // Moving 20 pixels up at speed 2 with the flag set gives -4 on the pad and -40 on the pointer
    // axis; speed 0.5 without it gives 1 and 10.
    const struct {
        int touch;
        float h, v, mouseY;
    } cases[] = {{1, 64 * 0.2f, -20 * 0.2f, -40},
                 {yk::Input::kMouseTouchId, 64 * 0.05f, 20 * 0.05f, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touch);
        touchDown(c.touch, {900, 300});
        touchMove(c.touch, {964, 280});
        EXPECT_NEAR(pad.horizontal(), c.h, 1e-4f);
        EXPECT_NEAR(pad.vertical(), c.v, 1e-4f);
        EXPECT_EQ(engine.input().axis("Mouse Y"), c.mouseY);
        touchUp(c.touch, {964, 280});
    }
}

// A left-button drag on the touchpad looks around as a finger does; with the right button
// held as well the window already reports the motion, which must not count twice.
TEST_F(Controls, TheMouseOnTheTouchpadFeedsThePointerAxesOnce) {
    load(controlsScene());
    const int mouse = yk::Input::kMouseTouchId;
    for (const bool rightHeld : {false, true}) {
        touchDown(mouse, {900, 300});
        // Button state, window motion and drag go in together so that one frame sees all three.
        // With the right button held the axis already has 64, and adding the drag would give 128.
        send([=](yk::Input& in) {
            in.setMouseButton(1, rightHeld);
            if (rightHeld) in.setAxis("Mouse X", 64);  // what the window reports then
            in.touchMove(mouse, {964, 300});
        });
        frame();
        if (!rightHeld) {
            EXPECT_NEAR(component<yk::TouchPad>("Canvas/Pad").horizontal(), 64 * 0.1f, 1e-4f);
        }
        EXPECT_EQ(engine.input().axis("Mouse X"), 64) << "right button held: " << rightHeld;
        touchUp(mouse, {964, 300});
        send([](yk::Input& in) { in.setMouseButton(1, false); });
    }
}

TEST_F(Controls, TheStickAndTheTouchpadKeepTheirOwnFingers) {
    load(controlsScene());
    // Both fingers begin and move in the same frames, so each control must follow its own touch
    // id. The stick is pulled its full range of 100, and the pad gets 10 * 0.1 = 1.
    send([](yk::Input& in) {
        in.touchBegin(1, kStick);
        in.touchBegin(2, {900, 300});
    });
    frame();
    send([](yk::Input& in) {
        in.touchMove(1, kStick + Vec2(100, 0));
        in.touchMove(2, {910, 300});
    });
    frame();
    EXPECT_EQ(controls().axis("Horizontal"), 1);
    EXPECT_NEAR(component<yk::TouchPad>("Canvas/Pad").horizontal(), 1.0f, 1e-4f);
}
