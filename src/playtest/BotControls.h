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

    // One frame of running toward `goal` along the mesh. False when there is no route.
    bool steerTo(const yk::Vec3& goal, std::string& error);
    // The flat unit direction toward the route's next corner (zero once there), without
    // moving. False when there is no route.
    bool routeHeading(const yk::Vec3& goal, yk::Vec3& heading, std::string& error);
    // One frame of running along the flat unit `heading`, the camera turned with it.
    void runAlong(const yk::Vec3& heading);
    // Turns the camera (and with it the ninja) toward `point`; the stick is let go.
    void faceTowards(const yk::Vec3& point);
    // Faces `point` while stepping straight away from it.
    void backAwayFrom(const yk::Vec3& point);
    // Faces `point` while stepping sideways, to the right for a positive `side`.
    void stepAround(const yk::Vec3& point, float side);
    // Turns the ninja so that a level shot leaving `sideways` metres to the right of his
    // centre line crosses `point`; the stick is let go. Returns how many degrees the ninja
    // still has to turn.
    float aimAt(const yk::Vec3& point, float sideways);
    // Stick and touchpad back to rest.
    void stop();
    void tap(const std::string& button);

    // Distance on the ground plane.
    static float flatDistance(const yk::Vec3& a, const yk::Vec3& b);

private:
    void pushStick(const yk::Vec3& worldDirection);
    void turnCamera(const yk::Vec3& worldDirection);
    float cameraYaw() const;
    void turnCameraBy(float degrees);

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
