#pragma once

#include "ClimbingStep.h"

namespace game {

// { "step": "pullUp", "within": 10 }
// Hanging from an edge that can be climbed over ("climbObjectTop", "climbObjectTopOh", or the
// top of a climbing wall), presses "Climb" with the stick at rest and waits until the ninja
// stands on the top. Fails when he hangs from no such edge or does not come to stand up there.
class PullUpStep : public ClimbingStep {
public:
    PullUpStep(yk::Engine& engine, yk::ScenarioRunner& runner) : ClimbingStep(engine, runner, 10) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    std::string edge_;
    float edgeHeight_ = 0;
    bool pulling_ = false;
};

}  // namespace game
