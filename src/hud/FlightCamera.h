#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class Animator;
class Camera;
}  // namespace yk

namespace game {

// On the node "FlightCamera" that a cut scene's clip flies (below the object whose Animator
// plays the clip), next to a Camera. While the clip plays, this camera is the view the player
// sees; over the clip's last `blendTime` seconds the view eases into the player's camera, so
// that the clip's end hands back without a jump. handBack() gives the view back at once (a
// skip); a flight hands back once and never takes the view again.
class FlightCamera : public yk::Behaviour {
public:
    float blendTime = 2.0f;
    // Drawn over the player's camera while flying (a higher depth takes the view).
    int depth = 10;
    // The camera that had the view when the flight took it; it gets the view back.
    yk::Ref<yk::Camera> playerCamera;

    bool isFlying() const { return flying_; }
    bool isHandedBack() const { return handedBack_; }
    void handBack();

    // The flight camera below a cut-scene object, if it has one.
    static FlightCamera* below(const yk::SceneObject& cutScene);

    void onLateUpdate() override;
    void onDisable() override;

    static void reflect(yk::FieldList<FlightCamera>& f);

private:
    yk::Animator* flightAnimator() const;
    yk::Camera* ownCamera() const;
    // The clip's seconds left, or a negative value while no clip plays.
    float secondsLeft() const;
    void takeView();
    void easeIntoPlayerView(float share);

    float flightFieldOfView_ = 0;  // the clip's own, before the ease into the player's
    bool flying_ = false;
    bool handedBack_ = false;
};

}  // namespace game
