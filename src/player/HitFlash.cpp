/*
 * Tints a struck body for a moment: the blow sets the hot colour and restarts a timed routine, and
 * the resting colour comes back when the time runs out or the component is disabled.
 */
#include "HitFlash.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace game {

namespace {
yk::SkinnedMeshRenderer* bodyOf(const yk::SceneObject& o) {
    return o.getComponentInChildren<yk::SkinnedMeshRenderer>();
}
}  // namespace

void HitFlash::on(yk::SceneObject& body) {
    if (!bodyOf(body)) return;
    HitFlash* flash = body.getComponent<HitFlash>();
    if (!flash) flash = body.addComponent<HitFlash>();
    if (flash && flash->enabled()) flash->Flash();
}

void HitFlash::Flash() {
    yk::SkinnedMeshRenderer* body = bodyOf(sceneObject());
    if (!body || !isActiveAndEnabled()) return;
    // Saved only when no flash is on, or a second blow would store the hot colour as the resting
    // one.
    if (!flashing_) rest_ = body->material.color;
    flashing_ = true;
    body->material.color = color;
    // Otherwise the earlier routine would cut the new flash short.
    if (running_) stopRoutine(running_);
    running_ = startRoutine(fade());
}

yk::Routine HitFlash::fade() {
    co_await yk::WaitSeconds(seconds);
    restore();
}

void HitFlash::restore() {
    if (!flashing_) return;
    flashing_ = false;
    if (yk::SkinnedMeshRenderer* body = bodyOf(sceneObject())) body->material.color = rest_;
}

void HitFlash::onDisable() {
    restore();
}

void HitFlash::reflect(yk::FieldList<HitFlash>& f) {
    f.field("color", &HitFlash::color).field("seconds", &HitFlash::seconds);
}

}  // namespace game
