#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace game {

// A struck body lights up for a moment: its drawn tint (the SkinnedMeshRenderer's material
// colour on its object) jumps to a hot colour and comes back after `seconds` of game time.
// Made on the body the first time it is struck (HitFlash::on); a blow during a flash makes it
// last from that blow.
class HitFlash : public yk::Behaviour {
public:
    yk::Color color{3.0f, 1.1f, 0.9f, 1};
    float seconds = 0.12f;

    // Flashes the body of `body` (a character with a SkinnedMeshRenderer); nothing without one.
    static void on(yk::SceneObject& body);
    void Flash();
    bool isFlashing() const { return flashing_; }

    void onDisable() override;
    static void reflect(yk::FieldList<HitFlash>& f);

private:
    yk::Routine fade();
    void restore();

    bool flashing_ = false;
    yk::Color rest_{1, 1, 1, 1};
    yk::RoutineHandle running_{};
};

}  // namespace game
