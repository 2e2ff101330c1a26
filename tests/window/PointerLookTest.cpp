// The standing (orbiting) camera pitches with the pointer only while the player looks: moving
// the pointer to a button, or pressing one, leaves the view where it was.

#include <cmath>

#include "WindowedGame.h"
#include "camera/HeroCamera.h"

namespace {

using State = game::HeroCamera::CameraState;

class PointerLook : public WindowedGame {
protected:
    game::HeroCamera* camera = nullptr;

    void SetUp() override {
        WindowedGame::SetUp();
        if (HasFatalFailure()) return;
        loadScene("TestYard");
        run(1.0);
        yk::SceneObject* ninja = engine->find("Ninja");
        ASSERT_NE(ninja, nullptr);
        camera = ninja->getComponent<game::HeroCamera>();
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->camState, State::Orbit) << "the ninja stands";
    }

    // The pointer moved `dy` pixels a frame (up the screen: negative) for `frames` frames; the
    // pitch's change.
    float pitchChangeWhileMoving(int frames, int x, int y, int dy = -20) {
        const float before = camera->yAngl;
        for (int i = 0; i < frames; ++i) {
            mouseMotion(x, y + dy * (i + 1), 0, dy);
            engine->runFrame(1.0 / 60.0);
        }
        return camera->yAngl - before;
    }
};

TEST_F(PointerLook, ThePointerMovedWithoutAButtonLeavesThePitchAlone) {
    EXPECT_NEAR(pitchChangeWhileMoving(10, 640, 600), 0, 1e-4f);
    EXPECT_EQ(camera->camState, State::Orbit);
}

TEST_F(PointerLook, ADragFromAButtonLeavesThePitchAlone) {
    // The yard's camera button sits in the top right corner; the left button pressed there
    // belongs to it, not to the camera, however the pointer then moves.
    ASSERT_NE(engine->find("CameraButton"), nullptr);
    mouseButton(SDL_BUTTON_LEFT, true, 1210, 70);
    engine->runFrame(1.0 / 60.0);
    EXPECT_NEAR(pitchChangeWhileMoving(6, 1210, 70, 20), 0, 1e-4f);
    mouseButton(SDL_BUTTON_LEFT, false, 1210, 190);
    engine->runFrame(1.0 / 60.0);
}

TEST_F(PointerLook, WithTheRightButtonHeldThePointerPitchesTheCamera) {
    mouseButton(SDL_BUTTON_RIGHT, true, 640, 600);
    engine->runFrame(1.0 / 60.0);
    // Up the screen is a positive pointer axis, which lowers the pitch (looks up).
    EXPECT_LT(pitchChangeWhileMoving(5, 640, 600), -5);
    mouseButton(SDL_BUTTON_RIGHT, false, 640, 500);
    engine->runFrame(1.0 / 60.0);
    EXPECT_NEAR(pitchChangeWhileMoving(5, 640, 500), 0, 1e-4f) << "the button let go";
}

}  // namespace
