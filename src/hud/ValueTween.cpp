/*
 * Animates one object's transform from a start state to an end state and then removes itself.
 * begin works out both ends once, each update turns the elapsed time into an eased fraction, and
 * apply sets the transform from the fixed ends and that fraction. finished_ guards the two ways
 * out, complete and onDisable, so that whichever comes second does nothing.
 */
#include "ValueTween.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonCall.h"

namespace game {

ValueTween* ValueTween::begin(yk::SceneObject& object, Kind kind, const Options& options) {
    auto* tween = object.addComponent<ValueTween>();
    tween->kind_ = kind;
    tween->options_ = options;
    yk::Transform& t = object.transform();
    const yk::Vec3 here = t.position();
    // Axes left out keep the present coordinate: from (1, 2, 3) with only y = 5, the other end is
    // (1, 5, 3).
    yk::Vec3 there = here;
    if (options.x) there.x = *options.x;
    if (options.y) there.y = *options.y;
    if (options.z) there.z = *options.z;
    switch (kind) {
        case Kind::RotateBy:
            tween->fromRotation_ = t.localRotation();
            tween->turnDegrees_ =
                yk::Vec3(options.x.value_or(0), options.y.value_or(0), options.z.value_or(0)) *
                360.0f;
            break;
        case Kind::MoveFrom:
            tween->fromPosition_ = there;
            tween->toPosition_ = here;
            // Moved at once, so the object does not stay at its resting place until the first
            // update.
            t.setPosition(there);
            break;
        case Kind::MoveTo:
            tween->fromPosition_ = here;
            tween->toPosition_ = there;
            break;
    }
    return tween;
}

ValueTween* ValueTween::rotateBy(yk::SceneObject& object, const Options& options) {
    return begin(object, Kind::RotateBy, options);
}
ValueTween* ValueTween::moveFrom(yk::SceneObject& object, const Options& options) {
    return begin(object, Kind::MoveFrom, options);
}
ValueTween* ValueTween::moveTo(yk::SceneObject& object, const Options& options) {
    return begin(object, Kind::MoveTo, options);
}

float ValueTween::ease(float progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    // Fast at first: at half the time 1 - 2^-5, about 0.97 of the way, is covered.
    return glm::exponentialEaseOut(progress);
}

void ValueTween::onUpdate() {
    if (finished_) return;
    elapsed_ += options_.ignoreTimeScale ? time().unscaledDeltaTime() : time().deltaTime();
    // A time of 0 or less counts as over on the first update and avoids the division.
    const float progress = options_.time > 0 ? elapsed_ / options_.time : 1.0f;
    apply(ease(progress));
    if (progress >= 1) complete();
}

void ValueTween::apply(float fraction) {
    yk::Transform& t = transform();
    if (kind_ == Kind::RotateBy) {
        // Turns in the order roll, pitch, yaw, about the object's own axes.
        const yk::Vec3 a = glm::radians(turnDegrees_ * fraction);
        const yk::Quat turn = glm::angleAxis(a.y, yk::Vec3(0, 1, 0)) *
                              glm::angleAxis(a.x, yk::Vec3(1, 0, 0)) *
                              glm::angleAxis(a.z, yk::Vec3(0, 0, 1));
        t.setLocalRotation(fromRotation_ * turn);
    } else {
        t.setPosition(glm::mix(fromPosition_, toPosition_, fraction));
    }
}

void ValueTween::complete() {
    // Set before the operation runs, since that may hide the object and bring onDisable, which
    // must then do nothing.
    finished_ = true;
    engine().destroy(*this);
    if (options_.onComplete.empty()) return;
    yk::ButtonCall call;
    call.operation = options_.onComplete;
    std::string error;
    if (!call.invoke(sceneObject(), error))
        yk::Log::warning(sceneObject().path() + ": tween completion: " + error);
}

void ValueTween::onDisable() {
    if (finished_) return;
    // An interrupted tween leaves the transform where the last update put it and calls no
    // onComplete.
    finished_ = true;
    engine().destroy(*this);
}

void ValueTween::reflect(yk::FieldList<ValueTween>& f) {
    f.property<float>(
        "elapsed", [](const ValueTween& t) { return t.elapsed_; },
        [](ValueTween&, const float&) {});
}

}  // namespace game
