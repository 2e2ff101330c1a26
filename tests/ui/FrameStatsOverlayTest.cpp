/*
 * Checks the performance overlay in two parts: how given figures are worded, and how they are
 * measured while an engine runs. The first test needs no engine; the second adds the overlay as a
 * module and feeds it frames of known length.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/FrameStatsOverlay.h"

using namespace uitest;

// Figures are rounded, not cut: 59.6 becomes 60 and 5.06 becomes 5.1.
TEST(FrameStatsOverlay, ItsLinesGiveTheRateTheTimesApartAndTheDrawing) {
    yk::FrameStatsOverlay::Figures f;
    f.framesPerSecond = 59.6;
    f.frameMs = 16.74;
    f.simulationMs = 3.21;
    f.drawingMs = 5.06;
    f.drawCalls = 412;
    f.triangles = 1183204;
    EXPECT_EQ(
        yk::FrameStatsOverlay::lines(f),
        (std::vector<std::string>{"60 fps   16.7 ms a frame", "simulation 3.2 ms   drawing 5.1 ms",
                                  "draw calls 412   triangles 1 183 204"}));
}

// The rate is taken over the last half second of real frames, and F2 shows and hides it.
class FrameStatsOverlayRun : public UiFixture {};

TEST_F(FrameStatsOverlayRun, TheRateFollowsTheFramesAndF2TogglesIt) {
    auto& overlay = engine.addModule(std::make_unique<yk::FrameStatsOverlay>());
    EXPECT_FALSE(overlay.shown());
    for (int i = 0; i < 40; ++i) frame(1.0 / 30);
    EXPECT_NEAR(overlay.figures().framesPerSecond, 30, 0.5);
    EXPECT_NEAR(overlay.figures().frameMs, 33.3, 0.1);
    EXPECT_GE(overlay.figures().simulationMs, 0);
    // 80 / 120 is 0.67 s, longer than the averaged half second, so no slow frame is left in it.
    for (int i = 0; i < 80; ++i) frame(1.0 / 120);
    EXPECT_NEAR(overlay.figures().framesPerSecond, 120, 1) << "the slow frames have passed";
    send([](yk::Input& in) { in.pressKey(yk::FrameStatsOverlay::kToggleKey); });
    frame();
    EXPECT_TRUE(overlay.shown());
    // The release comes first, so that the key goes down anew and toggles again.
    send([](yk::Input& in) {
        in.releaseKey(yk::FrameStatsOverlay::kToggleKey);
        in.pressKey(yk::FrameStatsOverlay::kToggleKey);
    });
    frame();
    EXPECT_FALSE(overlay.shown());
}
