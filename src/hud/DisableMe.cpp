/*
 * Starts a one-shot timer at each enabling.
 */
#include "DisableMe.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void DisableMe::onEnable() {
    startRoutine(Disable());
}

yk::Routine DisableMe::Disable() {
    // The delay is read here, but destroy only after the wait, so it can still change meanwhile.
    co_await yk::WaitSeconds(time);
    if (destroy)
        engine().destroy(sceneObject());
    else
        sceneObject().setActive(false);
}

void DisableMe::reflect(yk::FieldList<DisableMe>& f) {
    f.field("destroy", &DisableMe::destroy).field("time", &DisableMe::time);
}

}  // namespace game
