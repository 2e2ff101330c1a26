#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// What asks the ad manager for a rewarded ad: the main menu (its reward is the next level) and
// the level HUD (more arrows or shurikens).
class RewardReceiver : public yk::Behaviour {
public:
    // The reward of the rewarded ad this receiver asked for, at most once per showing.
    virtual void RewardEarned() = 0;
    // The ad it asked for cannot be shown (none is loaded, or the showing failed): the player
    // is told so.
    virtual void RewardedAdUnavailable() {}
};

}  // namespace game
