/*
 * Makes the two camera components and the camera mode enumeration known by name to the registry
 * the caller passes in.
 */
#include "CameraTypes.h"

#include "HeroCamera.h"
#include "ShakeCamera.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCameraTypes(yk::TypeRegistry& types) {
    types.addEnum<HeroCamera::CameraState>("CameraState", {"FirstPerson", "ThirdPerson", "Orbit"});
    types.add<HeroCamera>("HeroCamera");
    types.add<ShakeCamera>("ShakeCamera");
}

}  // namespace game
