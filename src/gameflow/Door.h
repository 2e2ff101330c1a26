#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace game {

class SoundManager;

// A lock-up gate (object "LockupGate" with a box collider). Swings open when the player
// reaches it, but only where the level says its key is there; civilians held behind it
// watch isGateOpen.
class Door : public yk::Behaviour {
public:
    bool isKeyExist = false;
    bool isGateOpen = false;

    static void reflect(yk::FieldList<Door>& f);

    // The sound manager may be empty.
    void OpenDoor(SoundManager* pSoundManager);
};

}  // namespace game
