#pragma once

#include <string>
#include <vector>

#include "GameState.h"

namespace game {

// State shared by every scene for the life of the process. Plain static members, read and
// written directly by name; only the two preference keys outlive the app.
class GameConstants {
public:
    GameConstants() = delete;

    // Scene names.
    static const std::string MAIN_SCREEN;
    static const std::string GAMEPLAY_SCREEN;
    static const std::string LOADING_SCREEN;

    static constexpr int Total_Levels_In_Game = 9;
    static constexpr float Shield_Time = 120.0f;

    // Link settings; the settings file may replace them at start-up.
    static std::string Game_Package_Name;
    static std::string Rate_Us_URL;
    static std::string More_Game_URL;
    static std::string Game_PrivacyPolicy_URL;

    // Preference keys (integers).
    static const std::string UnlockedLevelKey;  // "unlockedLevel_ep"
    static const std::string RateUsKey;         // "RateUS"

    // Shared state.
    static std::string currentScene;
    static int currentLevel;
    static int unlockedLevel;
    static GameState currentGameState;
    static bool isDungeonModeActivated;
    static int currentDungeonLevel;
    static bool isGamePlayVisited;
    static bool isLevelSelectionMenu;
    static bool isLevelSelection;
    static bool isShieldVisible;
    static bool isTrackedByEnemy;
    static int EnemyDiedCounter;
    static int EnemyDiedByArrowCounter;
    static int EnemyDiedBySurrikenCounter;
    static int CivillionDiedCounter;

    // Mission texts, never changed after start-up.
    static const std::vector<std::string> objectiveTexts;  // per level index, 10 entries
    static const std::vector<std::string> dungeonTxts;     // per challenge, 3 entries
    static constexpr int cutSceneTextsPerLevel = 3;
    // 10 rows of 3, row after row: [level, number] is at level * 3 + number.
    static const std::vector<std::string> cutSceneTexts;
    static const std::vector<std::string> cutSceneDungeonTexts;

    // Ends the level with LevelCompleted or LevelFailed unless it has already ended: the first
    // outcome stands (a ring touched as the ninja dies, a wave's last guard falling after it).
    static void endLevel(GameState outcome);

    // Every mutable field back to its value at app start (a fresh run in the same process,
    // such as the next scenario or test).
    static void restoreStartValues();
};

}  // namespace game
