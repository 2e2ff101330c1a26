/*
 * Drives the ninja over a beam using BotControls. begin checks the object, works out the two ends
 * of its top and runs the first tick; later ticks do the run-up, then the crossing, while watching
 * for a fall. Progress is measured by alongBeam, which relies on start_ and end_ being set and
 * apart on the ground plane.
 */
#include "BalanceStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// Where the run-up ends: this far before the start end, this near that spot.
constexpr float kRunUp = 1.2f;
constexpr float kRunUpReach = 0.4f;
// The ninja steers for a point this far ahead on the middle line.
constexpr float kLookAhead = 1.2f;
// Past the far end by this much, on the ground, the beam is crossed.
constexpr float kPastTheEnd = 0.6f;
// Lower than the walkway by this much is off the beam.
constexpr float kFallen = 0.5f;
// The error text in begin spells this number out, so both change together.
constexpr int kBalancingLayer = 9;
}  // namespace

BalanceStep::Status BalanceStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("beam") || !step["beam"].is_string())
        return error = "beam: expected an object path", Status::Failed;
    yk::SceneObject* o = access_.findObject(step["beam"].get<std::string>(), error);
    if (!o) return error = "beam: " + error, Status::Failed;
    // Kept as text so that tick can still name the beam once the object is gone.
    path_ = o->path();
    if (o->layer() != kBalancingLayer || !o->getComponent<yk::Collider>())
        return error = "beam: " + path_ + " is no beam (a collider on layer 9)", Status::Failed;
    beam_ = o;
    const yk::Transform& t = o->transform();
    const yk::Vec3 scale = t.lossyScale();
    // Picks half of the longer side in local units. With a scale of (0.3, 0.2, 8) the ends lie at
    // local z -0.5 and 0.5, and equal sides count as z.
    const yk::Vec3 axis =
        std::abs(scale.x) > std::abs(scale.z) ? yk::Vec3(0.5f, 0, 0) : yk::Vec3(0, 0, 0.5f);
    yk::Vec3 a = t.transformPoint(yk::Vec3(0, 0.5f, 0) - axis);
    yk::Vec3 b = t.transformPoint(yk::Vec3(0, 0.5f, 0) + axis);
    const yk::Vec3 at = bot_.playerPosition();
    // The nearer end becomes the start, so a beam can be crossed either way.
    if (BotControls::flatDistance(at, b) < BotControls::flatDistance(at, a)) std::swap(a, b);
    start_ = a;
    end_ = b;
    length_ = BotControls::flatDistance(a, b);
    // Without a flat length the direction could not be normalized, nor s divided by length_ in
    // tick.
    if (length_ < 1e-3f) return error = "beam: " + path_ + " has no length", Status::Failed;
    return tick(error);
}

// Negative before the start and above length_ past the end; sideways offset does not count. From
// (0, 0, 0) toward (0, 0, 8), the point (1, 0, 3) gives 3.
float BalanceStep::alongBeam(const yk::Vec3& p) const {
    const yk::Vec3 u = glm::normalize(yk::Vec3(end_.x - start_.x, 0, end_.z - start_.z));
    return glm::dot(yk::Vec3(p.x - start_.x, 0, p.z - start_.z), u);
}

BalanceStep::Status BalanceStep::tick(std::string& error) {
    if (!beam_) return error = path_ + " is gone", Status::Failed;
    const HeroCtrl* hero = bot_.hero();
    const yk::Vec3 at = bot_.playerPosition();
    const yk::Vec3 u = glm::normalize(yk::Vec3(end_.x - start_.x, 0, end_.z - start_.z));
    const float s = alongBeam(at);
    if (!onIt_) {
        const yk::Vec3 runUp = start_ - u * kRunUp;
        // The run-up ends near its spot or as soon as he is within 0.4 m of the start along the
        // axis, so he is not sent back from the beam. onIt_ then stays set.
        if (BotControls::flatDistance(at, runUp) > kRunUpReach && s < -kRunUpReach)
            return bot_.steerTo(runUp, error) ? Status::Running : Status::Failed;
        onIt_ = true;
    }
    // Height is checked only between the ends, as the ground beyond them may lie lower. On a 10 m
    // beam rising from 2 to 3, the walkway at s = 4 is 2.4, so below 1.9 he has fallen.
    if (s > 0 && s < length_) {
        const float walkway = start_.y + (end_.y - start_.y) * (s / length_);
        if (at.y < walkway - kFallen) {
            char text[96];
            std::snprintf(text, sizeof text, " %.1f m along its %.1f m", s, length_);
            return error = "fell off " + path_ + text, Status::Failed;
        }
        // Remembers whether the animator ever showed balancing. It is reported with the result but
        // does not decide it.
        if (const auto* anim = hero->sceneObject().getComponent<yk::Animator>())
            balanced_ = balanced_ || anim->getBool("Balancing");
    }
    // Past the end but still in the air he keeps running until he lands.
    if (s >= length_ + kPastTheEnd && hero->Grounded()) {
        bot_.stop();
        record({{"beam", path_}, {"ended", "crossed"}, {"balanced", balanced_}});
        return Status::Done;
    }
    // Steer for a point ahead on the middle line: off it, the heading leans back toward it.
    const float ahead = std::min(s + kLookAhead, length_ + kPastTheEnd + kLookAhead);
    // At s = 3 the aim lies at 4.2 m; on an 8 m beam it stops at 9.8 m.
    const yk::Vec3 aim = start_ + u * ahead;
    yk::Vec3 heading(aim.x - at.x, 0, aim.z - at.z);
    // Standing on the aim point leaves no direction to normalize, so the beam's own is used.
    if (glm::length(heading) < 1e-4f) heading = u;
    bot_.runAlong(glm::normalize(heading));
    return Status::Running;
}

// onIt_ tells whether time ran out on the run-up or on the crossing.
std::string BalanceStep::lateReason() const {
    const yk::Vec3 at = bot_.playerPosition();
    char text[128];
    std::snprintf(text, sizeof text, " (at %.2f, %.2f, %.2f, %.1f m along its %.1f m)", at.x, at.y,
                  at.z, alongBeam(at), length_);
    return (onIt_ ? "did not cross " : "did not reach the start of ") + path_ + text;
}

}  // namespace game
