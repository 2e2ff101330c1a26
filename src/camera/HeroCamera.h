#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class Collider;
}

namespace game {

class HeroCtrl;
class ShakeCamera;

// The player camera, on the ninja's own object next to HeroCtrl. After each frame's updates
// it places the scene's camera in one of three modes: third person behind the ninja (which
// also turns the ninja to the guard that found him, or to the camera's heading), orbit around
// the standing ninja, and first person at his head. A sweep of the lens keeps it out of walls,
// floors and characters.
// It moves only while the game state is GamePlay.
//
// Look input, in touchpad units (the HUD's touchpad drag, read from yk::VirtualInput):
// one unit is 2 degrees of yaw or pitch at the default xSpeed / ySpeed of 100. The touchpad
// widget and the desktop mouse drag both give 0.1 unit per pixel of a 720-pixel-high screen
// (scaled to the screen's height), so a drag over the whole screen height turns the camera
// 144 degrees on a phone and with a mouse alike. The engine's pointer axis "Mouse Y"
// (yk::Input, window pixels, up positive), which pitches the orbit camera, is brought to the
// same units with the same factor.
class HeroCamera : public yk::Behaviour {
public:
    enum class CameraState : int32_t { FirstPerson = 0, ThirdPerson = 1, Orbit = 2 };

    // This frame's inputs.
    struct CamInput {
        float mX = 0;   // yaw input
        float mSW = 0;  // zoom input; no control feeds it
        bool doFPS = false;
        bool do3rdP = false;
        bool doOrbit = false;
        bool doLShift = false;
        static void reflect(yk::FieldList<CamInput>& f);
    };

    static constexpr float kFirstPersonFieldOfView = 80;
    static constexpr float kFieldOfView = 70;
    // Touchpad units per pixel of pointer motion on a 720-pixel-high screen.
    static constexpr float kPointerUnitsPerPixel = 0.1f;

    // Level data (constructor defaults).
    uint32_t collisionLayers = 0xffffffffu;  // layers the wall test hits
    float heroHeight = 2;                    // look point above the ninja's origin
    float heroDistance = 5;                  // first distance
    float minDistance = 2;
    float maxDistance = 10;
    int zoomRate = 200;
    float zoomDampening = 5;  // easing rate of distance changes, per second
    float xSpeed = 100;
    float ySpeed = 100;
    bool invertMouseY = false;
    float offsetFromWall = 0.1f;
    float lensRadius = 0.25f;  // nothing comes nearer the lens than this
    // While the ninja faces a guard (HeroCtrl::facingTarget), the yaw eases toward his heading
    // at this rate per second, so the view ends up behind him.
    float fightFollowRate = 3;
    float fpsCamDist = -0.15f;  // behind the head along the camera's forward (negative: ahead)
    bool useIdleOrbit = true;
    CameraState camState = CameraState::ThirdPerson;
    yk::Ref<yk::SceneObject> cam;       // empty: the scene's main camera
    yk::Ref<yk::SceneObject> hero;      // this object
    yk::Ref<yk::SceneObject> headBone;  // empty: the last "head" among this object's tree
    int minAngleY = -50;
    int maxAngleY = 60;
    // The shake added to the lens: a ShakeCamera on an object nothing else moves, which rests
    // at the origin unturned while no shake runs (made at first activation when empty).
    yk::Ref<ShakeCamera> shake;

    // Running state.
    float xAngl = 0;  // yaw, degrees, never wrapped
    float yAngl = 0;  // pitch, degrees
    float curDist = 0;
    float desDist = 0;
    float finalDist = 0;
    yk::Ref<HeroCtrl> hCtrl;
    CamInput camInput;

    // Sets the field of view (80 first person, 70 otherwise) and the mode, and runs one
    // step of that mode at once.
    void ChangeGameControls(CameraState pCamState);
    // Brings an angle past a full turn back by one turn, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // A small shake of the view (a blow landed or taken).
    void Shake();
    // The view given back to the player (after a cut-scene flight, a shot's own camera):
    // behind the ninja, at the level's starting pitch and the normal distance, at once.
    void HandBack();

    // One step of each mode.
    void IdleOrbit();
    void FirstPerson();
    void ThirdPerson();
    void Orbit();

    void onStart() override;
    void onLateUpdate() override;

    static void reflect(yk::FieldList<HeroCamera>& f);

private:
    void readInput();
    void runModeStep();
    void setFieldOfView(float degrees) const;
    void updateDesiredDistance();
    yk::Quat updateAngles();
    // Eases curDist and returns the camera position; one sweep of the lens.
    yk::Vec3 wallTestedPosition(const yk::Quat& rotation);
    void addPitchInput(float units);
    float pointerPixelsToUnits(float pixels) const;
    void turnHeroToYaw(float yaw) const;
    void turnHeroToTarget() const;
    // Places the lens, with the running shake's offset on top.
    void placeLens(const yk::Vec3& position, const yk::Quat& rotation);
    void makeShake();
    void followIntoTheFight();
    bool isOwnBody(const yk::Collider* collider) const;
    // What the lens passes through: the ninja's own body and weapons.
    bool passedThrough(const yk::Collider* collider) const;
    yk::SceneObject* findHead() const;

    float startPitch_ = 0;
    std::vector<yk::Collider*> touching_;  // reused by the wall test
};

}  // namespace game
