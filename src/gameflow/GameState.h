#pragma once

#include <cstdint>

namespace game {

// The one switch of a running level; see GameConstants::currentGameState.
enum class GameState : int32_t {
    GamePlay = 0,
    LevelCompleted = 1,
    LevelFailed = 2,
    LevelPaused = 3,
    LevelObjective = 4,
};

}  // namespace game
