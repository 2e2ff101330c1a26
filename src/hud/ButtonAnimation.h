#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Spins its object one full turn about the screen axis in 2 s of real time each time it is
// shown, then squares it up. The interface draws the turn: the button's picture and its
// children's spin about its pivot, while touches still hit the upright rectangle.
class ButtonAnimation : public yk::Behaviour {
public:
    void onEnable() override;
    // The spin's completion hook.
    void resetObject();

    static void reflect(yk::FieldList<ButtonAnimation>& f);
};

}  // namespace game
