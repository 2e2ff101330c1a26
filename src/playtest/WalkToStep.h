#pragma once

#include "PlaytestStep.h"

namespace game {

// { "step": "walkTo", "to": "<object path>" or [x, y, z], "radius": 0.8, "within": 60 }
// Runs along the navigation mesh until the ninja stands within `radius` of the point (on the
// ground plane), the object it names is gone or hidden (a ring that was entered), or play
// stops (the level ends).
class WalkToStep : public PlaytestStep {
public:
    WalkToStep(yk::Engine& engine, yk::ScenarioRunner& runner) : PlaytestStep(engine, runner, 60) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;
    virtual bool arrived() const;
    bool objectGone() const;

    nlohmann::json where_;
    yk::Ref<yk::SceneObject> object_;
    bool namedObject_ = false;
    yk::Vec3 goal_{0};
    float radius_ = 0.8f;
};

}  // namespace game
