#include "BotControls.h"

#include <algorithm>
#include <cmath>

#include "camera/HeroCamera.h"
#include "hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/Button.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// The camera's yaw per touchpad unit at an xSpeed of 1 (as the camera reads the drag).
constexpr float kYawPerUnitAndSpeed = 0.02f;
// Fastest turn the bot asks of the camera, degrees per frame.
constexpr float kMaxTurnPerFrame = 12.0f;
// A route corner counts as passed this near.
constexpr float kCornerReach = 0.6f;
// Routes are asked for again this often (guards move, the ninja drifts).
constexpr double kRouteLifetime = 1.0;

}  // namespace

float BotControls::yawOf(const yk::Vec3& d) {
    return std::atan2(d.x, d.z) * yk::math::kRadToDeg;
}

float BotControls::wrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

BotControls::BotControls(yk::Engine& engine, yk::ScenarioRunner& runner)
    : engine_(engine), runner_(runner) {}

BotControls::~BotControls() {
    stop();
}

bool BotControls::findPlayer(std::string& error) {
    hero_ = engine_.findObjectOfType<HeroCtrl>();
    if (!hero_) return error = "no player in the scene", false;
    camera_ = hero_->cam.get();
    return true;
}

yk::Vec3 BotControls::playerPosition() const {
    return hero_ ? hero_->transform().position() : yk::Vec3(0);
}

float BotControls::flatDistance(const yk::Vec3& a, const yk::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float BotControls::cameraYaw() const {
    const yk::SceneObject* view = camera_.get();
    const yk::Vec3 f = view ? view->transform().forward() : hero_->transform().forward();
    return yawOf(f);
}

float BotControls::cameraPitch() const {
    // The camera takes a tilt a frame late: its own angle is the one to go by.
    if (const HeroCamera* c = hero_ ? hero_->sceneObject().getComponent<HeroCamera>() : nullptr)
        return std::clamp(c->yAngl, float(c->minAngleY), float(c->maxAngleY));
    const yk::SceneObject* view = camera_.get();
    if (!view) return 0;
    const yk::Vec3 f = view->transform().forward();
    return std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * yk::math::kRadToDeg;
}

bool BotControls::steerTo(const yk::Vec3& goal, std::string& error, float deflection) {
    yk::Vec3 d(0);
    if (!routeHeading(goal, d, error)) return false;
    if (glm::length(d) < 1e-4f) {
        stop();
        return true;
    }
    runAlong(d, nullptr, deflection);
    return true;
}

void BotControls::runAlong(const yk::Vec3& heading, const float* pitch, float deflection) {
    turnCameraTo(yawOf(heading), pitch);
    pushStick(heading * deflection);
    steering_ = true;
}

bool BotControls::routeHeading(const yk::Vec3& goal, yk::Vec3& heading, std::string& error) {
    heading = yk::Vec3(0);
    if (!hero_) return error = "the player is gone", false;
    const yk::Vec3 at = playerPosition();
    const double now = engine_.time().unscaledTime();
    const auto* nav = engine_.module<yk::NavigationWorld>();
    const bool stale = routeTime_ < 0 || now - routeTime_ >= kRouteLifetime ||
                       flatDistance(goal, routeGoal_) > 1.0f || corner_ >= corners_.size();
    if (stale) {
        corners_.clear();
        corner_ = 0;
        if (nav && nav->navMesh()) {
            const yk::NavPath path = nav->findPath(at, goal);
            if (!path.found()) return error = "no way on the navigation mesh", false;
            corners_ = path.corners;
        } else {
            corners_ = {goal};  // no mesh: straight ahead
        }
        routeGoal_ = goal;
        routeTime_ = now;
    }
    while (corner_ + 1 < corners_.size() && flatDistance(at, corners_[corner_]) < kCornerReach)
        ++corner_;
    const yk::Vec3 next = corner_ < corners_.size() ? corners_[corner_] : goal;
    yk::Vec3 d(next.x - at.x, 0, next.z - at.z);
    if (glm::length(d) < 1e-4f) d = yk::Vec3(goal.x - at.x, 0, goal.z - at.z);
    if (glm::length(d) >= 1e-4f) heading = glm::normalize(d);
    return true;
}

void BotControls::faceTowards(const yk::Vec3& point) {
    const yk::Vec3 at = playerPosition();
    yk::Vec3 d(point.x - at.x, 0, point.z - at.z);
    engine_.virtualInput().overrideAxis("Horizontal", 0);
    engine_.virtualInput().overrideAxis("Vertical", 0);
    steering_ = true;
    if (glm::length(d) < 1e-4f) return;
    turnCamera(glm::normalize(d));
}

void BotControls::backAwayFrom(const yk::Vec3& point) {
    const yk::Vec3 at = playerPosition();
    yk::Vec3 d(point.x - at.x, 0, point.z - at.z);
    if (glm::length(d) < 1e-4f) d = hero_->transform().forward();
    d = glm::normalize(yk::Vec3(d.x, 0, d.z));
    turnCamera(d);
    pushStick(-d);
    steering_ = true;
}

void BotControls::stepAround(const yk::Vec3& point, float side) {
    const yk::Vec3 at = playerPosition();
    yk::Vec3 d(point.x - at.x, 0, point.z - at.z);
    if (glm::length(d) < 1e-4f) d = hero_->transform().forward();
    d = glm::normalize(yk::Vec3(d.x, 0, d.z));
    turnCamera(d);
    pushStick(yk::Vec3(d.z, 0, -d.x) * (side > 0 ? 1.0f : -1.0f));
    steering_ = true;
}

yk::Vec3 BotControls::cameraPivot() const {
    const HeroCamera* view = hero_ ? hero_->sceneObject().getComponent<HeroCamera>() : nullptr;
    return playerPosition() + yk::Vec3(0, (view ? view->heroHeight : 2.0f) / 1.2f, 0);
}

float BotControls::aimAt(const yk::Vec3& point) {
    yk::VirtualInput& vi = engine_.virtualInput();
    vi.overrideAxis("Horizontal", 0);
    vi.overrideAxis("Vertical", 0);
    steering_ = true;
    if (!hero_) return 0;
    // The camera looks through its pivot above the ninja, in orbit and in third person alike:
    // its sight line meets the point once it looks from there at it.
    const yk::Vec3 d = point - cameraPivot();
    const float flat = std::hypot(d.x, d.z);
    if (flat < 1e-3f) return 0;
    const float yawOff = wrapDegrees(yawOf(d) - cameraYaw());
    const float pitchOff = std::atan2(-d.y, flat) * yk::math::kRadToDeg - cameraPitch();
    turnCameraBy(yawOff, pitchOff);
    return std::max(std::abs(yawOff), std::abs(pitchOff));
}

void BotControls::pushStick(const yk::Vec3& d) {
    // Full deflection: the ninja runs. The stick is read in the camera's frame.
    const float yaw = cameraYaw() * yk::math::kDegToRad;
    const yk::Vec3 forward(std::sin(yaw), 0, std::cos(yaw));
    const yk::Vec3 right(std::cos(yaw), 0, -std::sin(yaw));
    yk::VirtualInput& vi = engine_.virtualInput();
    vi.overrideAxis("Vertical", glm::dot(d, forward));
    vi.overrideAxis("Horizontal", glm::dot(d, right));
}

void BotControls::turnCamera(const yk::Vec3& d) {
    turnCameraBy(wrapDegrees(yawOf(d) - cameraYaw()));
}

void BotControls::turnCameraBy(float yawDegrees, float pitchDegrees) {
    const HeroCamera* view = hero_ ? hero_->sceneObject().getComponent<HeroCamera>() : nullptr;
    const float speed = view && view->xSpeed > 1e-3f ? view->xSpeed : 100.0f;
    const float delta = std::clamp(yawDegrees, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    // A drag up tilts the view up, unless the camera inverts it.
    const float pitchSpeed = view && view->ySpeed > 1e-3f ? view->ySpeed : 100.0f;
    const float tilt = std::clamp(pitchDegrees, -kMaxTurnPerFrame, kMaxTurnPerFrame) *
                       (view && view->invertMouseY ? 1.0f : -1.0f);
    const yk::Vec2 drag(delta / (speed * kYawPerUnitAndSpeed),
                        tilt / (pitchSpeed * kYawPerUnitAndSpeed));
    engine_.virtualInput().overrideTouchpad(drag);
    // A finger on the touchpad also moves the pointer, which the orbiting camera (the ninja
    // standing) reads for its tilt.
    if (drag.y != 0) {
        const float height = std::max(1.0f, engine_.input().screenSize().y);
        engine_.input().setAxis("Mouse Y",
                                drag.y / (HeroCamera::kPointerUnitsPerPixel * 720.0f / height));
    }
}

float BotControls::turnCameraTo(float yaw, const float* pitch) {
    const float left = wrapDegrees(yaw - cameraYaw());
    turnCameraBy(left, pitch ? *pitch - cameraPitch() : 0.0f);
    steering_ = true;
    return left;
}

void BotControls::holdStick(float h, float v) {
    yk::VirtualInput& vi = engine_.virtualInput();
    vi.overrideAxis("Horizontal", h);
    vi.overrideAxis("Vertical", v);
    steering_ = true;
}

bool BotControls::climbButtonShown() const {
    const HUD* hud = hero_ ? hero_->mHUD.get() : nullptr;
    const yk::Button* button = hud ? hud->climbBtn.get() : nullptr;
    // The button's own flag: the HUD hides the whole controls layer while a camera flight
    // types its texts, which is no matter of where the ninja stands.
    return !button || button->sceneObject().activeSelf();
}

void BotControls::stop() {
    if (!steering_) return;
    yk::VirtualInput& vi = engine_.virtualInput();
    vi.clearAxisOverride("Horizontal");
    vi.clearAxisOverride("Vertical");
    vi.overrideTouchpad(yk::Vec2(0));
    steering_ = false;
}

void BotControls::tap(const std::string& button) {
    runner_.tap(button);
}

}  // namespace game
