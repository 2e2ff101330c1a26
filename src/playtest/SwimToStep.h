#pragma once

#include "PlaytestStep.h"

namespace game {

// { "step": "swimTo", "to": "<object path>" or [x, y, z], "depth": 2.5, "radius": 1,
//   "within": 60 }
// Swims to a point. On foot it runs there along the navigation mesh (and straight on where
// the way ends at the water's edge and he stands still); in the water it pushes the stick
// straight for the point with the camera turned after it, so a way out up a ramp or steps is
// best reached by a swimTo to their foot first. Without `depth` the ninja swims at his
// floating depth; with it he dives (the camera tilted down, since under water he swims where
// it looks) and holds that depth, in metres of his feet below the surface. Done within
// `radius` on the ground plane (and, diving, within 0.3 m of the depth); a point on land past
// the water's edge is the way out. Fails when he is not there by the time limit.
class SwimToStep : public PlaytestStep {
public:
    SwimToStep(yk::Engine& engine, yk::ScenarioRunner& runner) : PlaytestStep(engine, runner, 60) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    float depthNow() const;
    bool swimming() const;

    nlohmann::json where_;
    yk::Ref<yk::SceneObject> object_;
    yk::Vec3 goal_{0};
    float radius_ = 1;
    float depth_ = -1;
    float deepest_ = 0;
    bool swam_ = false;
    yk::Vec3 lastPlace_{0};
    double movedAt_ = 0;
    bool straight_ = false;
};

}  // namespace game
