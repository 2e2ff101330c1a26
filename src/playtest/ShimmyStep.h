#pragma once

#include "ClimbingStep.h"

namespace game {

// { "step": "shimmy", "to": "<climbable path>" or [x, y, z], "along": 0, "radius": 0.15,
//   "within": 30 }
// Hanging from an edge, shimmies along it with the stick pushed left or right toward the
// target, round the corners on the way (the stick let go and the camera turned with the ninja
// while he goes round, as a player does), until he hangs from the named edge at its local
// `along` (-0.4..0.4 of its width from the middle; 0 is the middle) or along the edge held then
// within `radius` of the point. Fails when the ninja is not hanging, lets go, or comes to an
// edge's end with no corner toward the target (he stops there instead of dropping). A point
// within about 0.9 m of a corner is out of reach: the turn takes over there.
class ShimmyStep : public ClimbingStep {
public:
    ShimmyStep(yk::Engine& engine, yk::ScenarioRunner& runner) : ClimbingStep(engine, runner, 30) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    yk::Vec3 target() const;
    // Whether the target lies on `edge`: the named edge itself, or a point along its span
    // near its line.
    bool onHeldEdge(const yk::SceneObject& edge) const;

    nlohmann::json where_;
    yk::Ref<yk::SceneObject> edge_;
    bool namedEdge_ = false;
    yk::Vec3 point_{0};
    float along_ = 0;
    float radius_ = 0.15f;
    int corners_ = 0;
    bool turning_ = false;
};

}  // namespace game
