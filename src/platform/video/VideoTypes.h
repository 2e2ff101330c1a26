#pragma once

namespace yk {
class TypeRegistry;

// Registers "VideoPlayer". The app also adds the module:
// engine.addModule(std::make_unique<VideoSystem>()).
void registerVideoTypes(TypeRegistry& types);
}  // namespace yk
