#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers the cut-scene behaviours and the interface animations.
void registerCutSceneTypes(yk::TypeRegistry& types);
}  // namespace game
