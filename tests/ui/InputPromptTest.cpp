#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/DeviceEvent.h"
#include "platform/ui/InputPrompt.h"
#include "platform/ui/Text.h"

using namespace uitest;
using yk::DeviceEvent;
using yk::GamepadButton;
using yk::Key;

namespace {

class InputPromptTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        load(json::array({canvas(json::array({widget(
            "Jump", {{"sizeDelta", {100, 100}}},
            json::array({{{"type", "Text"}}, {{"type", "InputPrompt"}, {"button", "Jump"}}}))}))}));
    }
    // The device's event reaches the input the way the window's do.
    void use(const DeviceEvent& e) {
        send([e](yk::Input& in) { e.apply(in); });
        frame();
    }
    std::string shown() { return component<yk::Text>("Canvas/Jump").getText(); }
};

}  // namespace

// The on-screen button tells what presses it on the device the player used last: a pad
// button after a pad, a key after the keyboard or mouse, nothing after a finger; and it
// follows a binding the player changed.
TEST_F(InputPromptTest, ShowsThePadButtonOrTheKeyOfTheDeviceUsedLast) {
    using K = DeviceEvent::Kind;
    EXPECT_EQ(shown(), "") << "nothing used yet";
    use({K::PadDown, int(GamepadButton::North)});
    EXPECT_EQ(shown(), "A");
    use({K::KeyDown, int(Key::W)});
    EXPECT_EQ(shown(), "Space");
    use({K::PadAxis, int(yk::GamepadAxis::LeftX), false, {0.1f, 0}});
    EXPECT_EQ(shown(), "Space") << "a resting stick's drift is no use of the pad";
    use({K::PadAxis, int(yk::GamepadAxis::LeftX), false, {0.9f, 0}});
    EXPECT_EQ(shown(), "A");
    ui->bindings().bindPad("Jump", GamepadButton::RightShoulder);
    frame();
    EXPECT_EQ(shown(), "RB");
    use({K::TouchBegin, 3, false, {600, 300}});
    EXPECT_EQ(shown(), "") << "a finger presses the button itself";
    use({K::TouchBegin, yk::Input::kMouseTouchId, false, {600, 300}});
    EXPECT_EQ(shown(), "Space") << "the mouse's left button is the keyboard's side";
}
