#include "HudTypes.h"

#include "HUD.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerHudTypes(yk::TypeRegistry& types) {
    types.add<HUD>("HUD");
}

}  // namespace game
