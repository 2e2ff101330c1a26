#pragma once

#include "WalkToStep.h"

namespace game {

// { "step": "pickUp", "object": "<object path>", "within": 60 }
// Runs to a pick-up until it is taken (gone or hidden); standing on it is not enough.
class PickUpStep : public WalkToStep {
public:
    using WalkToStep::WalkToStep;

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    bool arrived() const override { return objectGone(); }
    std::string lateReason() const override;
};

}  // namespace game
