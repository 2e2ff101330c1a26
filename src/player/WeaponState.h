#pragma once

#include <cstdint>

namespace game {

// The weapon in use, in cycling order.
enum class WeaponState : int32_t { None = 0, Sword = 1, Bow = 2, Rifle = 3, Pistol = 4 };

}  // namespace game
