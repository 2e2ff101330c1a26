#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/NoticeOverlay.h"

using namespace uitest;

// What the app tells the player stays on screen for a few seconds of real time, also while
// the game's clock stands still (a paused level), and notices given later come after it.
class NoticeOverlayRun : public UiFixture {};

TEST_F(NoticeOverlayRun, ANoticeStaysAFewSecondsThenGoes) {
    auto& notices = engine.addModule(std::make_unique<yk::NoticeOverlay>());
    engine.time().setTimeScale(0);
    engine.app().notify("This link cannot be opened: no web browser was found.");
    frame();
    EXPECT_EQ(notices.shown(),
              std::vector<std::string>{"This link cannot be opened: no web browser was found."});
    for (int i = 0; i < 3 * 60; ++i) frame();
    engine.app().notify("A second one.");
    frame();
    EXPECT_EQ(notices.shown().size(), 2u);
    EXPECT_EQ(notices.shown().back(), "A second one.");
    for (int i = 0; i < 3 * 60 + 5; ++i) frame();
    EXPECT_EQ(notices.shown(), std::vector<std::string>{"A second one."}) << "the first is gone";
    for (int i = 0; i < 3 * 60 + 5; ++i) frame();
    EXPECT_TRUE(notices.shown().empty());
}
