#include "DialogAnimation.h"

#include "ValueTween.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace game {

int DialogAnimation::drawSide() {
    if (!seeded_) {
        uint32_t seed = engine().config().seed;
        for (char c : sceneObject().name()) seed = (seed ^ uint8_t(c)) * 16777619u;
        sides_.seed(seed);
        seeded_ = true;
    }
    return sides_.range(1, 10000) % 4;
}

void DialogAnimation::onEnable() {
    playAnimation();
}

void DialogAnimation::playAnimation() {
    const int side = drawSide();
    transform().setLocalPosition(yk::Vec3(0));
    const yk::Vec2 screen = input().screenSize();
    ValueTween::Options entry;
    entry.time = 2.0f;
    switch (side) {
        case 0:
            entry.x = screen.x;  // from the right
            break;
        case 1:
            entry.x = 0.0f;  // from the left
            break;
        case 2:
            entry.y = 0.0f;  // from the bottom
            break;
        default:
            entry.y = screen.y;  // from the top
            break;
    }
    ValueTween::moveFrom(sceneObject(), entry);
}

void DialogAnimation::exitAnimation() {
    // Nothing to slide off while it is not shown (its parent hidden, or gone by itself): it is
    // hidden at once, so that no exit waits to run the next time it shows.
    if (!sceneObject().activeInHierarchy()) return hideObject();
    const int side = drawSide();
    const yk::Vec2 screen = input().screenSize();
    ValueTween::Options exit;
    exit.time = 1.25f;
    exit.onComplete = "hideObject";
    switch (side) {
        case 0:
            exit.x = -2 * screen.x;
            break;
        case 1:
            exit.x = 2 * screen.x;
            break;
        case 2:
            exit.y = -2 * screen.y;
            break;
        default:
            exit.y = 2 * screen.y;
            break;
    }
    ValueTween::moveTo(sceneObject(), exit);
}

void DialogAnimation::hideObject() {
    sceneObject().setActive(false);
}

void DialogAnimation::reflect(yk::FieldList<DialogAnimation>& f) {
    f.operation("playAnimation", &DialogAnimation::playAnimation)
        .operation("exitAnimation", &DialogAnimation::exitAnimation)
        .operation("hideObject", &DialogAnimation::hideObject);
}

}  // namespace game
