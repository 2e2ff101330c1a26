/*
 * Turns touches into clicks, and clicks into the operations bound in onClick. pointerDown
 * remembers the touch, pointerUp forgets it and may call click(), and refreshTint shows the
 * resulting state on the image.
 */
#include "Button.h"

#include "../core/Log.h"
#include "../core/SceneObject.h"
#include "Image.h"

namespace yk {

Image* Button::targetImage() const {
    if (image) return image.get();
    return sceneObject().getComponent<Image>();
}

void Button::click() {
    if (!isActiveAndEnabled() || !interactable) {
        Log::info("button \"" + sceneObject().path() + "\": click ignored (" +
                  (interactable ? "not shown" : "not interactable") + ")");
        return;
    }
    // The list is copied: a handler may change the button's own bindings.
    const std::vector<ButtonCall> calls = onClick;
    // A call that fails is logged and the ones after it still run.
    for (const ButtonCall& call : calls) {
        std::string error;
        if (!call.invoke(sceneObject(), error))
            Log::warning("button \"" + sceneObject().path() + "\": " + error);
    }
}

void Button::onStart() {
    for (const ButtonCall& call : onClick) {
        std::string error;
        if (!call.check(sceneObject(), error))
            Log::warning("button \"" + sceneObject().path() + "\": " + error);
    }
}

// Disabled is tested first, so a button switched off while a finger is on it shows disabledColor.
void Button::refreshTint(bool heldElsewhere) {
    Image* img = targetImage();
    if (!img) return;
    if (!interactable)
        img->setTint(disabledColor);
    else if (isPressed() || heldElsewhere)
        img->setTint(pressedColor);
    else
        img->setTint(normalColor);
}

void Button::pointerDown(const PointerEvent& event) {
    if (interactable) touches_.insert(event.touchId);
}

void Button::pointerUp(const PointerEvent& event, bool over) {
    // Erased before the other conditions, so a touch lifted elsewhere does not leave the button
    // pressed. Only a touch that began here can click; with touches 1 and 2 both down, lifting
    // each over the button clicks twice.
    const bool wasPressing = touches_.erase(event.touchId) > 0;
    if (wasPressing && over && interactable && isActiveAndEnabled()) click();
}

void Button::reflect(FieldList<Button>& f) {
    f.field("interactable", &Button::interactable)
        .field("image", &Button::image)
        .field("onClick", &Button::onClick)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .operation("click", &Button::click);
}

}  // namespace yk
