#pragma once

#include <string>

#include "../core/Component.h"
#include "../core/Ref.h"
#include "../core/TypeInfo.h"
#include "PointerHandler.h"

namespace yk {

class RectTransform;
class VirtualInput;

// The on-screen stick. A touch that lands on it pulls the handle up to `movementRange`
// reference units from the centre; the offset over the range, with `deadZone` taken out of
// each axis, is added to the named axes every frame (-1..1, up and right positive). Keys and
// pads drive the same axes, and the handle shows whatever the axes read when no finger is on it.
class Joystick : public Component, public PointerHandler {
public:
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float movementRange = 100;
    float deadZone = 0.15f;
    Ref<RectTransform> handle;

    // This stick's own values of this frame (0 with no finger on it).
    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    bool isTouched() const { return touch_ >= 0; }

    // Adds the values to the named axes (once per frame, in the input phase).
    void publish(VirtualInput& controls) const;
    // Moves the handle to `shown` (-1..1 per axis) before the children are laid out.
    void placeHandle(Vec2 shown) const;

    void pointerDown(const PointerEvent& event) override;
    void pointerDrag(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool over) override;
    void pointerCancelAll() override;
    void onDisable() override { pointerCancelAll(); }

    static void reflect(FieldList<Joystick>& f);

private:
    void follow(Vec2 position);
    int touch_ = -1;
    Vec2 value_{0};
    Vec2 offset_{0};
};

}  // namespace yk
