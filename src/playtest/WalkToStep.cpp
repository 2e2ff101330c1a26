/*
 * Steers the ninja to a point or an object until he is near enough, the object vanishes or play
 * stops. Each tick checks the game state, refreshes the goal from the object, tests for arrival
 * and only then steers, so a moving object is followed.
 */
#include "WalkToStep.h"

#include "gameflow/GameConstants.h"
#include "platform/core/SceneObject.h"

namespace game {

WalkToStep::Status WalkToStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("to"))
        return error = "to: expected an object path or [x, y, z]", Status::Failed;
    where_ = step["to"];
    if (!readPoint(where_, goal_, object_, error)) return error = "to: " + error, Status::Failed;
    namedObject_ = where_.is_string();
    if (step.contains("radius")) {
        if (!step["radius"].is_number() || step["radius"].get<double>() < 0)
            return error = "radius: expected metres", Status::Failed;
        radius_ = step["radius"].get<float>();
    }
    std::string why;
    return tick(why) == Status::Failed ? (error = why, Status::Failed) : Status::Running;
}

bool WalkToStep::objectGone() const {
    const yk::SceneObject* o = object_.get();
    // A plain point names no object, so its empty object_ must not count as gone.
    return namedObject_ && (!o || o->pendingDestroy() || !o->activeInHierarchy());
}

bool WalkToStep::arrived() const {
    // A vanished object ends the walk at whatever distance the ninja still is.
    return objectGone() || BotControls::flatDistance(bot_.playerPosition(), goal_) <= radius_;
}

WalkToStep::Status WalkToStep::tick(std::string& error) {
    if (GameConstants::currentGameState != GameState::GamePlay) {
        record({{"to", where_}, {"ended", "play stopped"}});
        return Status::Done;
    }
    // Once the object is gone or hidden, goal_ keeps the last place it was seen.
    if (const yk::SceneObject* o = object_.get(); o && !objectGone())
        goal_ = o->transform().position();
    if (arrived()) {
        record({{"to", where_}, {"ended", "arrived"}});
        return Status::Done;
    }
    return bot_.steerTo(goal_, error) ? Status::Running : Status::Failed;
}

std::string WalkToStep::lateReason() const {
    const yk::Vec3 at = bot_.playerPosition();
    return "did not reach " + where_.dump() + " (stopped at " + std::to_string(at.x) + ", " +
           std::to_string(at.z) + ", " + std::to_string(BotControls::flatDistance(at, goal_)) +
           " m away)";
}

}  // namespace game
