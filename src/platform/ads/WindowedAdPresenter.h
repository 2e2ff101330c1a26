#pragma once

#include <optional>
#include <vector>

#include "AdDrawItem.h"
#include "AdPresenter.h"

namespace yk {

class Input;

// The test network's ads in a window: a banner strip at the top of the screen, full-screen
// panels with a close button, and a rewarded panel with a countdown. Every ad is marked as a
// test ad. The interface draws drawList() over everything else each frame; taps and the back
// key reach the ad through poll().
//   close button (or back key): closes; on a rewarded ad before its countdown ends, a skip
//   a tap elsewhere on a panel: a click on the ad
//   a tap on the banner strip: a click on the banner
class WindowedAdPresenter : public AdPresenter {
public:
    explicit WindowedAdPresenter(const Input& input) : input_(input) {}

    void showBanner(const AdPanel& banner) override { banner_ = banner; }
    void hideBanner() override { banner_.reset(); }
    void openPanel(const AdPanel& panel, double now) override;
    void closePanel() override { panel_.reset(); }
    std::optional<AdPanelAction> poll(double now) override;
    bool pollBannerClick() override;
    bool capturesInput() const override { return panel_.has_value(); }
    bool showing() const { return panel_.has_value(); }

    std::vector<AdDrawItem> drawList(double now) const;

    // Layout for the current screen size.
    AdRect bannerRect() const;
    AdRect closeButtonRect() const;
    // Whole seconds left of a rewarded countdown (0 once it has run out).
    int secondsLeft(double now) const;

private:
    // A tap that ended this frame, if any.
    std::optional<Vec2> tapEnded() const;

    const Input& input_;
    std::optional<AdPanel> banner_;
    std::optional<AdPanel> panel_;
    double openedAt_ = 0;
};

}  // namespace yk
