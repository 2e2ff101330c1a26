/*
 * Runs the walk step with the object as its goal, leaving `arrived` to tell when it ends.
 */
#include "PickUpStep.h"

namespace game {

PickUpStep::Status PickUpStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("object") || !step["object"].is_string())
        return error = "object: expected an object path", Status::Failed;
    // A copy, because `step` is const and the walk reads its own fields.
    nlohmann::json walk = step;
    walk["to"] = step["object"];
    walk["radius"] = 0.0;
    return WalkToStep::begin(walk, error);
}

std::string PickUpStep::lateReason() const {
    return "did not pick up " + where_.dump();
}

}  // namespace game
