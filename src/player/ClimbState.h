#pragma once

#include <cstdint>

namespace game {

// Sub-state of a climb; `None` means not climbing (the climb is left).
enum class ClimbState : int32_t {
    Climb = 0,
    Top = 1,
    Corner = 2,
    Wall = 3,
    Area = 4,
    Edge = 5,
    None = 6
};

}  // namespace game
