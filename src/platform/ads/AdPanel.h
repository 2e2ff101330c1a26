#pragma once

#include <string>

namespace yk {

enum class AdPanelKind { Banner, Interstitial, AppOpen, Rewarded };

// What the player does to a full-screen test ad.
enum class AdPanelAction {
    Close,   // the close button; on a rewarded ad before its countdown ends, a skip
    Finish,  // a rewarded countdown ran out and the panel was closed; on others, a close
    Click,   // a tap on the ad itself; the panel stays
};

// One test ad as the presenter draws it.
struct AdPanel {
    AdPanelKind kind = AdPanelKind::Interstitial;
    std::string network;  // "full" or "placement"
    std::string label;    // ad-unit or placement id
    double rewardSeconds = 0;
    // How a headless run ends the showing: "complete", "skip", "click" or "stay".
    std::string ending = "complete";
};

}  // namespace yk
