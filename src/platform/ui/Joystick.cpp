/*
 * Turns one finger's position into a handle offset in reference units and a pair of axis values.
 * Pointer events update both through `follow`; `publish` and `placeHandle` only read them, and
 * letting go zeroes both.
 */
#include "Joystick.h"

#include <algorithm>

#include "../core/SceneObject.h"
#include "../input/DesktopBindings.h"
#include "../input/VirtualInput.h"
#include "RectTransform.h"

namespace yk {

void Joystick::publish(VirtualInput& controls) const {
    if (value_.x != 0) controls.addAxis(horizontalAxisName, value_.x);
    if (value_.y != 0) controls.addAxis(verticalAxisName, value_.y);
}

void Joystick::placeHandle(Vec2 shown) const {
    RectTransform* h = handle.get();
    if (!h) return;
    // Under a finger the handle follows the raw offset, without the dead zone; otherwise an axis
    // at 0.5 with a range of 100 puts it 50 units out.
    h->anchoredPosition =
        isTouched() ? offset_ : glm::clamp(shown, Vec2(-1), Vec2(1)) * movementRange;
}

void Joystick::follow(Vec2 position) {
    const RectTransform* rt = sceneObject().getComponent<RectTransform>();
    if (!rt) return;
    const ScreenRect& r = rt->screenRect();
    const Vec2 size = rt->rectSize();
    // Window pixels per reference unit of this stick.
    const float scale = size.x > 0 ? (r.max.x - r.min.x) / size.x : 1.0f;
    // At 1.5 pixels per unit, a touch 60 pixels right of the centre is 40 units.
    Vec2 offset = (position - r.center()) / std::max(scale, 1e-6f);
    offset.y = -offset.y;  // screen y runs down, the stick's "Vertical" up
    const float range = std::max(movementRange, 1e-3f);
    const float length = glm::length(offset);
    // Shortening the whole vector keeps its direction: (300, 400) with a range of 100 becomes (60,
    // 80), or (0.6, 0.8) as raw values.
    if (length > range) offset *= range / length;
    offset_ = offset;
    const Vec2 raw = offset / range;
    value_ = Vec2(DesktopBindings::deadZoned(raw.x, deadZone),
                  DesktopBindings::deadZoned(raw.y, deadZone));
}

void Joystick::pointerDown(const PointerEvent& event) {
    if (touch_ >= 0) return;  // one finger steers
    touch_ = event.touchId;
    follow(event.position);
}

void Joystick::pointerDrag(const PointerEvent& event) {
    if (event.touchId == touch_) follow(event.position);
}

void Joystick::pointerUp(const PointerEvent& event, bool) {
    if (event.touchId == touch_) pointerCancelAll();
}

void Joystick::pointerCancelAll() {
    // -1 marks the stick as free, so the next touch can take it.
    touch_ = -1;
    value_ = offset_ = Vec2(0);
}

void Joystick::reflect(FieldList<Joystick>& f) {
    f.field("horizontalAxisName", &Joystick::horizontalAxisName)
        .field("verticalAxisName", &Joystick::verticalAxisName)
        .field("movementRange", &Joystick::movementRange)
        .field("deadZone", &Joystick::deadZone)
        .field("handle", &Joystick::handle);
}

}  // namespace yk
