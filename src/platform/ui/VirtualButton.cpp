/*
 * Turns touches into presses of a named virtual button, keeping the ids of accepted touches so
 * that each press is paired with one release.
 */
#include "VirtualButton.h"

#include "../core/Engine.h"
#include "../core/SceneObject.h"
#include "Button.h"

namespace yk {

VirtualInput& VirtualButton::controls() const {
    return engine().virtualInput();
}

void VirtualButton::pointerDown(const PointerEvent& event) {
    if (buttonName.empty()) return;
    if (const Button* b = sceneObject().getComponent<Button>(); b && !b->interactable) return;
    if (touches_.insert(event.touchId).second) controls().pressButton(buttonName);
}

void VirtualButton::pointerUp(const PointerEvent& event, bool) {
    // Interactability is not checked here: a finger accepted earlier must still release the name
    // if its Button was switched off meanwhile.
    if (touches_.erase(event.touchId) > 0) controls().releaseButton(buttonName);
}

void VirtualButton::pointerCancelAll() {
    for (size_t i = 0; i < touches_.size(); ++i) controls().releaseButton(buttonName);
    touches_.clear();
}

void VirtualButton::reflect(FieldList<VirtualButton>& f) {
    f.field("buttonName", &VirtualButton::buttonName);
}

}  // namespace yk
