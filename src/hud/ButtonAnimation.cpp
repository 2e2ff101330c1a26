#include "ButtonAnimation.h"

#include "ValueTween.h"
#include "platform/core/SceneObject.h"

namespace game {

void ButtonAnimation::onEnable() {
    ValueTween::Options spin;
    spin.z = 1.0f;  // turns
    spin.time = 2.0f;
    spin.ignoreTimeScale = true;  // a level end slows the game, not its buttons
    spin.onComplete = "resetObject";
    ValueTween::rotateBy(sceneObject(), spin);
}

void ButtonAnimation::resetObject() {
    transform().setRotation(yk::Quat(1, 0, 0, 0));
}

void ButtonAnimation::reflect(yk::FieldList<ButtonAnimation>& f) {
    f.operation("resetObject", &ButtonAnimation::resetObject);
}

}  // namespace game
