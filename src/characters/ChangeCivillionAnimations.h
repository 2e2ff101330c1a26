#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace game {

// A cheering bystander: faces `pPlayer` and switches between "Victory" and "Clapping" on its
// own ClipPlayer every 3 s; only "Victory" once the level is completed.
class ChangeCivillionAnimations : public yk::Behaviour {
public:
    bool isVictory = false;  // the last draw chose the victory clip
    yk::WaitSeconds delay{3.0f};
    yk::Ref<yk::SceneObject> pPlayer;

    void onStart() override;

    static void reflect(yk::FieldList<ChangeCivillionAnimations>& f);

private:
    yk::Routine cheer();
};

}  // namespace game
