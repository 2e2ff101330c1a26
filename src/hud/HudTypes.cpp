/*
 * Makes the HUD's component types, its dialog enum and the mini-map package known to the type
 * registry under fixed text names.
 */
#include "HudTypes.h"

#include "GP_Menus.h"
#include "HUD.h"
#include "SettingsDialog.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/PackagesTypes.h"

namespace game {

void registerHudTypes(yk::TypeRegistry& types) {
    // Names and numbers repeat the GP_Menus declaration by hand, so a new dialog must be added in
    // both places; 6 and 7 are unused there too.
    types.addEnumValues<GP_Menus>("GP_Menus", {{"GamePlayHUD", -1},
                                               {"LevelCompleted", 0},
                                               {"LevelFaided", 1},
                                               {"LevelPaused", 2},
                                               {"LevelObjective", 3},
                                               {"RateUs", 4},
                                               {"BuyArrowSurriken", 5},
                                               {"Challenge", 8}});
    types.add<HUD>("HUD");
    types.add<SettingsDialog>("SettingsDialog");
    // The HUD's mini-map panel.
    yk::registerPackagesTypes(types);
}

}  // namespace game
