#pragma once

#include "PlaytestStep.h"

namespace game {

// { "step": "wallRun", "wall": "<object path>", "within": 20 }
// Runs along a wall (a box whose longer side, x or z, runs along the ground) close beside
// the face nearer the ninja, from a run-up before its nearer end, and presses "Jump" once
// alongside it, the stick held forward: the jump turns into a wall run. Done once he is back
// on the ground after running on the wall; fails when the jump lands without a wall run or
// the wall ends before he could jump.
class WallRunStep : public PlaytestStep {
public:
    WallRunStep(yk::Engine& engine, yk::ScenarioRunner& runner)
        : PlaytestStep(engine, runner, 20) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    enum class Phase { RunUp, Alongside, InTheAir };
    float along(const yk::Vec3& p) const;
    bool runningOnTheWall() const;

    yk::Ref<yk::SceneObject> wall_;
    std::string path_;
    // The line to run along, beside the face, from the nearer end to the farther.
    yk::Vec3 start_{0};
    yk::Vec3 end_{0};
    float length_ = 0;
    Phase phase_ = Phase::RunUp;
    bool ran_ = false;
    bool leftGround_ = false;
    float jumpHeight_ = 0;
    float highest_ = 0;
};

}  // namespace game
