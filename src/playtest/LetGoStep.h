#pragma once

#include "ClimbingStep.h"

namespace game {

// { "step": "letGo", "within": 10 }
// Climbing, lets go with "Jump" and the stick at rest (a drop, no jump), and waits until the
// ninja stands on the ground (up again, after a drop long enough for the ragdoll).
class LetGoStep : public ClimbingStep {
public:
    LetGoStep(yk::Engine& engine, yk::ScenarioRunner& runner) : ClimbingStep(engine, runner, 10) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    std::string from_;
    double nextTap_ = 0;
    double groundedSince_ = -1;
};

}  // namespace game
