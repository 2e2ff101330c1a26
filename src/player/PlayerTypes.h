#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers the player's components and enumerations.
void registerPlayerTypes(yk::TypeRegistry& types);
}  // namespace game
