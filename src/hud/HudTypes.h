#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers the HUD's components.
void registerHudTypes(yk::TypeRegistry& types);
}  // namespace game
