#include "ClimbStep.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// Where the run to the foot ends: this far in front of the edge, this near that spot.
constexpr float kFootDistance = 0.9f;
constexpr float kFootReach = 0.5f;
// The press comes once the camera (and so the ninja) faces the wall this closely, with the
// edge no farther ahead than this: the search sweeps a capsule reaching 1.4 m either way.
constexpr float kFacing = 10;
constexpr float kPressDistance = 1.0f;
// Presses that find nothing before the step gives up.
constexpr int kMaxPresses = 4;
// The ends of an edge (local x beyond 0.44) hang in the end pose; hold on well inside.
constexpr float kInsideEnds = 0.3f;
}  // namespace

ClimbStep::Status ClimbStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("object") || !step["object"].is_string())
        return error = "object: expected the path of a climbable object", Status::Failed;
    yk::SceneObject* o = access_.findObject(step["object"].get<std::string>(), error);
    if (!o) return error = "object: " + error, Status::Failed;
    path_ = pathOf(o);
    if (!isClimbable(*o))
        return error = "object: " + path_ + " is no climbable (named \"" + o->name() + "\")",
               Status::Failed;
    if (!((bot_.hero()->climbLayers >> o->layer()) & 1u))
        return error = "object: " + path_ + " is on layer " + std::to_string(o->layer()) +
                       ", which the ninja does not climb",
               Status::Failed;
    if (bot_.hero()->baseState == BaseState::Climb)
        return error = "already climbing " + pathOf(held()), Status::Failed;
    object_ = o;
    return tick(error);
}

bool ClimbStep::isWall() const {
    const yk::SceneObject* o = object_.get();
    return o && (o->name() == "climbWall" || o->name() == "climbArea");
}

yk::Vec3 ClimbStep::edgePoint() const {
    const yk::Transform& t = object_->transform();
    const float x =
        std::clamp(t.inverseTransformPoint(bot_.playerPosition()).x, -kInsideEnds, kInsideEnds);
    return t.transformPoint(yk::Vec3(x, 0, 0));
}

ClimbStep::Status ClimbStep::tick(std::string& error) {
    if (!object_) return error = path_ + " is gone", Status::Failed;
    switch (phase_) {
        case Phase::ToTheFoot:
            return toTheFoot(error);
        case Phase::Reach:
            return reach(error);
        case Phase::Up:
            return up(error);
    }
    return Status::Failed;
}

ClimbStep::Status ClimbStep::toTheFoot(std::string& error) {
    const float yaw = faceYaw(*object_) * yk::math::kDegToRad;
    const yk::Vec3 into(std::sin(yaw), 0, std::cos(yaw));
    const yk::Vec3 foot = edgePoint() - into * kFootDistance;
    if (BotControls::flatDistance(bot_.playerPosition(), foot) <= kFootReach) {
        phase_ = Phase::Reach;
        return reach(error);
    }
    return bot_.steerTo(foot, error) ? Status::Running : Status::Failed;
}

ClimbStep::Status ClimbStep::reach(std::string& error) {
    HeroCtrl* hero = bot_.hero();
    if (hero->baseState == BaseState::Climb) {
        if (held() != object_.get())
            return error = "took hold of " + pathOf(held()) + " instead of " + path_,
                   Status::Failed;
        phase_ = Phase::Up;
        return up(error);
    }
    if (reachSince_ < 0) reachSince_ = now();
    const float yaw = faceYaw(*object_);
    const float rad = yaw * yk::math::kDegToRad;
    const yk::Vec3 into(std::sin(rad), 0, std::cos(rad));
    // Toward the wall, the camera behind: the stick reads up, and the ninja faces the face.
    const float left = bot_.turnCameraTo(yaw);
    bot_.holdStick(0, 1);
    const yk::Vec3 edge = edgePoint();
    const yk::Vec3 at = bot_.playerPosition();
    const float ahead = glm::dot(yk::Vec3(edge.x - at.x, 0, edge.z - at.z), into);
    if (std::abs(left) > kFacing || ahead > kPressDistance) return Status::Running;
    if (presses() >= kMaxPresses) {
        char rise[96];
        std::snprintf(rise, sizeof rise, "%.2f m above the feet and %.2f m ahead", edge.y - at.y,
                      ahead);
        return error = std::string("pressed Climb ") + std::to_string(presses()) + " times at " +
                       where() + " and found nothing to climb (the edge of " + path_ + " is " +
                       rise + "; a standing search reaches from about 1.7 to 5.5 m up)",
               Status::Failed;
    }
    return pressClimb(error) ? Status::Running : Status::Failed;
}

ClimbStep::Status ClimbStep::up(std::string& error) {
    const HeroCtrl* hero = bot_.hero();
    if (hero->baseState != BaseState::Climb || held() != object_.get())
        return error = "let go of " + path_ + " at " + where() + " before hanging from it",
               Status::Failed;
    if (hero->climbState == ClimbState::Edge) {
        bot_.stop();
        record({{"object", path_}, {"ended", "hanging"}, {"height", bot_.playerPosition().y}});
        return Status::Done;
    }
    if (isWall()) {
        // Up the wall to its top, facing it.
        bot_.turnCameraTo(faceYaw(*object_));
        bot_.holdStick(0, 1);
    } else {
        bot_.stop();
    }
    return Status::Running;
}

std::string ClimbStep::lateReason() const {
    switch (phase_) {
        case Phase::ToTheFoot:
            return "did not reach the foot of " + path_ + " (stopped at " + where() + ")";
        case Phase::Reach:
            return "did not take hold of " + path_ + " (at " + where() + ")";
        case Phase::Up:
            return "did not come to hang from " + path_ + " (at " + where() + ")";
    }
    return "did not climb " + path_;
}

}  // namespace game
