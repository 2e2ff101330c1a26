#pragma once

#include "PlaytestStep.h"

namespace game {

// { "step": "balance", "beam": "<object path>", "within": 30 }
// Crosses a beam on the balancing layer (9): a box whose longer side, x or z, runs from one
// end to the other, its top the walkway. Runs to just before the end nearer the ninja (along
// the navigation mesh where there is one), then along the beam's middle line with the stick,
// the camera turned after him, and done once he stands on the ground past the far end. Fails
// when he falls off on the way.
class BalanceStep : public PlaytestStep {
public:
    BalanceStep(yk::Engine& engine, yk::ScenarioRunner& runner)
        : PlaytestStep(engine, runner, 30) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    // Metres along the beam from its start end, on the ground plane.
    float alongBeam(const yk::Vec3& p) const;

    yk::Ref<yk::SceneObject> beam_;
    std::string path_;
    yk::Vec3 start_{0};
    yk::Vec3 end_{0};
    float length_ = 0;
    bool onIt_ = false;
    bool balanced_ = false;
};

}  // namespace game
