/*
 * Checks how keyboard, mouse and gamepad input turns into the named buttons, stick axes and
 * touchpad drag that the game reads, and how the player's own bindings and look settings change
 * the result. Device events go into a yk::Input, DesktopBindings::apply carries them over to a
 * VirtualInput, and the tests read that. A Bench keeps its state between frames, so a key stays
 * down until a later frame releases it, and cases that must not touch one another take a fresh
 * Bench. The preference tests store settings in a file and read them back into new bindings. The
 * last test starts at SDL's event queue and runs through the translator and the fixture's engine.
 */
#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "UiFixture.h"
#include "platform/core/Preferences.h"
#include "platform/input/DesktopBindings.h"
#include "platform/input/Gamepad.h"
#include "platform/render/SdlEventTranslator.h"

using namespace uitest;
using yk::GamepadAxis;
using yk::GamepadButton;
using yk::Key;
using yk::Vec2;

// The touchpad tells the mouse from fingers by this id.
static_assert(yk::SdlEventTranslator::kMouseTouchId == yk::Input::kMouseTouchId);

namespace {

// The bindings alone, frame by frame as the engine runs them.
struct Bench {
    yk::Input input;
    yk::VirtualInput controls;
    yk::DesktopBindings bindings;
    // Runs one frame, with or without new events. An empty callback is skipped, so a bare frame()
    // shows what carries over from the frame before.
    void frame(const std::function<void(yk::Input&)>& events = {}) {
        input.beginFrame();
        controls.beginFrame();
        // The events go in after both beginFrame calls and before apply, so they count as input of
        // this frame and the bindings see them at once.
        if (events) events(input);
        // The fixed step of 1/60 s matters for the sticks, whose drag is a speed times this time;
        // the expected drags in the stick tests depend on it.
        bindings.apply(input, controls, 1.0f / 60.0f);
    }
};

}  // namespace

// Separates the press from the hold. Once endPhysicsStep has run and another frame has passed with
// the key still down, buttonDownThisStep must be false while buttonHeld stays true, so a held key
// does not punch or jump again by itself.
TEST(KeyBindings, EachKeyPressesItsNamedButtonOnceAndHoldsIt) {
    const std::pair<Key, const char*> table[] = {
        {Key::Space, "Jump"}, {Key::J, "Punch"}, {Key::K, "Kick"},       {Key::C, "SelectWeapon"},
        {Key::E, "Climb"},    {Key::G, "Throw"}, {Key::V, "CamControl"},
    };
    for (auto [key, name] : table) {
        // A new Bench for each key, so a button left over from the previous row cannot make this
        // one pass.
        Bench b;
        b.frame([&](yk::Input& in) { in.pressKey(key); });
        EXPECT_TRUE(b.controls.buttonDownThisStep(name)) << name;
        b.controls.endPhysicsStep();
        b.frame();
        EXPECT_FALSE(b.controls.buttonDownThisStep(name)) << name << ": pressed once";
        EXPECT_TRUE(b.controls.buttonHeld(name)) << name;
        b.frame([&](yk::Input& in) { in.releaseKey(key); });
        EXPECT_FALSE(b.controls.buttonHeld(name)) << name;
        // No other button moved.
        for (auto [otherKey, other] : table) {
            if (otherKey != key) {
                EXPECT_FALSE(b.controls.buttonHeld(other)) << other;
            }
        }
    }
}

// Press and release both arrive before apply runs, so comparing only the key's state at the end of
// the frame would miss the tap. The press must still come through, though nothing is held
// afterwards.
TEST(KeyBindings, AKeyTappedWithinOneFrameStillPresses) {
    Bench b;
    b.frame([](yk::Input& in) {
        in.pressKey(Key::J);
        in.releaseKey(Key::J);
    });
    EXPECT_TRUE(b.controls.buttonDownThisStep("Punch"));
    EXPECT_FALSE(b.controls.buttonHeld("Punch"));
}

// Keys give whole values, so the axes are compared exactly. The two axes are independent: W with D
// gives 1 on both, and the diagonal is not shortened to length 1.
TEST(KeyBindings, WasdAndArrowsDriveTheStickAxes) {
    struct Case {
        std::vector<Key> keys;
        float h, v;
    } cases[] = {
        {{Key::W}, 0, 1},
        {{Key::S}, 0, -1},
        {{Key::A}, -1, 0},
        {{Key::D}, 1, 0},
        {{Key::Up}, 0, 1},
        {{Key::Down}, 0, -1},
        {{Key::Left}, -1, 0},
        {{Key::Right}, 1, 0},
        {{Key::W, Key::D}, 1, 1},
        {{Key::A, Key::D}, 0, 0},   // opposite keys cancel
        {{Key::W, Key::Up}, 0, 1},  // both keys of one direction are still 1
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        Bench b;
        b.frame([&](yk::Input& in) {
            for (Key k : c.keys) in.pressKey(k);
        });
        EXPECT_EQ(b.controls.axis("Horizontal"), c.h) << c.keys.size() << " keys";
        EXPECT_EQ(b.controls.axis("Vertical"), c.v) << c.keys.size() << " keys";
        // Letting go must bring both axes back to 0 in the same frame; a direction that stuck
        // would keep the character walking.
        b.frame([&](yk::Input& in) {
            for (Key k : c.keys) in.releaseKey(k);
        });
        EXPECT_EQ(b.controls.axis("Horizontal"), 0);
        EXPECT_EQ(b.controls.axis("Vertical"), 0);
    }
}

// The drag is measured against the window's height. At 720 high, 40 pixels give 4 units, a tenth;
// at 1440 high the same 40 pixels give 40 * 0.1 * 720 / 1440 = 2.
TEST(KeyBindings, TheRightMouseButtonDragsTheTouchpad) {
    Bench b;
    b.input.setScreenSize({1280, 720});
    b.frame([](yk::Input& in) { in.setAxis("Mouse X", 40); });
    EXPECT_EQ(b.controls.touchpad(), Vec2(0)) << "motion without the right button";
    b.frame([](yk::Input& in) {
        in.setMouseButton(1, true);
        in.setAxis("Mouse X", 40);
        in.setAxis("Mouse Y", -10);
    });
    EXPECT_NEAR(b.controls.touchpad().x, 4, 1e-4f);
    EXPECT_NEAR(b.controls.touchpad().y, -1, 1e-4f);
    // A window twice as high: the same drag in pixels is half as far.
    b.input.setScreenSize({2560, 1440});
    // The right button is not set again here: it is still down from the frame before, as no event
    // released it.
    b.frame([](yk::Input& in) { in.setAxis("Mouse X", 40); });
    EXPECT_NEAR(b.controls.touchpad().x, 2, 1e-4f);
}

TEST(PadBindings, FaceAndShoulderButtonsPressTheNamedButtons) {
    const std::pair<GamepadButton, const char*> table[] = {
        {GamepadButton::South, "Jump"},
        {GamepadButton::West, "Punch"},
        {GamepadButton::North, "Kick"},
        {GamepadButton::East, "Climb"},
        {GamepadButton::LeftShoulder, "SelectWeapon"},
        {GamepadButton::RightShoulder, "Throw"},
        {GamepadButton::RightStick, "CamControl"},
    };
    for (auto [pad, name] : table) {
        Bench b;
        b.frame([&](yk::Input& in) { in.gamepad().press(pad); });
        EXPECT_TRUE(b.controls.buttonDownThisStep(name)) << name;
        EXPECT_TRUE(b.controls.buttonHeld(name)) << name;
        b.frame([&](yk::Input& in) { in.gamepad().release(pad); });
        EXPECT_FALSE(b.controls.buttonHeld(name)) << name;
    }
}

// Two devices can hold the same named button. It lets go only when the last of them does, so
// releasing Space must not cut off a jump the pad still holds.
TEST(PadBindings, AKeyAndAPadButtonHoldingOneButtonBothLetGo) {
    Bench b;
    b.frame([](yk::Input& in) {
        in.pressKey(Key::Space);
        in.gamepad().press(GamepadButton::South);
    });
    b.frame([](yk::Input& in) { in.releaseKey(Key::Space); });
    EXPECT_TRUE(b.controls.buttonHeld("Jump")) << "the pad still holds it";
    b.frame([](yk::Input& in) { in.gamepad().release(GamepadButton::South); });
    EXPECT_FALSE(b.controls.buttonHeld("Jump"));
}

// The value 0.6 giving 0.5 fits a dead zone of 0.2 with the rest stretched over 0 to 1: (0.6 -
// 0.2) / (1 - 0.2) = 0.5. Full deflection therefore still reaches 1, and movement starts from 0 at
// the edge of the zone instead of with a jump.
TEST(PadBindings, SticksDriveTheStickAndTheTouchpadWithADeadZone) {
    struct Case {
        float leftX, leftY, rightX, rightY;
        float h, v;
        Vec2 drag;
    } cases[] = {
        {0.1f, -0.15f, 0.1f, 0.1f, 0, 0, {0, 0}},  // resting sticks drift a little
        {1, 0, 0, 0, 1, 0, {0, 0}},
        {0, -1, 0, 0, 0, 1, {0, 0}},  // pushed away: y reads -1 on the device, up in the game
        {0.6f, 0, 0, 0, 0.5f, 0, {0, 0}},
        {0, 0, 1, 0, 0, 0, {1, 0}},  // 60 units a second at 1/60 s
        {0, 0, 0, 1, 0, 0, {0, -1}},
    };
    for (const Case& c : cases) {
        Bench b;
        b.frame([&](yk::Input& in) {
            in.gamepad().setAxis(GamepadAxis::LeftX, c.leftX);
            in.gamepad().setAxis(GamepadAxis::LeftY, c.leftY);
            in.gamepad().setAxis(GamepadAxis::RightX, c.rightX);
            in.gamepad().setAxis(GamepadAxis::RightY, c.rightY);
        });
        EXPECT_NEAR(b.controls.axis("Horizontal"), c.h, 1e-4f) << c.leftX << "," << c.leftY;
        EXPECT_NEAR(b.controls.axis("Vertical"), c.v, 1e-4f) << c.leftX << "," << c.leftY;
        EXPECT_NEAR(b.controls.touchpad().x, c.drag.x, 1e-4f) << c.rightX;
        EXPECT_NEAR(b.controls.touchpad().y, c.drag.y, 1e-4f) << c.rightY;
        // The pointer axes move as far as the mouse would to drag the touchpad the same.
        EXPECT_NEAR(b.input.axis("Mouse X") * b.bindings.mouseTouchpadScale, c.drag.x, 1e-4f);
        // Dividing the drag by mouseTouchpadScale gives the pointer motion expected here, so a
        // camera that reads the mouse axes turns with the stick as well.
        EXPECT_NEAR(b.input.axis("Mouse Y") * b.bindings.mouseTouchpadScale, c.drag.y, 1e-4f);
    }
}

TEST(PadBindings, DpadDrivesTheStickAndStartOrBackIsTheBackKey) {
    Bench b;
    b.frame([](yk::Input& in) { in.gamepad().press(GamepadButton::DpadLeft); });
    EXPECT_EQ(b.controls.axis("Horizontal"), -1);
    for (GamepadButton back : {GamepadButton::Start, GamepadButton::Back}) {
        // Start and Back each get their own Bench, so the second press is not hidden by the first
        // button still being down.
        Bench p;
        p.frame([&](yk::Input& in) { in.gamepad().press(back); });
        EXPECT_TRUE(p.input.backKeyDown());
        p.frame();
        EXPECT_FALSE(p.input.backKeyDown()) << "once per press";
    }
    Bench k;
    k.frame([](yk::Input& in) { in.pressKey(Key::Escape); });
    EXPECT_TRUE(k.input.backKeyDown());
}

// ---- Bindings the player changes -----------------------------------------------------------

// A key bound anew presses its button (or moves) and the old key no longer does; a key another
// action had goes over, and that action takes the old key instead.
TEST(Rebinding, AKeyBoundAnewDrivesItsActionAndTheOldKeyNoLonger) {
    // Two rows use a free key and two use a key that is taken. For MoveLeft on Space, Jump had
    // Space and must end up on A, which shows that moves and buttons share one set of keys.
    struct Case {
        const char* action;
        Key key;
        Key old;
        const char* swapped;  // the action that had `key`, or null
    } cases[] = {
        {"Jump", Key::U, Key::Space, nullptr},
        {"Kick", Key::J, Key::K, "Punch"},
        {"MoveForward", Key::I, Key::W, nullptr},
        {"MoveLeft", Key::Space, Key::A, "Jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Bench b;
        ASSERT_TRUE(b.bindings.bindKey(c.action, c.key));
        EXPECT_EQ(b.bindings.keyFor(c.action), c.key);
        if (c.swapped) {
            EXPECT_EQ(b.bindings.keyFor(c.swapped), c.old);
        }
        // Taps one key and tells whether the action answered. Moves have no named button, so
        // movement on either axis counts for them. The key is released before returning, so the
        // next call starts with nothing held.
        auto acts = [&](Key k, const std::string& action) {
            b.frame([&](yk::Input& in) { in.pressKey(k); });
            const bool acted = action.starts_with("Move") ? b.controls.axis("Horizontal") != 0 ||
                                                                b.controls.axis("Vertical") != 0
                                                          : b.controls.buttonHeld(action);
            b.frame([&](yk::Input& in) { in.releaseKey(k); });
            return acted;
        };
        EXPECT_TRUE(acts(c.key, c.action));
        // After a swap the old key is not dead, it drives the other action. Only this action must
        // stay quiet: K now punches but must not kick.
        EXPECT_FALSE(acts(c.old, c.action));
        if (c.swapped) {
            EXPECT_TRUE(acts(c.old, c.swapped));
        }
    }
}

// Only the binding table is asked here, no frame is run. A refusal must return false and also
// leave the old key in place, so Jump is still on Space after each attempt.
TEST(Rebinding, KeysAndButtonsTheGameKeepsAndUnknownActionsAreRefused) {
    yk::DesktopBindings b;
    for (Key k :
         {Key::Escape, Key::F3, Key::F11, Key::Digit1, Key::LeftShift, Key::Up, Key::Unknown}) {
        EXPECT_FALSE(b.bindKey("Jump", k)) << yk::keyName(k);
        EXPECT_EQ(b.keyFor("Jump"), Key::Space);
    }
    // U is a key that Jump accepts in the test above, so the refusal here comes from the unknown
    // action and not from the key.
    EXPECT_FALSE(b.bindKey("Fly", Key::U));
    EXPECT_FALSE(b.bindPad("Jump", GamepadButton::Start));
    EXPECT_FALSE(b.bindPad("Jump", GamepadButton::DpadUp));
    EXPECT_FALSE(b.bindPad("MoveForward", GamepadButton::North)) << "moves have no pad button";
}

TEST(Rebinding, PadButtonsBindAnewSwapAndResetToTheDefaults) {
    Bench b;
    ASSERT_TRUE(b.bindings.bindPad("Jump", GamepadButton::North));
    // Kick had North, so it takes over South, the button Jump gave up. Without the swap, one pad
    // button would do two things or Kick would be left with none.
    EXPECT_EQ(b.bindings.padFor("Kick"), GamepadButton::South);
    b.frame([](yk::Input& in) { in.gamepad().press(GamepadButton::North); });
    EXPECT_TRUE(b.controls.buttonHeld("Jump"));
    EXPECT_FALSE(b.controls.buttonHeld("Kick"));
    b.frame([](yk::Input& in) { in.gamepad().release(GamepadButton::North); });
    // A key is changed as well, so the reset has to restore both the keys and the pad buttons to
    // pass.
    b.bindings.bindKey("Jump", Key::U);
    b.bindings.resetBindings();
    // The defaults come from a newly made object, not from a list written here, so changing a
    // default needs no change to this test.
    const yk::DesktopBindings fresh;
    for (const std::string& action : fresh.keyActions()) {
        EXPECT_EQ(b.bindings.keyFor(action), fresh.keyFor(action)) << action;
        EXPECT_EQ(b.bindings.padFor(action), fresh.padFor(action)) << action;
    }
}

namespace {
// Returns a path inside a folder that has just been deleted and is not made again, so saving also
// has to create the folder. The process id keeps parallel runs apart, and a repeated name starts
// without the old file.
std::string prefsFile(const std::string& name) {
    const std::string dir =
        ::testing::TempDir() + "/bindings-" + name + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    return dir + "/preferences.json";
}
}  // namespace

// Bindings and look speeds go into the preferences and come back from the file.
TEST(BindingPreferences, StoredAndReadBackFromTheFile) {
    const std::string path = prefsFile("round-trip");
    yk::DesktopBindings b;
    b.bindKey("Jump", Key::U);
    b.bindKey("MoveBack", Key::Tab);
    b.bindPad("Throw", GamepadButton::LeftStick);
    b.mouseLook = {2.5f, true};
    b.touchLook = {0.4f, false};
    b.stickLook = {1.2f, true};
    {
        // The writing Preferences object is gone before the file is opened again by another one,
        // so what is read can only have come from disk.
        yk::Preferences prefs(path);
        b.store(prefs);
        ASSERT_TRUE(prefs.save());
    }
    yk::DesktopBindings read;
    read.load(yk::Preferences(path));
    // Goes through the whole list of actions, not just the changed ones, so an action that was
    // left alone must also come back with its own key and button.
    for (const std::string& action : b.keyActions()) {
        EXPECT_EQ(read.keyFor(action), b.keyFor(action)) << action;
        EXPECT_EQ(read.padFor(action), b.padFor(action)) << action;
    }
    EXPECT_EQ(read.mouseLook, b.mouseLook);
    EXPECT_EQ(read.touchLook, b.touchLook);
    EXPECT_EQ(read.stickLook, b.stickLook);
}

// A hand-edited or damaged file: each broken value keeps its default or is held in range,
// and no key ends up doing two things.
TEST(BindingPreferences, BrokenValuesFallBackToDefaultsOrAreHeldInRange) {
    const yk::DesktopBindings d;
    // Each row puts one value in the file and gives the condition that must hold after loading. A
    // number that is no key, or a key that may not be bound, leaves Jump on Space. K is a valid
    // key that Kick owns, so loading swaps as bindKey does and Kick gets Space. Speeds are held
    // between 0.1 and 4.0 instead of being dropped.
    struct Case {
        const char* key;
        int value;
        std::function<bool(const yk::DesktopBindings&)> holds;
    } cases[] = {
        {"bindKey.Jump", 999, [](auto& b) { return b.keyFor("Jump") == Key::Space; }},
        {"bindKey.Jump", -4, [](auto& b) { return b.keyFor("Jump") == Key::Space; }},
        {"bindKey.Jump", int(Key::Escape), [](auto& b) { return b.keyFor("Jump") == Key::Space; }},
        {"bindKey.Jump", int(Key::K),
         [](auto& b) { return b.keyFor("Jump") == Key::K && b.keyFor("Kick") == Key::Space; }},
        {"bindPad.Jump", 77, [](auto& b) { return b.padFor("Jump") == GamepadButton::South; }},
        {"bindPad.Jump", int(GamepadButton::Start),
         [](auto& b) { return b.padFor("Jump") == GamepadButton::South; }},
        {"lookMouseSpeed", 5000, [](auto& b) { return b.mouseLook.scale == 4.0f; }},
        {"lookMouseSpeed", -3, [](auto& b) { return b.mouseLook.scale == 0.1f; }},
        {"lookStickInvert", 7, [](auto& b) { return !b.stickLook.invertY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.value));
        // The same name is used for every row, and prefsFile deletes the old folder, so one row's
        // broken value does not reach the next.
        const std::string path = prefsFile("broken");
        {
            yk::Preferences prefs(path);
            prefs.setInt(c.key, c.value);
            ASSERT_TRUE(prefs.save());
        }
        yk::DesktopBindings b;
        b.load(yk::Preferences(path));
        EXPECT_TRUE(c.holds(b));
        // The insert reports false for a key that is already in the set, which catches two actions
        // sharing a key whichever row caused it.
        std::set<Key> keys;
        for (const std::string& action : b.keyActions())
            EXPECT_TRUE(keys.insert(b.keyFor(action)).second) << action << " shares its key";
    }
}

// The mouse's and the right stick's look speeds and directions, on the touchpad's drag and
// on the pointer axes the orbiting camera reads.
TEST(LookSettings, SpeedAndDirectionScaleTheMouseAndTheStick) {
    Bench b;
    b.input.setScreenSize({1280, 720});
    b.bindings.mouseLook = {2.0f, true};
    b.frame([](yk::Input& in) {
        in.setMouseButton(1, true);
        in.setAxis("Mouse X", 40);
        in.setAxis("Mouse Y", -10);
    });
    // Drag to the right: 40 pixels * 0.1 * speed 2 = 8. The vertical part is turned round as well:
    // -10 * 0.1 * 2 = -2 becomes 2.
    EXPECT_NEAR(b.controls.touchpad().x, 8, 1e-4f);
    EXPECT_NEAR(b.controls.touchpad().y, 2, 1e-4f);
    // The settings also change the pointer axes themselves, so 40 reads back as 80 and -10 as 20.
    // Whatever reads these axes after apply must not apply the speed or the inversion a second
    // time.
    EXPECT_EQ(b.input.axis("Mouse X"), 80);
    EXPECT_EQ(b.input.axis("Mouse Y"), 20);

    Bench s;
    s.bindings.stickLook = {0.5f, true};
    s.frame([](yk::Input& in) { in.gamepad().setAxis(GamepadAxis::RightY, 1); });
    // A stick pulled fully back gives -1 by default, as in the dead zone test; inverted and at
    // half speed that becomes 0.5.
    EXPECT_NEAR(s.controls.touchpad().y, 0.5f, 1e-4f) << "pulled: up, at half the speed";
    EXPECT_NEAR(s.input.axis("Mouse Y") * s.bindings.mouseTouchpadScale, 0.5f, 1e-4f);
}

// The whole way from SDL's controller events, with SDL's dummy video driver.
class SdlGamepad : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The driver has to be chosen before SDL_Init, which reads the variable. With the dummy
        // driver no display is needed; if SDL still cannot start, the test is skipped, not failed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "SDL events: " << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    void push(const SDL_Event& e) {
        // SDL_PushEvent wants a pointer it may write through, and copies the event into its queue,
        // so a local copy is enough. It returns 1 only when the event was queued; 0 means a filter
        // dropped it.
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    // The frame's device events come from SDL's queue through the translator.
    void pumpFrame() {
        send([this](yk::Input& in) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) translator.handle(e, in);
        });
        frame();
    }
    static SDL_Event button(Uint8 b, bool down) {
        // Clearing the event first leaves the remaining fields, such as the controller's id, at 0
        // instead of random bytes.
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = b;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // The value is SDL's raw signed 16-bit reading, from -32768 to 32767, with down and right
    // positive.
    static SDL_Event axis(Uint8 a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = value;
        return e;
    }
    yk::SdlEventTranslator translator;
};

TEST_F(SdlGamepad, ControllerEventsReachTheNamedControls) {
    load(json::array({canvas(json::array())}));
    push(button(SDL_CONTROLLER_BUTTON_A, true));
    push(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // The two ends of SDL's range differ by one in size, yet both must come out as exactly 1. Up
    // is negative on the device, so -32768 becomes +1 on Vertical.
    push(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    pumpFrame();
    const yk::VirtualInput& vi = engine.virtualInput();
    EXPECT_TRUE(vi.buttonHeld("Jump"));
    EXPECT_EQ(vi.axis("Horizontal"), 1);
    EXPECT_EQ(vi.axis("Vertical"), 1);

    push(button(SDL_CONTROLLER_BUTTON_A, false));
    push(axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    push(axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    // The Start press shares a frame with the releases, so a single pass over the queue has to
    // handle them all.
    push(button(SDL_CONTROLLER_BUTTON_START, true));
    pumpFrame();
    EXPECT_FALSE(vi.buttonHeld("Jump"));
    EXPECT_EQ(vi.axis("Horizontal"), 0);
    EXPECT_TRUE(engine.input().backKeyDown());
}
