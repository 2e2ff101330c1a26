#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Lights the children of its object one after another, `delayFactor` seconds each, in an
// endless loop that starts again at child 0 each time the object is shown.
class ArrowAnimations : public yk::Behaviour {
public:
    float delayFactor = 0.2f;
    int currentIndex = -1;  // the child shown last

    void onEnable() override;
    yk::Routine showArrows();

    static void reflect(yk::FieldList<ArrowAnimations>& f);

private:
    void step();
    void setChildActive(int index, bool active);
};

}  // namespace game
