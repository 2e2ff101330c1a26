/*
 * Defines the process-wide state, scene names, link settings and mission texts that other code
 * uses by name. A level's outcome goes through endLevel, which keeps the first one, and
 * restoreStartValues puts the run state back. The strings and lists are built during static
 * initialisation, whose order across source files is not fixed, so a static initialiser in another
 * file must not read them.
 */
#include "GameConstants.h"

namespace game {

const std::string GameConstants::MAIN_SCREEN = "MainMenu";
const std::string GameConstants::GAMEPLAY_SCREEN = "GamePlay";
const std::string GameConstants::LOADING_SCREEN = "Loading";

std::string GameConstants::Game_Package_Name = "com.tolva.yamikage";
// The package name is written out again here, not taken from Game_Package_Name, so replacing that
// setting leaves this link as it was.
std::string GameConstants::Rate_Us_URL = "market://details?id=com.tolva.yamikage";
std::string GameConstants::More_Game_URL = "market://search?q=pub:Tolva";
std::string GameConstants::Game_PrivacyPolicy_URL = "https://tolva.example/privacy-policy";

const std::string GameConstants::UnlockedLevelKey = "unlockedLevel_ep";
const std::string GameConstants::RateUsKey = "RateUS";

// The start values from here to CivillionDiedCounter are repeated in restoreStartValues; change
// both together, or a later run in the same process starts differently from the first.
std::string GameConstants::currentScene = "MainMenu";
int GameConstants::currentLevel = 0;
int GameConstants::unlockedLevel = 0;
GameState GameConstants::currentGameState = GameState::GamePlay;
bool GameConstants::isDungeonModeActivated = false;
int GameConstants::currentDungeonLevel = 0;
bool GameConstants::isGamePlayVisited = false;
bool GameConstants::isLevelSelectionMenu = false;
bool GameConstants::isLevelSelection = false;
bool GameConstants::isShieldVisible = false;
bool GameConstants::isTrackedByEnemy = false;
int GameConstants::EnemyDiedCounter = 0;
int GameConstants::EnemyDiedByArrowCounter = 0;
int GameConstants::EnemyDiedBySurrikenCounter = 0;
int GameConstants::CivillionDiedCounter = 0;

// Neighbouring literals with no comma between them join into one entry, as at index 1. A comma
// lost between two entries would merge them and shift the texts of the later levels.
const std::vector<std::string> GameConstants::objectiveTexts = {
    "Kill the gate keepers and go inside the castle to find your targets!",
    "Kill the captain guards with bow and collect the treasure-chest key. Keep some distance "
    "otherwise they will locate you!",
    "Takeout the other captain guards with bow and collect the more arrows!",
    "Collect the Royal's documents. Eliminate the 6 guards on the way!",
    "Kill all the Royal's guards! ",
    "Takeout 4 captain guards and collect the Spell book.",
    "Kill the captain guards guarding the castle from the towers. Hint: Use surrikens for them!",
    "Kill King's personal gurads which placed on top of the building and collects the "
    "Treasure-Chest.",
    "Find and collect the Treasure-Chest",
    "Accept the final challenge, and kill all of guards and Gladiators.",
};
const std::vector<std::string> GameConstants::dungeonTxts = {
    "The best way to survive is to kill them all.",
    "The best way to survive is to kill all guards and Gladiators.",
    "The best way to survive is to kill them all.",
};
// Level 3, number 0 is entry 3 * 3 + 0 = 9, and level 9 starts at entry 27. Each slot has to stay,
// even a blank one, or the later rows shift.
const std::vector<std::string> GameConstants::cutSceneTexts = {
    // level 0
    "You're inside the caslt now! Move ahead and find your targets.",
    "These are the castle guards, you should kill them all.",
    "Warning! He is the captain guard, Use bow to kill him. Hint: Stay away from his sight.",
    // level 1
    "Now, Use bow & arrow to kill captain guards and stay away from them.",
    "Don't move ahead before killing him. Otherwise he'll see you.",
    "Kill him before you move forward.",
    // level 2
    "Kill him with surrikens and go upstairs!",
    "Be aware! He'll catch you. So, Find another way to go up. ",
    "Kill him with surrikens!",
    // level 3
    "Kill any 5 guards and collect the lockup key from secret chamber of castle.",
    "",
    "",
    // level 4
    "Kill everyone who come into your way to Escape the prisoners. Good Luck!",
    "",
    "",
    // level 5
    "",
    "",
    "",
    // level 6
    "",
    "",
    "",
    // level 7
    "",
    "",
    "",
    // level 8
    "",
    "",
    "",
    // level 9
    "Kill all of them and get the treasure chest. Best of Luck!",
    "",
    "",
};
const std::vector<std::string> GameConstants::cutSceneDungeonTexts = {
    "Kill all of them and get free coins. Best of Luck!",
};

// Once LevelFailed is set, a LevelCompleted from a wave's last step changes nothing. This holds
// until currentGameState is assigned directly, as restoreStartValues does.
void GameConstants::endLevel(GameState outcome) {
    if (currentGameState == GameState::LevelCompleted || currentGameState == GameState::LevelFailed)
        return;
    currentGameState = outcome;
}

// Leaves the link settings alone, so values replaced at start-up survive the reset.
void GameConstants::restoreStartValues() {
    currentScene = MAIN_SCREEN;
    currentLevel = 0;
    unlockedLevel = 0;
    currentGameState = GameState::GamePlay;
    isDungeonModeActivated = false;
    currentDungeonLevel = 0;
    isGamePlayVisited = false;
    isLevelSelectionMenu = false;
    isLevelSelection = false;
    isShieldVisible = false;
    isTrackedByEnemy = false;
    EnemyDiedCounter = 0;
    EnemyDiedByArrowCounter = 0;
    EnemyDiedBySurrikenCounter = 0;
    CivillionDiedCounter = 0;
}

}  // namespace game
