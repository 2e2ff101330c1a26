/*
 * Lays out the test ads for a window and turns input into ad actions. poll() and pollBannerClick()
 * test taps against the same rectangles that drawList() draws, so picture and touch areas agree at
 * any screen size. The countdown is worked out from `now` and the opening time, so openPanel(),
 * poll() and drawList() must be given times from one clock. poll() only reports an action; the
 * panel stays until closePanel() is called.
 */
#include "WindowedAdPresenter.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace yk {
namespace {

const Color kBannerColour{0.15f, 0.35f, 0.75f, 1};
const Color kPanelColour{0.08f, 0.08f, 0.1f, 0.96f};
const Color kCloseColour{0.85f, 0.85f, 0.85f, 1};
const Color kTextColour{1, 1, 1, 1};
const Color kDarkTextColour{0.1f, 0.1f, 0.1f, 1};

const char* formatName(AdPanelKind kind) {
    switch (kind) {
        case AdPanelKind::Banner:
            return "banner";
        case AdPanelKind::Interstitial:
            return "interstitial";
        case AdPanelKind::AppOpen:
            return "app-open ad";
        case AdPanelKind::Rewarded:
            return "rewarded video";
    }
    return "ad";
}

}  // namespace

// Opening over a panel that is still there replaces it and restarts the countdown.
void WindowedAdPresenter::openPanel(const AdPanel& panel, double now) {
    panel_ = panel;
    openedAt_ = now;
}

AdRect WindowedAdPresenter::bannerRect() const {
    // The standard 320 x 50 banner, scaled to the screen's height as on a 360-point phone.
    const Vec2 screen = input_.screenSize();
    // The scale never drops below 1: a screen 720 high gives 2, and so a banner of 640 x 100.
    const float scale = std::max(1.0f, screen.y / 360.0f);
    // A narrow screen cuts the width only. At 500 x 720 the banner is 500 wide and still 100 high.
    const float width = std::min(screen.x, 320 * scale), height = 50 * scale;
    return {(screen.x - width) / 2, 0, width, height};
}

AdRect WindowedAdPresenter::closeButtonRect() const {
    const Vec2 screen = input_.screenSize();
    // On a screen 720 high the side is 72. The left edge is then 90 from the right border, which
    // leaves a margin of 18 at the right and at the top.
    const float side = std::max(32.0f, screen.y / 10);
    return {screen.x - side * 1.25f, side * 0.25f, side, side};
}

int WindowedAdPresenter::secondsLeft(double now) const {
    if (!panel_ || panel_->kind != AdPanelKind::Rewarded) return 0;
    // Rounding up keeps the count above 0 until the whole time has passed: of 5 seconds, 4.2
    // elapsed leaves 0.8 and shows 1. Later times would go negative and are held at 0.
    return std::max(0, int(std::ceil(panel_->rewardSeconds - (now - openedAt_))));
}

std::optional<Vec2> WindowedAdPresenter::tapEnded() const {
    // If several touches end in the same frame, only the first in the list counts.
    for (const Touch& t : input_.touches())
        if (t.phase == Touch::Phase::Ended) return t.position;
    return std::nullopt;
}

std::optional<AdPanelAction> WindowedAdPresenter::poll(double now) {
    if (!panel_) return std::nullopt;
    const bool rewardRunning = secondsLeft(now) > 0;
    // Only a rewarded panel whose countdown has run out closes with Finish, the action that earns
    // the reward.
    const AdPanelAction close = panel_->kind == AdPanelKind::Rewarded && !rewardRunning
                                    ? AdPanelAction::Finish
                                    : AdPanelAction::Close;
    // The back key wins over a tap in the same frame.
    if (input_.backKeyDown()) return close;
    const std::optional<Vec2> tap = tapEnded();
    if (!tap) return std::nullopt;
    return closeButtonRect().contains(*tap) ? close : AdPanelAction::Click;
}

bool WindowedAdPresenter::pollBannerClick() {
    // An open panel covers the strip, so a tap there belongs to the panel.
    if (!banner_ || panel_) return false;
    const std::optional<Vec2> tap = tapEnded();
    return tap && bannerRect().contains(*tap);
}

std::vector<AdDrawItem> WindowedAdPresenter::drawList(double now) const {
    using K = AdDrawItem::Kind;
    // Items are listed back to front: the banner first, then the panel that covers it, then the
    // panel's texts and button.
    std::vector<AdDrawItem> items;
    if (banner_) {
        const AdRect r = bannerRect();
        items.push_back({K::Fill, r, kBannerColour, ""});
        items.push_back({K::Text, r, kTextColour,
                         "TEST AD - " + banner_->network + " banner " + banner_->label});
    }
    if (!panel_) return items;
    const Vec2 screen = input_.screenSize();
    const AdRect whole{0, 0, screen.x, screen.y};
    items.push_back({K::Fill, whole, kPanelColour, ""});
    const AdRect title{0, screen.y * 0.35f, screen.x, screen.y * 0.1f};
    items.push_back(
        {K::Text, title, kTextColour,
         std::string("TEST AD - ") + formatName(panel_->kind) + " (" + panel_->network + ")"});
    const AdRect label{0, screen.y * 0.47f, screen.x, screen.y * 0.08f};
    items.push_back({K::Text, label, kTextColour, panel_->label});
    if (panel_->kind == AdPanelKind::Rewarded) {
        const int left = secondsLeft(now);
        const AdRect countdown{0, screen.y * 0.6f, screen.x, screen.y * 0.08f};
        items.push_back(
            {K::Text, countdown, kTextColour,
             left > 0 ? "Reward in " + std::to_string(left) + " s" : std::string("Reward earned")});
    }
    const AdRect button = closeButtonRect();
    items.push_back({K::Fill, button, kCloseColour, ""});
    // This is the test poll() uses, so with the same `now` the button reads "Skip" exactly while
    // closing would give up the reward.
    const bool skip = panel_->kind == AdPanelKind::Rewarded && secondsLeft(now) > 0;
    items.push_back({K::Text, button, kDarkTextColour, skip ? "Skip" : "X"});
    return items;
}

}  // namespace yk
