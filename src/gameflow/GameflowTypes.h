#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers the shared state (static type "GameConstants") and the GameState enumeration.
void registerGameflowTypes(yk::TypeRegistry& types);
}  // namespace game
