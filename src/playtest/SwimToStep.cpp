#include "SwimToStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameflow/GameConstants.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// How near the wanted depth counts, and the steepest the camera tilts for a dive or a climb
// back up (the camera itself stops at -50 and 60 degrees).
constexpr float kDepthReach = 0.3f;
constexpr float kSteepestTilt = 45;
constexpr float kTiltPerMetre = 40;
// On foot, standing within this much for this long is a way that ends short of the water.
constexpr float kProgress = 0.3f;
constexpr double kStalled = 1.0;
}  // namespace

SwimToStep::Status SwimToStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("to"))
        return error = "to: expected an object path or [x, y, z]", Status::Failed;
    where_ = step["to"];
    if (!readPoint(where_, goal_, object_, error)) return error = "to: " + error, Status::Failed;
    for (auto [key, into] : {std::pair{"radius", &radius_}, std::pair{"depth", &depth_}}) {
        if (!step.contains(key)) continue;
        if (!step[key].is_number() || step[key].get<float>() <= 0)
            return error = std::string(key) + ": expected metres", Status::Failed;
        *into = step[key].get<float>();
    }
    lastPlace_ = bot_.playerPosition();
    movedAt_ = now();
    return tick(error);
}

bool SwimToStep::swimming() const {
    return bot_.hero()->baseState == BaseState::Swim;
}

float SwimToStep::depthNow() const {
    return bot_.hero()->waterSurfaceY() - bot_.playerPosition().y;
}

SwimToStep::Status SwimToStep::tick(std::string& error) {
    if (GameConstants::currentGameState != GameState::GamePlay) {
        record({{"to", where_}, {"ended", "play stopped"}});
        return Status::Done;
    }
    if (const yk::SceneObject* o = object_.get()) goal_ = o->transform().position();
    const yk::Vec3 at = bot_.playerPosition();
    const float flat = BotControls::flatDistance(at, goal_);
    const bool diving = depth_ > 0;
    if (swimming()) {
        swam_ = true;
        deepest_ = std::max(deepest_, depthNow());
    }
    const bool deepEnough = !diving || (swimming() && std::abs(depthNow() - depth_) <= kDepthReach);
    if (flat <= radius_ && deepEnough) {
        bot_.stop();
        record({{"to", where_},
                {"ended", swimming() ? "arrived swimming" : "arrived on foot"},
                {"swam", swam_},
                {"deepest", deepest_}});
        return Status::Done;
    }
    yk::Vec3 heading(goal_.x - at.x, 0, goal_.z - at.z);
    if (!swimming()) {
        // On foot: to the water (or out of it) as a runner goes. Water may be off the
        // navigation mesh: where the way ends at its edge (he stands still there) he runs
        // straight in.
        if (BotControls::flatDistance(at, lastPlace_) > kProgress) {
            lastPlace_ = at;
            movedAt_ = now();
        } else if (now() - movedAt_ > kStalled) {
            straight_ = true;
        }
        std::string noWay;
        if (!straight_ && bot_.steerTo(goal_, noWay)) return Status::Running;
        if (glm::length(heading) > 1e-4f) bot_.runAlong(glm::normalize(heading));
        return Status::Running;
    }
    straight_ = false;
    movedAt_ = now();
    // Under water the swimmer follows the camera's view: tilt it toward the wanted depth (the
    // floating depth when none), steeper the farther off it he is.
    const HeroCtrl* hero = bot_.hero();
    const float wanted = diving ? depth_ : hero->offsetToSurf;
    const float tilt =
        std::clamp((wanted - depthNow()) * kTiltPerMetre, -kSteepestTilt, kSteepestTilt);
    if (glm::length(heading) < 1e-4f) heading = hero->transform().forward();
    bot_.runAlong(glm::normalize(yk::Vec3(heading.x, 0, heading.z)), &tilt);
    (void)error;
    return Status::Running;
}

std::string SwimToStep::lateReason() const {
    const yk::Vec3 at = bot_.playerPosition();
    char text[160];
    if (swimming())
        std::snprintf(text, sizeof text, "swimming %.2f m below the surface", depthNow());
    else
        std::snprintf(text, sizeof text, "on foot");
    char place[128];
    std::snprintf(place, sizeof place, " (stopped at %.2f, %.2f, %.2f, %.2f m away, ", at.x, at.y,
                  at.z, BotControls::flatDistance(at, goal_));
    return "did not swim to " + where_.dump() + place + text + ")";
}

}  // namespace game
