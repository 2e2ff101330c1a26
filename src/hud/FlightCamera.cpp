/*
 * Follows the clip of the Animator above it, once per late update, and uses the time left to
 * decide what to do. The first update with a clip playing takes the view, and the last blendTime
 * seconds ease it toward the player's camera. handBack sets handedBack_, which ends all further
 * updates; onDisable goes the same way if a flight is under way.
 */
#include "FlightCamera.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

FlightCamera* FlightCamera::below(const yk::SceneObject& cutScene) {
    return cutScene.getComponentInChildren<FlightCamera>(true);
}

yk::Animator* FlightCamera::flightAnimator() const {
    return sceneObject().getComponentInParent<yk::Animator>();
}

yk::Camera* FlightCamera::ownCamera() const {
    return sceneObject().getComponent<yk::Camera>();
}

float FlightCamera::secondsLeft() const {
    const yk::Animator* animator = flightAnimator();
    if (!animator || !animator->isActiveAndEnabled()) return -1;
    const yk::AnimatorStateInfo info = animator->currentStateInfo(0);
    // A waiting state plays no clip: the flight has not begun.
    if (!info.state || info.state->clip.empty()) return -1;
    // Capped at 1, so a finished clip gives 0 and not a negative value, which would mean no clip.
    // A 10 s clip at 0.85 has 1.5 s left.
    return info.length * (1 - std::min(1.0f, info.normalizedTime));
}

void FlightCamera::onLateUpdate() {
    if (handedBack_) return;
    const float left = secondsLeft();
    if (left < 0) return;
    if (!flying_) takeView();
    if (left < blendTime) easeIntoPlayerView(1 - left / std::max(1e-3f, blendTime));
}

void FlightCamera::takeView() {
    yk::Camera* own = ownCamera();
    if (!own) return;
    if (!playerCamera) {
        yk::Camera* current = yk::Camera::main(engine());
        // If this camera is already the main one, playerCamera stays empty and no ease takes
        // place.
        if (current != own) playerCamera = yk::Ref<yk::Camera>(current);
    }
    if (const yk::Camera* player = playerCamera.get()) own->depth = player->depth + depth;
    own->isMain = true;
    // Saved before the ease overwrites it; handBack restores it, and 0 there means the view was
    // never taken.
    flightFieldOfView_ = own->fieldOfView;
    flying_ = true;
}

// The clip has just posed this node; the view is moved from there toward the player's.
void FlightCamera::easeIntoPlayerView(float share) {
    const yk::Camera* player = playerCamera.get();
    yk::Camera* own = ownCamera();
    if (!player || !own) return;
    // Smoothstep, so the ease starts and ends gently: a share of 0.25 gives about 0.16, and 0.5
    // gives 0.5.
    const float t = share * share * (3 - 2 * share);
    yk::Transform& view = transform();
    const yk::Transform& target = player->transform();
    view.setPositionAndRotation(glm::mix(view.position(), target.position(), t),
                                glm::slerp(view.rotation(), target.rotation(), t));
    own->fieldOfView = glm::mix(flightFieldOfView_, player->fieldOfView, t);
}

void FlightCamera::handBack() {
    handedBack_ = true;
    flying_ = false;
    if (yk::Camera* own = ownCamera()) {
        own->isMain = false;
        if (flightFieldOfView_ > 0) own->fieldOfView = flightFieldOfView_;
    }
}

void FlightCamera::onDisable() {
    // A flight cut short by its object going away hands back as a skip does.
    if (flying_) handBack();
}

void FlightCamera::reflect(yk::FieldList<FlightCamera>& f) {
    f.field("blendTime", &FlightCamera::blendTime)
        .field("depth", &FlightCamera::depth)
        .field("playerCamera", &FlightCamera::playerCamera)
        .operation("handBack", &FlightCamera::handBack);
}

}  // namespace game
