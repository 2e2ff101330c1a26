#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiFixture.h"
#include "platform/render/SdlEventTranslator.h"

using namespace uitest;

namespace {

// SDL's own game controllers, virtual ones plugged in and out while the game runs, through
// the window's event translator (with SDL's dummy video driver).
class GamepadHotPlug : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "SDL controllers: " << SDL_GetError();
        load(json::array({canvas(json::array())}));
    }
    void TearDown() override {
        for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
        SDL_Quit();
    }
    void pumpFrame() {
        send([this](yk::Input& in) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) translator.handle(e, in);
        });
        frame();
    }
    // Plugs in a pad; its handle sets its buttons.
    SDL_Joystick* plugIn() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index < 0) return nullptr;
        SDL_Joystick* j = SDL_JoystickOpen(index);
        handles_.push_back(j);
        pumpFrame();
        return j;
    }
    void press(SDL_Joystick* pad, bool down) {
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0);
        SDL_JoystickUpdate();
        pumpFrame();
    }
    void unplug(SDL_Joystick* pad) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        std::erase(handles_, pad);
        SDL_JoystickClose(pad);
        pumpFrame();
    }
    yk::SdlEventTranslator translator;
    std::vector<SDL_Joystick*> handles_;
};

}  // namespace

// A pad plugged in during play is picked up; pulled out while its button is held, the button
// lets go; a pad plugged in again works as the first did.
TEST_F(GamepadHotPlug, APadPluggedInOrOutDuringPlayIsPickedUp) {
    const yk::VirtualInput& vi = engine.virtualInput();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SDL_Joystick* pad = plugIn();
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        press(pad, true);
        EXPECT_TRUE(vi.buttonHeld("Jump"));
        EXPECT_EQ(engine.input().lastDevice(), yk::Input::Device::Gamepad);
        unplug(pad);
        EXPECT_FALSE(vi.buttonHeld("Jump")) << "what the pad held goes with it";
        EXPECT_FALSE(engine.input().gamepad().button(yk::GamepadButton::South));
    }
}
