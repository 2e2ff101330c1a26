#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Carried by some scenes next to the ad manager; it has no fields and does nothing.
class AdsManagerX : public yk::Behaviour {};

}  // namespace game
