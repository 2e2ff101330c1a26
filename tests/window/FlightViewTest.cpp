// Level 0's opening flight seen in a window: the view is the flight's and moves over the level,
// so two frames three seconds apart differ over most of the picture.

#include <cstdlib>
#include <vector>

#include "WindowedGame.h"
#include "platform/render/Camera.h"

namespace {

class FlightView : public WindowedGame {
protected:
    static constexpr double kFrame = 1.0 / 30;
    std::vector<uint8_t> frame(const std::string& name) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        yk::Renderer* renderer = engine->module<yk::Renderer>();
        EXPECT_TRUE(renderer->readFrame(rgba, w, h));
        width = w;
        height = h;
        // Kept for a look when the test fails.
        yk::writePng((dir / name).string(), w, h, rgba);
        return rgba;
    }
    int width = 0, height = 0;
};

TEST_F(FlightView, LevelZerosOpeningMovesOverMostOfThePicture) {
    game::GameConstants::currentLevel = 0;
    loadScene("GamePlay");
    yk::Camera* player = yk::Camera::main(*engine);
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 150 && yk::Camera::main(*engine) == player; ++i) engine->runFrame(kFrame);
    ASSERT_NE(yk::Camera::main(*engine), player) << "the flight never took the view";
    run(2.5, kFrame);
    const std::vector<uint8_t> early = frame("flight-2.5s.png");
    run(3.0, kFrame);
    const std::vector<uint8_t> late = frame("flight-5.5s.png");
    ASSERT_EQ(early.size(), late.size());
    ASSERT_GT(width * height, 0);
    size_t differing = 0;
    for (size_t p = 0; p + 3 < early.size(); p += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(early[p + c] - late[p + c]));
        differing += most > 16;
    }
    const double share = double(differing) / double(width * height);
    EXPECT_GT(share, 0.5) << "pictures in " << dir;
}

}  // namespace
