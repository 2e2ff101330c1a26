#pragma once

namespace yk {

class TypeRegistry;

// Registers AudioSource and the AudioGroup names ("Effects", "Music").
void registerAudioTypes(TypeRegistry& types);

}  // namespace yk
