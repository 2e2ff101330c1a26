#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Kept for the scenes that still carry it; it does nothing.
class AdsManagerX : public yk::Behaviour {};

}  // namespace game
