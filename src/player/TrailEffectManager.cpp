/*
 * Runs an endless chain of short routines that step the trail's time. Each one makes a single
 * change, waits, then calls showTrailEffect, which picks the next direction from isMoveUp. One
 * outside call is enough, since another would start a second chain on the same trail.
 */
#include "TrailEffectManager.h"

#include "platform/core/SceneObject.h"

namespace game {

void TrailEffectManager::onStart() {
    trailRender = sceneObject().getComponent<yk::TrailRenderer>();
    showTrailEffect();
}

void TrailEffectManager::showTrailEffect() {
    startRoutine(isMoveUp ? showTrailNext() : showTrailBack());
}

yk::Routine TrailEffectManager::showTrailBack() {
    if (yk::TrailRenderer* trail = trailRender.get()) {
        // Turning round takes a tick of its own: 0.12 drops to 0.07, the next tick only flips
        // isMoveUp.
        if (trail->time > kShortest)
            trail->time -= kStep;
        else
            isMoveUp = true;
    }
    co_await yk::WaitSeconds(kInterval);
    showTrailEffect();
}

yk::Routine TrailEffectManager::showTrailNext() {
    if (yk::TrailRenderer* trail = trailRender.get()) {
        if (trail->time < kShortest)
            trail->time += kStep;
        else
            isMoveUp = false;
    }
    co_await yk::WaitSeconds(kInterval);
    showTrailEffect();
}

void TrailEffectManager::reflect(yk::FieldList<TrailEffectManager>& f) {
    f.field("isMoveUp", &TrailEffectManager::isMoveUp);
}

}  // namespace game
