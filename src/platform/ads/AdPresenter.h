#pragma once

#include <optional>

#include "AdPanel.h"

namespace yk {

// Draws the test network's ads and reports what the player does to them. Windowed runs draw
// them on screen; headless runs record and close them on their own.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Replaces the banner strip at the top of the screen.
    virtual void showBanner(const AdPanel& banner) = 0;
    virtual void hideBanner() = 0;
    virtual void openPanel(const AdPanel& panel, double now) = 0;
    virtual void closePanel() = 0;
    // Called once per frame while a panel is open: the player's action, if any.
    virtual std::optional<AdPanelAction> poll(double now) = 0;
    // Called once per frame: whether the player tapped the banner strip.
    virtual bool pollBannerClick() { return false; }
    // A panel covers the screen and takes the pointer and the back key from what is below.
    virtual bool capturesInput() const { return false; }
};

}  // namespace yk
