/*
 * Publishes the gameflow components, the names of GameState and the shared GameConstants values to
 * the type registry. Components are added by type, while GameConstants is described by a lambda
 * that fills a list of static members. Changeable statics go in by address through staticField;
 * values given to constant() get a reader and a writer that refuses. Both kinds refer to the
 * original storage rather than to a snapshot.
 */
#include "GameflowTypes.h"

#include "AnimatedLogo.h"
#include "Door.h"
#include "GameConstants.h"
#include "GameSplash.h"
#include "LevelLoader.h"
#include "Loading.h"
#include "MainMenus.h"
#include "PriestMenuController.h"
#include "Ring.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

using Members = yk::FieldList<yk::StaticMembers>;

// Constants and text tables can be read by name but refuse every write.
template <class V>
void constant(Members& f, std::string name, const V& value) {
    using Tr = yk::FieldTraits<V>;
    // The reader captures `value` by reference, so whatever is passed in must outlive the field
    // list; the name is captured by copy. The last, empty function makes cloning a no-op, as there
    // is no per-object state to carry over.
    f.fields.push_back(
        yk::FieldInfo{name, Tr::typeName(), [&value](const void*) { return Tr::toJson(value); },
                      [name](void*, const yk::Json&, yk::LoadContext&, std::string& err) {
                          // The prefix is fixed, so this helper suits only members of
                          // GameConstants: a write to MAIN_SCREEN reports
                          // "GameConstants.MAIN_SCREEN is a constant".
                          err = "GameConstants." + name + " is a constant";
                          return false;
                      },
                      [](void*, const void*, const yk::CloneMap&) {}});
}

}  // namespace

void registerGameflowTypes(yk::TypeRegistry& types) {
    types.add<GameSplash>("GameSplash");
    types.add<AnimatedLogo>("AnimatedLogo");
    types.add<Loading>("Loading");
    types.add<MainMenus>("MainMenus");
    types.add<PriestMenuController>("PriestMenuController");
    types.add<LevelLoader>("LevelLoader");
    types.add<Ring>("Ring");
    types.add<Door>("Door");
    // The names stand in the order of the enumerators' values, from GamePlay at 0 to
    // LevelObjective at 4; keep both lists in step.
    types.addEnum<GameState>("GameState", {"GamePlay", "LevelCompleted", "LevelFailed",
                                           "LevelPaused", "LevelObjective"});

    types.addStatic("GameConstants", [](Members& f) {
        using G = GameConstants;
        // These two are copied into local statics because constant() keeps a reference. An
        // ordinary local would be gone when the lambda returns, leaving the reader with a dangling
        // reference.
        static const int totalLevels = G::Total_Levels_In_Game;
        static const float shieldTime = G::Shield_Time;
        constant(f, "MAIN_SCREEN", G::MAIN_SCREEN);
        constant(f, "GAMEPLAY_SCREEN", G::GAMEPLAY_SCREEN);
        constant(f, "LOADING_SCREEN", G::LOADING_SCREEN);
        constant(f, "Total_Levels_In_Game", totalLevels);
        constant(f, "Shield_Time", shieldTime);
        f.staticField("Game_Package_Name", &G::Game_Package_Name);
        f.staticField("Rate_Us_URL", &G::Rate_Us_URL);
        f.staticField("More_Game_URL", &G::More_Game_URL);
        f.staticField("Game_PrivacyPolicy_URL", &G::Game_PrivacyPolicy_URL);

        f.staticField("currentScene", &G::currentScene);
        f.staticField("currentLevel", &G::currentLevel);
        f.staticField("unlockedLevel", &G::unlockedLevel);
        f.staticField("currentGameState", &G::currentGameState);
        f.staticField("isDungeonModeActivated", &G::isDungeonModeActivated);
        f.staticField("currentDungeonLevel", &G::currentDungeonLevel);
        f.staticField("isGamePlayVisited", &G::isGamePlayVisited);
        f.staticField("isLevelSelectionMenu", &G::isLevelSelectionMenu);
        f.staticField("isLevelSelection", &G::isLevelSelection);
        f.staticField("isShieldVisible", &G::isShieldVisible);
        f.staticField("isTrackedByEnemy", &G::isTrackedByEnemy);
        f.staticField("EnemyDiedCounter", &G::EnemyDiedCounter);
        f.staticField("EnemyDiedByArrowCounter", &G::EnemyDiedByArrowCounter);
        f.staticField("EnemyDiedBySurrikenCounter", &G::EnemyDiedBySurrikenCounter);
        f.staticField("CivillionDiedCounter", &G::CivillionDiedCounter);

        constant(f, "objectiveTexts", G::objectiveTexts);
        constant(f, "dungeonTxts", G::dungeonTxts);
        constant(f, "cutSceneTexts", G::cutSceneTexts);
        constant(f, "cutSceneDungeonTexts", G::cutSceneDungeonTexts);
        f.staticOperation("restoreStartValues", &G::restoreStartValues);
    });
}

}  // namespace game
