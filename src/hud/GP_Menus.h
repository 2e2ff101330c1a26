#pragma once

#include <cstdint>

namespace game {

// The HUD's dialogs; a value is the index of its dialog in the HUD's dialog container.
// `LevelFaided` keeps the name the level data uses.
enum class GP_Menus : int32_t {
    GamePlayHUD = -1,
    LevelCompleted = 0,
    LevelFaided = 1,
    LevelPaused = 2,
    LevelObjective = 3,
    RateUs = 4,
    BuyArrowSurriken = 5,
    Challenge = 8,
};

}  // namespace game
