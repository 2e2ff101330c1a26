/*
 * Runs the ninja beside a box-shaped wall and has him jump there so that the jump becomes a wall
 * run. The wall's transform is turned once into a line beside its nearer face, start_ to end_, and
 * progress is measured in metres along it. The phases go one way, RunUp to Alongside to InTheAir,
 * and one tick may pass through the first two. The landing decides between success and failure.
 */
#include "WallRunStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// The wall-run rays reach half a metre from the ninja's centre: run this near the face.
constexpr float kBesideTheFace = 0.35f;
// The run-up starts this far before the wall's nearer end, and counts as reached this near.
constexpr float kRunUp = 2.5f;
constexpr float kRunUpReach = 0.5f;
// The jump comes this far along the wall.
constexpr float kJumpAfter = 1.0f;
// Aiming at a point ahead on the line, not at its end, brings him back beside the face when he
// drifts; a larger value corrects more gently.
constexpr float kLookAhead = 1.5f;
}  // namespace

WallRunStep::Status WallRunStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("wall") || !step["wall"].is_string())
        return error = "wall: expected an object path", Status::Failed;
    yk::SceneObject* o = access_.findObject(step["wall"].get<std::string>(), error);
    if (!o) return error = "wall: " + error, Status::Failed;
    path_ = o->path();
    if (!o->getComponent<yk::Collider>())
        return error = "wall: " + path_ + " has no collider", Status::Failed;
    wall_ = o;
    const yk::Transform& t = o->transform();
    const yk::Vec3 scale = t.lossyScale();
    // The longer horizontal side is the running direction: a box scaled 6, 3, 0.4 runs along x.
    const bool alongX = std::abs(scale.x) > std::abs(scale.z);
    const yk::Vec3 axis = alongX ? yk::Vec3(0.5f, 0, 0) : yk::Vec3(0, 0, 0.5f);
    // The face toward the ninja, and the line beside it.
    const yk::Vec3 across = alongX ? yk::Vec3(0, 0, 1) : yk::Vec3(1, 0, 0);
    const yk::Vec3 sideLocal = t.inverseTransformPoint(bot_.playerPosition());
    // The sign of the ninja's local coordinate across the wall tells which face he is nearer to;
    // exactly 0 takes the positive one.
    const float side = (alongX ? sideLocal.z : sideLocal.x) >= 0 ? 1.0f : -1.0f;
    yk::Vec3 faceOut = t.transformDirection(across * side);
    faceOut = glm::normalize(yk::Vec3(faceOut.x, 0, faceOut.z));
    const float halfThickness = 0.5f * std::abs(alongX ? scale.z : scale.x);
    const yk::Vec3 centre = t.position();
    // From the wall's middle to the line: a wall 0.4 m thick gives 0.2 + 0.35 = 0.55 m.
    const yk::Vec3 offset = faceOut * (halfThickness + kBesideTheFace);
    yk::Vec3 a = t.transformPoint(-axis) + offset, b = t.transformPoint(axis) + offset;
    a.y = b.y = centre.y;
    const yk::Vec3 at = bot_.playerPosition();
    // The line must start at the end nearer the ninja, since the run-up, the jump and the end test
    // all count from start_.
    if (BotControls::flatDistance(at, b) < BotControls::flatDistance(at, a)) std::swap(a, b);
    start_ = a;
    end_ = b;
    length_ = BotControls::flatDistance(a, b);
    // At least 2 m, so that a metre of wall is left after the jump point.
    if (length_ < kJumpAfter + 1) return error = "wall: " + path_ + " is too short", Status::Failed;
    return tick(error);
}

float WallRunStep::along(const yk::Vec3& p) const {
    const yk::Vec3 u = glm::normalize(yk::Vec3(end_.x - start_.x, 0, end_.z - start_.z));
    // Negative before the wall: -2.5 at the run-up point, 0 at start_, length_ at end_. The length
    // check in begin keeps the vector from being zero here.
    return glm::dot(yk::Vec3(p.x - start_.x, 0, p.z - start_.z), u);
}

bool WallRunStep::runningOnTheWall() const {
    const auto* anim = bot_.hero()->sceneObject().getComponent<yk::Animator>();
    return anim && (anim->getBool("WallRunL") || anim->getBool("WallRunR"));
}

WallRunStep::Status WallRunStep::tick(std::string& error) {
    if (!wall_) return error = path_ + " is gone", Status::Failed;
    const HeroCtrl* hero = bot_.hero();
    const yk::Vec3 at = bot_.playerPosition();
    const yk::Vec3 u = glm::normalize(yk::Vec3(end_.x - start_.x, 0, end_.z - start_.z));
    const float s = along(at);
    if (phase_ == Phase::RunUp) {
        const yk::Vec3 runUp = start_ - u * kRunUp;
        // Steers only while he is still behind the run-up point. From s = -1 he goes straight on
        // alongside instead of being sent back.
        if (BotControls::flatDistance(at, runUp) > kRunUpReach && s < -kRunUp)
            return bot_.steerTo(runUp, error) ? Status::Running : Status::Failed;
        phase_ = Phase::Alongside;
    }
    if (phase_ == Phase::Alongside) {
        if (s >= length_)
            return error = "ran past the end of " + path_ + " without a jump", Status::Failed;
        // All three must hold on the same tick; until they do he runs on, and fails at the wall's
        // end.
        if (s >= kJumpAfter && hero->Grounded() && hero->canWallRun) {
            bot_.tap("Jump");
            phase_ = Phase::InTheAir;
            jumpHeight_ = highest_ = at.y;
        }
    } else {
        highest_ = std::max(highest_, at.y);
        // Remembered, because the animator's flags may be off again by the time he lands.
        ran_ = ran_ || runningOnTheWall();
        // He may still be grounded just after the press; without this flag that would pass for the
        // landing.
        leftGround_ = leftGround_ || !hero->Grounded();
        if (leftGround_ && hero->Grounded()) {
            if (!ran_)
                return error = "jumped beside " + path_ + " but ran no wall run", Status::Failed;
            bot_.stop();
            record(
                {{"wall", path_}, {"ended", "ran on the wall"}, {"rise", highest_ - jumpHeight_}});
            return Status::Done;
        }
    }
    // Along the line beside the face, the stick held forward (a wall run needs it).
    const yk::Vec3 aim = start_ + u * (s + kLookAhead);
    yk::Vec3 heading(aim.x - at.x, 0, aim.z - at.z);
    if (glm::length(heading) < 1e-4f) heading = u;
    bot_.runAlong(glm::normalize(heading));
    return Status::Running;
}

std::string WallRunStep::lateReason() const {
    const yk::Vec3 at = bot_.playerPosition();
    char text[128];
    std::snprintf(text, sizeof text, " (at %.2f, %.2f, %.2f, %.1f m along its %.1f m)", at.x, at.y,
                  at.z, along(at), length_);
    return (phase_ == Phase::RunUp ? "did not reach the run-up to " : "did not run along ") +
           path_ + text;
}

}  // namespace game
