#pragma once

#include <cstdint>

namespace game {

// Locomotion mode of the player; selects the mode step run at each physics step.
enum class BaseState : int32_t { Base = 0, Climb = 1, Swim = 2, Combat = 3, PhysX = 4 };

}  // namespace game
