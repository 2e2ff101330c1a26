/*
 * Switches components between live and dormant, telling both the engine and the component itself.
 */
#include "Component.h"

#include "Engine.h"
#include "SceneObject.h"

namespace yk {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is kept even when nothing is switched now.
    if (!created_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !live_)
        goLive();
    else if (!enabled && live_)
        goDormant();
}

void Component::goLive() {
    // Set before the calls below, so that onEnable already sees isActiveAndEnabled() as true.
    live_ = true;
    engine().componentWentLive(*this);
    onEnable();
}

void Component::goDormant() {
    live_ = false;
    onDisable();
    engine().componentWentDormant(*this);
}

}  // namespace yk
