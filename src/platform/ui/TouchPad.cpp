#include "TouchPad.h"

#include "../core/Engine.h"
#include "../core/SceneObject.h"
#include "RectTransform.h"
#include "UiSystem.h"

namespace yk {

float TouchPad::horizontal() const {
    return engine().virtualInput().touchpad().x;
}
float TouchPad::vertical() const {
    return engine().virtualInput().touchpad().y;
}

void TouchPad::pointerDown(const PointerEvent& event) {
    if (touch_ < 0) touch_ = event.touchId;
}

void TouchPad::pointerDrag(const PointerEvent& event) {
    if (event.touchId != touch_) return;
    const RectTransform* rt = sceneObject().getComponent<RectTransform>();
    float scale = 1;  // window pixels per reference unit
    if (rt && rt->rectSize().x > 0) scale = rt->screenRect().size().x / rt->rectSize().x;
    Engine& e = engine();
    // The player's look speed for fingers (the mouse's own for its left button), and the
    // pitch the other way if he asked.
    Vec2 motion(event.delta.x, -event.delta.y);  // screen y runs down
    if (const UiSystem* ui = e.module<UiSystem>()) {
        const DesktopBindings& b = ui->bindings();
        const DesktopBindings::LookSpeed& look =
            event.touchId == Input::kMouseTouchId ? b.mouseLook : b.touchLook;
        motion *= look.scale;
        if (look.invertY) motion.y = -motion.y;
    }
    e.virtualInput().addTouchpad(motion / std::max(scale, 1e-6f) * sensitivity);
    // A drag here is looking, with a finger or the mouse's left button; with the right
    // button held the mouse feeds these axes itself.
    Input& in = e.input();
    if (event.touchId != Input::kMouseTouchId || !in.mouseButton(1)) {
        in.setAxis("Mouse X", in.axis("Mouse X") + motion.x);
        in.setAxis("Mouse Y", in.axis("Mouse Y") + motion.y);
    }
}

void TouchPad::pointerUp(const PointerEvent& event, bool) {
    if (event.touchId == touch_) touch_ = -1;
}

void TouchPad::reflect(FieldList<TouchPad>& f) {
    f.field("sensitivity", &TouchPad::sensitivity);
}

}  // namespace yk
