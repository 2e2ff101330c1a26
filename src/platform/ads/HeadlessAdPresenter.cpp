/*
 * Turns elapsed ads time and a panel's scripted ending into player actions, at most one per poll.
 * Once the time is up, poll repeats the ending action until closePanel is called.
 */
#include "HeadlessAdPresenter.h"

#include <algorithm>

namespace yk {

void HeadlessAdPresenter::openPanel(const AdPanel& panel, double now) {
    panel_ = panel;
    openedAt_ = now;
    open_ = true;
    clicked_ = false;
}

std::optional<AdPanelAction> HeadlessAdPresenter::poll(double now) {
    if (!open_ || panel_.ending == "stay") return std::nullopt;
    if (panel_.ending == "click" && !clicked_) {
        clicked_ = true;
        return AdPanelAction::Click;
    }
    if (panel_.ending == "skip")
        return now - openedAt_ >= autoCloseSeconds_ ? std::optional(AdPanelAction::Close)
                                                    : std::nullopt;
    // A finished rewarded ad has run its whole countdown.
    const double length = std::max(autoCloseSeconds_, panel_.rewardSeconds);
    // With autoCloseSeconds_ 2 and rewardSeconds 5, a finish comes 5 seconds after opening, while
    // a skip comes after 2.
    return now - openedAt_ >= length ? std::optional(AdPanelAction::Finish) : std::nullopt;
}

}  // namespace yk
