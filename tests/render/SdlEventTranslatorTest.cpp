// SDL events into raw input, fed as synthetic events (no window or device needed).

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/SdlEventTranslator.h"

namespace yk::test {
namespace {

// Every test gets a fresh translator and input, so no key or touch carries over from one test to
// the next. The helpers zero an SDL_Event, fill in just the fields the case is about and pass it
// through send(). Within a test the input keeps its state, so a test calls beginFrame() itself
// wherever it needs the previous frame's presses and deltas gone.
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    SdlEventTranslator translator;
    Input input;

    // Hands back the translator's Result, which WindowEvents reads. The helpers below drop it, and
    // their tests judge by what reached the input instead.
    SdlEventTranslator::Result send(const SDL_Event& e) { return translator.handle(e, input); }
    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    // `which` is SDL's id of the mouse that sent the event. Passing SDL_TOUCH_MOUSEID makes the
    // event look like one SDL derived from a finger.
    void mouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        send(e);
    }
    // The position and the relative motion are separate fields in SDL and are not worked out from
    // each other here, so callers must keep them in step: (110, 190) and then (115, 185) goes with
    // a motion of (5, -5).
    void mouseMove(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        send(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void padButton(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(b);
        send(e);
    }
    void padAxis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(a);
        e.caxis.value = value;
        send(e);
    }
};

TEST_F(SdlEventTranslatorTest, KeysByPhysicalPosition) {
    // Escape stands twice on the right, because SDL's AC_BACK, the back key of Android devices,
    // must act as Escape does.
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_F3, Key::F3},
        {SDL_SCANCODE_F11, Key::F11},
    };
    for (auto [code, expected] : table) {
        ASSERT_EQ(SdlEventTranslator::keyFromScancode(code), expected) << int(code);
        // Clears the press of the previous row. Without it the second Escape row could pass on the
        // press the first one left behind.
        input.beginFrame();
        key(code, true);
        EXPECT_TRUE(input.keyDown(expected));
        EXPECT_TRUE(input.key(expected));
        key(code, false);
        EXPECT_FALSE(input.key(expected));
    }
    // A key with no counterpart gives an empty optional instead of some default key.
    EXPECT_FALSE(SdlEventTranslator::keyFromScancode(SDL_SCANCODE_KP_5).has_value());
}

TEST_F(SdlEventTranslatorTest, KeyRepeatIsNotANewPress) {
    key(SDL_SCANCODE_J, true);
    // The new frame drops the first press, so from here keyDown() could turn true only if the
    // repeat event counted as a press. key() stays true because J was never let go.
    input.beginFrame();
    key(SDL_SCANCODE_J, true, true);
    EXPECT_TRUE(input.key(Key::J));
    EXPECT_FALSE(input.keyDown(Key::J));
}

TEST_F(SdlEventTranslatorTest, LeftButtonIsATouchThatMovesWithTheMouse) {
    mouseButton(SDL_BUTTON_LEFT, true, 100, 200);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, SdlEventTranslator::kMouseTouchId);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Began);
    EXPECT_TRUE(input.mouseButton(0));

    input.beginFrame();
    mouseMove(110, 190, 10, -10);
    mouseMove(115, 185, 5, -5);
    // Two motions in one frame: the position is the last one reported, while the deltas add up, 10
    // + 5 = 15 and -10 - 5 = -15.
    EXPECT_EQ(input.touches()[0].position, Vec2(115, 185));
    EXPECT_EQ(input.touches()[0].delta, Vec2(15, -15));

    mouseButton(SDL_BUTTON_LEFT, false, 115, 185);
    // A touch that ended stays in the list for the rest of its frame, so code reading the input
    // can still see the Ended phase. The next beginFrame() removes it.
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Ended);
    EXPECT_FALSE(input.mouseButton(0));
    input.beginFrame();
    EXPECT_TRUE(input.touches().empty());
}

// The pointer axes look around: a pointer moved to press a button (or dragging with the left
// button, which the interface hears as a touch) must not turn the camera.
TEST_F(SdlEventTranslatorTest, MouseMotionFeedsThePointerAxesOnlyWhileTheRightButtonIsHeld) {
    struct Case {
        const char* held;
        Uint8 button;  // 0: none
        float expectedX, expectedY;
    };
    // The right button's 15 is the sum of both motions: 10 + 5 across, and -(-10 - 5) up, as SDL's
    // y grows downwards and the axis grows upwards.
    const Case cases[] = {
        {"no button", 0, 0, 0},
        {"the left button", SDL_BUTTON_LEFT, 0, 0},
        {"the middle button", SDL_BUTTON_MIDDLE, 0, 0},
        {"the right button", SDL_BUTTON_RIGHT, 15, 15},  // moving up the screen is positive
    };
    for (const Case& c : cases) {
        // Only the input is replaced. The translator lives on through all the cases, which is why
        // each case lets go of its button at the end.
        input = Input();
        if (c.button) mouseButton(c.button, true, 100, 200);
        // Puts the press into an earlier frame, so what counts is that the button is held, not
        // that it went down in the frame of the motion.
        input.beginFrame();
        mouseMove(110, 190, 10, -10);
        mouseMove(115, 185, 5, -5);
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), c.expectedX) << c.held;
        EXPECT_FLOAT_EQ(input.axis("Mouse Y"), c.expectedY) << c.held;
        if (c.button) mouseButton(c.button, false, 115, 185);
        input.beginFrame();
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0) << "a new frame starts from rest";
    }
}

TEST_F(SdlEventTranslatorTest, RightButtonHoldsWithoutTouchingAndTouchCopiesAreDropped) {
    mouseButton(SDL_BUTTON_RIGHT, true, 10, 10);
    // The input numbers its buttons from 0 for the left one and 1 for the right one, unlike SDL's
    // own constants.
    EXPECT_TRUE(input.mouseButton(1));
    EXPECT_TRUE(input.touches().empty());
    mouseMove(20, 10, 10, 0);  // motion without the left button moves no touch
    EXPECT_TRUE(input.touches().empty());
    // The finger behind such an event also arrives as a finger event. Taking both would count one
    // contact twice, so neither a touch nor a button may come of this one.
    mouseButton(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.mouseButton(0));
}

TEST_F(SdlEventTranslatorTest, FingersBecomeTouchesInWindowPixels) {
    // The size has to be known before the first finger comes, since it scales the fractions: 0.25
    // * 1000 = 250 and 0.5 * 500 = 250.
    input.setScreenSize(Vec2(1000, 500));
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f);
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].position, Vec2(250, 250));
    EXPECT_NE(input.touches()[0].id, input.touches()[1].id);
    finger(SDL_FINGERMOTION, 77, 0.3f, 0.5f);
    // 0.3 - 0.25 = 0.05 of the window's width, times 1000 is 50 pixels. The tolerance covers float
    // rounding.
    EXPECT_NEAR(input.touches()[0].delta.x, 50, 1e-3f);
    finger(SDL_FINGERUP, 77, 0.3f, 0.5f);
    // The ended finger keeps its place at index 0 until the frame turns, so index 1 is still the
    // finger that stays down.
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Ended);
    EXPECT_NE(input.touches()[1].phase, Touch::Phase::Ended);
}

TEST_F(SdlEventTranslatorTest, GameControllerButtonsAndSticks) {
    // Buttons are matched by where they sit on the pad, so SDL's A is the lower one, South.
    const std::pair<SDL_GameControllerButton, GamepadButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    };
    for (auto [sdl, ours] : buttons) {
        input.beginFrame();
        padButton(sdl, true);
        EXPECT_TRUE(input.gamepad().button(ours)) << int(sdl);
        EXPECT_TRUE(input.gamepad().buttonDown(ours)) << int(sdl);
        padButton(sdl, false);
        EXPECT_FALSE(input.gamepad().button(ours)) << int(sdl);
    }

    // The raw range is lopsided: -32768 / 32767 would come out a little below -1, so the loop also
    // checks that no value leaves the range from -1 to 1. 16384 is close enough to half of it to
    // pass as 0.5.
    const std::tuple<SDL_GameControllerAxis, GamepadAxis, Sint16, float> axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX, 16384, 0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger, 32767, 1.0f},
    };
    for (auto [sdl, ours, raw, expected] : axes) {
        padAxis(sdl, raw);
        EXPECT_NEAR(input.gamepad().axis(ours), expected, 1e-3f) << int(sdl);
        EXPECT_LE(std::fabs(input.gamepad().axis(ours)), 1.0f);
    }
}

TEST_F(SdlEventTranslatorTest, WindowEvents) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change SDL puts the new width into data1 and the height into data2.
    e.window.data1 = 1920;
    e.window.data2 = 1080;
    EXPECT_TRUE(send(e).resized);
    EXPECT_EQ(input.screenSize(), Vec2(1920, 1080));
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_TRUE(send(e).paused);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    EXPECT_TRUE(send(e).resumed);
    // A phone sends application events where a desktop sends window events. Both must end in the
    // same paused and resumed flags.
    SDL_Event phone{};
    phone.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_TRUE(send(phone).paused);
    phone.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_TRUE(send(phone).resumed);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(send(quit).quit);
}

}  // namespace
}  // namespace yk::test
