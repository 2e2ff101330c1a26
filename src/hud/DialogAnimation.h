#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Slides a dialog in from a random screen edge to the centre of its parent each time it is
// shown; `exitAnimation` slides it out to a random side and hides it.
class DialogAnimation : public yk::Behaviour {
public:
    void onEnable() override;
    void playAnimation();
    void exitAnimation();
    // The exit's completion hook.
    void hideObject();

    static void reflect(yk::FieldList<DialogAnimation>& f);

private:
    int drawSide();

    // A dialog's sides come from a generator of its own, seeded from the run's seed and its
    // name: sliding a dialog in leaves the draws of the game's play as they were.
    yk::Random sides_;
    bool seeded_ = false;
};

}  // namespace game
