#pragma once

#include "AdPresenter.h"

namespace yk {

// Ends each full-screen showing by itself after a fixed time, the way the panel's script
// asks: "complete" finishes it, "skip" closes it early, "click" taps it first, "stay" leaves
// it to the scenario.
class HeadlessAdPresenter : public AdPresenter {
public:
    explicit HeadlessAdPresenter(double autoCloseSeconds) : autoCloseSeconds_(autoCloseSeconds) {}

    void showBanner(const AdPanel&) override {}
    void hideBanner() override {}
    void openPanel(const AdPanel& panel, double now) override;
    void closePanel() override { open_ = false; }
    std::optional<AdPanelAction> poll(double now) override;

private:
    double autoCloseSeconds_;
    AdPanel panel_;
    double openedAt_ = 0;
    bool open_ = false;
    bool clicked_ = false;
};

}  // namespace yk
