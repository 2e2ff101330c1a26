#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers the guards, civilians and the enemy-wave controller.
void registerCharacterTypes(yk::TypeRegistry& types);
}  // namespace game
