/*
 * Feeds synthetic touches and back key presses to the presenter, then checks the actions it polls
 * out, the rectangles it lays out and the text it draws. The presenter reads the shared input when
 * polled, and the caller passes in the time, so countdowns are tested without waiting. Banner and
 * full-screen panel are separate states, and an open panel keeps taps from the strip.
 */
#include <gtest/gtest.h>

#include "platform/ads/WindowedAdPresenter.h"
#include "platform/input/Input.h"

using yk::AdPanel;
using yk::AdPanelAction;
using yk::AdPanelKind;
using yk::Vec2;

namespace {
struct Screen {
    // Declared before the presenter because members are built in declaration order and the
    // presenter is constructed from this input.
    yk::Input input;
    yk::WindowedAdPresenter presenter{input};
    Screen() { input.setScreenSize({1280, 720}); }

    void tap(Vec2 at) {
        // The frame begins first so that the tap belongs to it; a touch that begins and ends at
        // one point within the frame makes a complete tap.
        input.beginFrame();
        input.touchBegin(1, at);
        input.touchEnd(1, at);
    }
    void nothing() { input.beginFrame(); }
    Vec2 closeButton() const {
        const yk::AdRect r = presenter.closeButtonRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    bool draws(const std::string& text, double now) const {
        for (auto& item : presenter.drawList(now))
            if (item.text.find(text) != std::string::npos) return true;
        return false;
    }
};

AdPanel panel(AdPanelKind kind, double rewardSeconds = 0) {
    return {kind, "full", "unit-1", rewardSeconds, "complete"};
}
}  // namespace

TEST(WindowedAdPresenter, TheBannerStripSitsAtTheTopCentreAndTheCloseButtonTopRight) {
    Screen s;
    const yk::AdRect banner = s.presenter.bannerRect();
    EXPECT_FLOAT_EQ(banner.y, 0);
    EXPECT_NEAR(banner.x + banner.width / 2, 640, 0.01);
    EXPECT_FLOAT_EQ(banner.width / banner.height, 320.0f / 50.0f);
    const yk::AdRect close = s.presenter.closeButtonRect();
    EXPECT_GT(close.x, 640);
    EXPECT_LE(close.x + close.width, 1280);
    EXPECT_LT(close.y + close.height, 360);
}

TEST(WindowedAdPresenter, TapsAndTheBackKeyAnswerAFullScreenPanel) {
    Screen s;
    s.presenter.openPanel(panel(AdPanelKind::Interstitial), 0);
    s.nothing();
    EXPECT_EQ(s.presenter.poll(0.5), std::nullopt);
    s.tap({300, 400});
    EXPECT_EQ(s.presenter.poll(0.6), AdPanelAction::Click);
    s.tap(s.closeButton());
    EXPECT_EQ(s.presenter.poll(0.7), AdPanelAction::Close);
    s.input.beginFrame();
    s.input.pressBack();
    EXPECT_EQ(s.presenter.poll(0.8), AdPanelAction::Close);
    EXPECT_TRUE(s.draws("TEST AD - interstitial (full)", 0.8));
    EXPECT_TRUE(s.draws("unit-1", 0.8));
}

TEST(WindowedAdPresenter, ARewardedPanelCountsDownAndClosingEarlyIsASkip) {
    Screen s;
    s.presenter.openPanel(panel(AdPanelKind::Rewarded, 5), 10);
    // The panel opened at 10 with 5 s to run, so 4.8 s remain here and the display rounds up to 5.
    EXPECT_EQ(s.presenter.secondsLeft(10.2), 5);
    EXPECT_TRUE(s.draws("Reward in 5 s", 10.2));
    EXPECT_TRUE(s.draws("Skip", 10.2));
    s.tap(s.closeButton());
    EXPECT_EQ(s.presenter.poll(12), AdPanelAction::Close);
    EXPECT_EQ(s.presenter.secondsLeft(15), 0);
    EXPECT_TRUE(s.draws("Reward earned", 15));
    s.tap(s.closeButton());
    // The same button now answers Finish because the countdown ended at 15; at 12, with 3 s left,
    // it gave Close.
    EXPECT_EQ(s.presenter.poll(15), AdPanelAction::Finish);
}

TEST(WindowedAdPresenter, ATapOnTheBannerClicksItUnlessAPanelCoversIt) {
    Screen s;
    const yk::AdRect r = s.presenter.bannerRect();
    const Vec2 onBanner{r.x + 10, r.y + 10};
    s.tap(onBanner);
    EXPECT_FALSE(s.presenter.pollBannerClick());  // no banner yet
    s.presenter.showBanner({AdPanelKind::Banner, "placement", "Strip"});
    // No new frame has begun, so this poll sees the same tap as the one above; only the banner's
    // presence has changed.
    EXPECT_TRUE(s.presenter.pollBannerClick());
    EXPECT_TRUE(s.draws("TEST AD - placement banner Strip", 0));
    s.tap({640, 600});
    EXPECT_FALSE(s.presenter.pollBannerClick());
    s.presenter.openPanel(panel(AdPanelKind::AppOpen), 0);
    s.tap(onBanner);
    EXPECT_FALSE(s.presenter.pollBannerClick());
    s.presenter.closePanel();
    s.presenter.hideBanner();
    EXPECT_TRUE(s.presenter.drawList(0).empty());
}
