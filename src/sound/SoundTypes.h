#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers the sound manager ("SoundManager") with the engine.
void registerSoundTypes(yk::TypeRegistry& types);
}  // namespace game
