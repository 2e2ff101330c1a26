#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Removes (or only hides) its object `time` seconds after each showing.
class DisableMe : public yk::Behaviour {
public:
    bool destroy = true;
    float time = 2;

    void onEnable() override;
    yk::Routine Disable();

    static void reflect(yk::FieldList<DisableMe>& f);
};

}  // namespace game
