/*
 * Lights the object's children one at a time in an endless cycle, for as long as the routine runs.
 * Enabling the object restarts the cycle, and step() does the switching between waits of
 * delayFactor seconds.
 */
#include "ArrowAnimations.h"

#include "platform/core/SceneObject.h"

namespace game {

void ArrowAnimations::onEnable() {
    // step() increments before use, so -1 makes child 0 the first one shown.
    currentIndex = -1;
    startRoutine(showArrows());
}

yk::Routine ArrowAnimations::showArrows() {
    const yk::WaitSeconds wait(delayFactor);
    for (;;) {
        step();
        co_await wait;
    }
}

void ArrowAnimations::step() {
    const int count = int(transform().childCount());
    if (count == 0) return;
    ++currentIndex;
    // With three children the index runs 0, 1, 2; the next increment gives 3, so child 2 is
    // switched off and the index wraps to 0.
    if (currentIndex >= count) {
        setChildActive(currentIndex - 1, false);
        currentIndex = 0;
    } else if (currentIndex > 0) {
        setChildActive(currentIndex - 1, false);
    }
    setChildActive(currentIndex, true);
}

void ArrowAnimations::setChildActive(int index, bool active) {
    if (index >= 0 && size_t(index) < transform().childCount())
        transform().childObject(size_t(index)).setActive(active);
}

void ArrowAnimations::reflect(yk::FieldList<ArrowAnimations>& f) {
    f.field("delayFactor", &ArrowAnimations::delayFactor)
        .field("currentIndex", &ArrowAnimations::currentIndex);
}

}  // namespace game
