#pragma once

#include "../core/Component.h"
#include "../core/Ref.h"
#include "../core/TypeInfo.h"
#include "PointerHandler.h"

namespace yk {

class RectTransform;

// A value between `minValue` and `maxValue` shown as a bar: the fill rectangle stretches
// from the left to the value's fraction and the handle sits at it. An interactable slider
// follows a touch along its width.
class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // Kept inside [minValue, maxValue] (and whole when `wholeNumbers`).
    float value() const;
    void setValue(float v);
    void setMinValue(float v);
    void setMaxValue(float v);
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;

    // Places the fill and the handle for the current value (before the children's layout).
    void applyToRects() const;

    void pointerDown(const PointerEvent& event) override;
    void pointerDrag(const PointerEvent& event) override;

    static void reflect(FieldList<Slider>& f);

private:
    float clamped(float v) const;
    void followPointer(const PointerEvent& event);
    float value_ = 0;
};

}  // namespace yk
