#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers HeroCamera, ShakeCamera and the CameraState enumeration.
void registerCameraTypes(yk::TypeRegistry& types);
}  // namespace game
