#pragma once

#include <string>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "player/HeroCtrl.h"

namespace yk {
class Engine;
class NavigationWorld;
class ScenarioRunner;
class SceneObject;
}  // namespace yk

namespace game {

// The playtest bot's hands on the player's own controls: the stick ("Horizontal" /
// "Vertical") pushed toward a point as seen from the camera's heading, the touchpad turning
// the camera, and one-step taps of the named buttons. It also steers along navigation-mesh
// paths, asking for a fresh route now and then.
class BotControls {
public:
    BotControls(yk::Engine& engine, yk::ScenarioRunner& runner);
    ~BotControls();

    // The player and its camera; false (with `error`) when the scene has no player.
    bool findPlayer(std::string& error);
    HeroCtrl* hero() const { return hero_.get(); }
    yk::Vec3 playerPosition() const;

    // One frame of running toward `goal` along the mesh, the stick pushed `deflection` of the
    // way (less than full is slower). False when there is no route.
    bool steerTo(const yk::Vec3& goal, std::string& error, float deflection = 1);
    // The flat unit direction toward the route's next corner (zero once there), without
    // moving. False when there is no route.
    bool routeHeading(const yk::Vec3& goal, yk::Vec3& heading, std::string& error);
    // One frame of running along the flat unit `heading`, the camera turned with it (and
    // tilted `pitch` degrees down when given: a swimmer under water goes where it looks).
    void runAlong(const yk::Vec3& heading, const float* pitch = nullptr, float deflection = 1);
    // Turns the camera (and with it the ninja) toward `point`; the stick is let go.
    void faceTowards(const yk::Vec3& point);
    // Faces `point` while stepping straight away from it.
    void backAwayFrom(const yk::Vec3& point);
    // Faces `point` while stepping sideways, to the right for a positive `side`.
    void stepAround(const yk::Vec3& point, float side);
    // Turns the camera until its sight line, which a shot follows, meets `point`; the stick
    // is let go. Returns how many degrees the sight line is still off (yaw or pitch).
    float aimAt(const yk::Vec3& point);
    // The point the camera looks through, above the ninja.
    yk::Vec3 cameraPivot() const;
    // The stick held at `h` (right) and `v` (up) in its own axes, the camera left as it is.
    void holdStick(float h, float v);
    // Turns the camera toward the heading `yaw` (degrees) and, when `pitch` is given, tilts it
    // that far down (up when negative); returns how many degrees of heading are left to turn.
    // The tilt follows the drag in third person and orbit alike.
    float turnCameraTo(float yaw, const float* pitch = nullptr);
    float cameraYaw() const;
    float cameraPitch() const;
    // Stick and touchpad back to rest.
    void stop();
    void tap(const std::string& button);
    // Whether a touch player could press "Climb" now: the HUD shows its Climb button only
    // inside a "Climb" volume (a HUD without one leaves the press to the keys).
    bool climbButtonShown() const;

    // Distance on the ground plane.
    static float flatDistance(const yk::Vec3& a, const yk::Vec3& b);
    // The heading of a direction on the ground plane, degrees (0 along +Z, 90 along +X).
    static float yawOf(const yk::Vec3& direction);
    static float wrapDegrees(float degrees);

private:
    void pushStick(const yk::Vec3& worldDirection);
    void turnCamera(const yk::Vec3& worldDirection);
    void turnCameraBy(float yawDegrees, float pitchDegrees = 0);

    yk::Engine& engine_;
    yk::ScenarioRunner& runner_;
    yk::Ref<HeroCtrl> hero_;
    yk::Ref<yk::SceneObject> camera_;
    // The route being followed, asked for again after a while or for another goal.
    std::vector<yk::Vec3> corners_;
    size_t corner_ = 0;
    yk::Vec3 routeGoal_{0};
    double routeTime_ = -1;
    bool steering_ = false;
};

}  // namespace game
