/*
 * Shows a list of textures in turn on the object's image, one every delayTime seconds, and hides
 * the object once its passes run out. onStart has to store the image and the delay before
 * showLogoAnim runs, since the routine uses both.
 */
#include "AnimatedLogo.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

void AnimatedLogo::reflect(yk::FieldList<AnimatedLogo>& f) {
    f.field("isLoop", &AnimatedLogo::isLoop)
        .field("counter", &AnimatedLogo::counter)
        .field("ninjaFrames", &AnimatedLogo::ninjaFrames)
        .field("delayTime", &AnimatedLogo::delayTime)
        .field("frameCounter", &AnimatedLogo::frameCounter)
        .operation("showLogoAnim", &AnimatedLogo::showLogoAnim);
}

void AnimatedLogo::onStart() {
    delay_ = yk::WaitSeconds(delayTime);
    image_ = sceneObject().getComponent<yk::Image>();
    started_ = true;
    showLogoAnim();
}

void AnimatedLogo::onEnable() {
    // Hiding the object ended the flip-book's routine; the first showing is onStart's.
    if (started_ && (isLoop || counter >= 0)) showLogoAnim();
}

void AnimatedLogo::showLogoAnim() {
    // With no frames, the routine's remainder would divide by zero.
    if (ninjaFrames.empty() || !image_) {
        yk::Log::warning("AnimatedLogo on \"" + sceneObject().name() +
                         "\" has no frames or no image to show them");
        return;
    }
    startRoutine(showLogoAnimation());
}

yk::Routine AnimatedLogo::showLogoAnimation() {
    for (;;) {
        frameCounter = frameCounter < 0 ? 0 : frameCounter % int(ninjaFrames.size());
        // Counted on a pass's first frame. Without isLoop, 3 falls to 0 over three full passes;
        // the first frame then shows once more at -1 and the object hides.
        if (frameCounter == 0) --counter;
        image_->setEnabled(true);
        image_->setSprite(ninjaFrames[size_t(frameCounter)]);
        ++frameCounter;
        co_await delay_;
        if (!isLoop && counter < 0) break;
    }
    sceneObject().setActive(false);
}

}  // namespace game
