#pragma once

#include <cstdint>

namespace game {

// What a weapon collider or projectile is; each kind deals its own hit (see PlayerWeapon).
enum class Weapon : int32_t {
    Left_Hand = 0,
    Right_Hand = 1,
    Left_Leg = 2,
    Right_Leg = 3,
    Arrow = 4,
    Surriken = 5,
    Sword = 6,
    Sheild = 7
};

}  // namespace game
