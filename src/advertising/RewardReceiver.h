#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// What asks the ad manager for a rewarded ad: the main menu, whose reward is the next level.
class RewardReceiver : public yk::Behaviour {
public:
    virtual void UnlockLevelAfterWatchingVideo() = 0;
};

}  // namespace game
