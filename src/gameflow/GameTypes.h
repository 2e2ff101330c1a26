#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers every game component, enumeration and static type with the engine.
void registerGameTypes(yk::TypeRegistry& types);
}  // namespace game
