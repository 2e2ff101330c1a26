/*
 * Opens a gate whose isKeyExist is set, taking away its collider and turning it aside; otherwise
 * the call does nothing.
 */
#include "Door.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr int kGateSound = 1;
}

void Door::reflect(yk::FieldList<Door>& f) {
    f.field("isKeyExist", &Door::isKeyExist).field("isGateOpen", &Door::isGateOpen);
}

void Door::OpenDoor(SoundManager* pSoundManager) {
    if (!isKeyExist) return;
    if (auto* box = sceneObject().getComponent<yk::BoxCollider>()) box->setEnabled(false);
    isGateOpen = true;
    // An absolute angle, not an added turn, so a repeated call leaves the gate at 90 degrees.
    transform().setLocalEulerAngles(yk::Vec3(0, 90, 0));
    if (pSoundManager) pSoundManager->PlaySound(kGateSound);
}

}  // namespace game
