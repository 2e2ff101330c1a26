#include "ClimbStep.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// Where the run to the foot ends: this far in front of the edge, this near that spot.
constexpr float kFootDistance = 0.9f;
// Going down, he stands this far behind the edge on the top.
constexpr float kBehindTheEdge = 0.6f;
constexpr float kOffTheTop = 0.5f;
constexpr float kWalkNearTheEdge = 2.0f;
constexpr float kWalk = 0.4f;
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
    if (step.contains("down")) {
        if (!step["down"].is_boolean())
            return error = "down: expected true or false", Status::Failed;
        down_ = step["down"].get<bool>();
    }
    if (down_ && o->name() == "climbWall")
        return error = "object: " + path_ + " is a climbing wall, which is not taken from above",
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

yk::Vec3 ClimbStep::standingSpot() const {
    const float yaw = faceYaw(*object_) * yk::math::kDegToRad;
    const yk::Vec3 into(std::sin(yaw), 0, std::cos(yaw));
    return edgePoint() + into * (down_ ? kBehindTheEdge : -kFootDistance);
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

bool ClimbStep::offTheTop(std::string& error) const {
    if (!down_ || bot_.playerPosition().y >= object_->transform().position().y - kOffTheTop)
        return false;
    error = "not on top of " + path_ + " (at " + where() + "): going down starts above the edge";
    return true;
}

ClimbStep::Status ClimbStep::toTheFoot(std::string& error) {
    if (offTheTop(error)) return Status::Failed;
    const yk::Vec3 foot = standingSpot();
    const float distance = BotControls::flatDistance(bot_.playerPosition(), foot);
    if (distance <= kFootReach) {
        phase_ = Phase::Reach;
        return reach(error);
    }
    // On a top, near the drop, he walks the last metres.
    const float deflection = down_ && distance < kWalkNearTheEdge ? kWalk : 1.0f;
    return bot_.steerTo(foot, error, deflection) ? Status::Running : Status::Failed;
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
    if (offTheTop(error)) return Status::Failed;
    const float yaw = faceYaw(*object_);
    const float rad = yaw * yk::math::kDegToRad;
    const yk::Vec3 into(std::sin(rad), 0, std::cos(rad));
    // Facing the face, the camera behind: the stick reads up (or, going down with the drop at
    // his back, pulled back), and the ninja's heading is the camera's.
    const float left = bot_.turnCameraTo(yaw);
    if (down_ && std::abs(left) > kFacing) {
        // With the drop behind him he stands while the camera comes round (the stick at rest
        // leaves his heading alone), then steps back once, which turns him to it, and presses.
        bot_.holdStick(0, 0);
        facing_ = false;
        return Status::Running;
    }
    bot_.holdStick(0, down_ ? -kWalk : 1.0f);
    if (down_ && !facing_) {
        facing_ = true;
        return Status::Running;
    }
    const yk::Vec3 edge = edgePoint();
    const yk::Vec3 at = bot_.playerPosition();
    const float ahead = glm::dot(yk::Vec3(edge.x - at.x, 0, edge.z - at.z), into);
    if (std::abs(left) > kFacing || std::abs(ahead) > kPressDistance) return Status::Running;
    if (presses() >= kMaxPresses) {
        char rise[96];
        std::snprintf(rise, sizeof rise, "%.2f m up from the feet and %.2f m ahead", edge.y - at.y,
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
