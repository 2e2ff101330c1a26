#include "LevelAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

void LevelAnimation::onEnable() {
    mImage = yk::Ref<yk::Image>(sceneObject().getComponent<yk::Image>());
    mTransform = yk::Ref<yk::RectTransform>(sceneObject().getComponent<yk::RectTransform>());
    startRoutine(showAnimation());
}

yk::Routine LevelAnimation::showAnimation() {
    // One routine loops for good instead of starting a fresh one per cycle: the same frames
    // and waits, with nothing made anew each cycle.
    for (;;) {
        showFrame(52, 36, 0);
        co_await delay;
        showFrame(76, 46, 1);
        co_await delay;
        showFrame(90, 56, 2);
        co_await delay;
        showFrame(76, 46, 1);
        co_await delay;
    }
}

void LevelAnimation::showFrame(float width, float height, size_t picture) {
    if (yk::RectTransform* rect = mTransform.get()) rect->sizeDelta = yk::Vec2(width, height);
    // A short picture list leaves the picture as it is.
    if (yk::Image* image = mImage.get(); image && picture < animations.size())
        image->setSprite(animations[picture]);
}

void LevelAnimation::reflect(yk::FieldList<LevelAnimation>& f) {
    f.field("animations", &LevelAnimation::animations)
        .field("mImage", &LevelAnimation::mImage)
        .field("mTransform", &LevelAnimation::mTransform)
        .field("delay", &LevelAnimation::delay);
}

}  // namespace game
