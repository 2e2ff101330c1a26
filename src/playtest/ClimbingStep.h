#pragma once

#include <string>

#include "PlaytestStep.h"

namespace game {

// What the climbing steps share: the object the ninja holds, where he is on it, and the
// "Climb" press a touch player could make.
class ClimbingStep : public PlaytestStep {
public:
    using PlaytestStep::PlaytestStep;

protected:
    // In the climbing mode, hanging from an edge or on his way round a corner onto one.
    bool hanging() const;
    yk::SceneObject* held() const;
    // Taps "Climb" no oftener than every few tenths of a second; false with `error` when the
    // HUD does not show its Climb button here. `pressed` says whether this call tapped.
    bool pressClimb(std::string& error, bool* pressed = nullptr);
    int presses() const { return presses_; }
    // The flat heading from the ninja into the climbed face (the object's forward).
    static float faceYaw(const yk::SceneObject& climbable);
    static bool isClimbable(const yk::SceneObject& object);
    std::string where() const;
    // The object's path, with a child's number where siblings share its name (climbables are
    // named by kind, so several often stand side by side).
    static std::string pathOf(const yk::SceneObject* object);

private:
    double nextPress_ = 0;
    int presses_ = 0;
};

}  // namespace game
