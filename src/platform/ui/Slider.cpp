/*
 * Keeps a number within a range, turns touches into that number and turns the number into anchors
 * for the fill and the handle. A touch's position across the slider's last laid out screen
 * rectangle becomes a fraction, then a value; applyToRects later goes the other way, from value to
 * fraction to anchors.
 */
#include "Slider.h"

#include <algorithm>
#include <cmath>

#include "../core/SceneObject.h"
#include "RectTransform.h"

namespace yk {

float Slider::clamped(float v) const {
    // std::clamp needs its lower bound first, so a reversed range such as 10 to 0 is put in order
    // here.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    // Clamped again on reading, because the range fields are public and reflection stores value_
    // as it comes.
    return clamped(value_);
}
void Slider::setValue(float v) {
    value_ = clamped(v);
}
void Slider::setMinValue(float v) {
    minValue = v;
    value_ = clamped(value_);
}
void Slider::setMaxValue(float v) {
    maxValue = v;
    value_ = clamped(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below. A reversed one works: 7 in 10 to 0 gives -3 / -10
    // = 0.3.
    if (maxValue == minValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::applyToRects() const {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = n;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

void Slider::followPointer(const PointerEvent& event) {
    if (!interactable) return;
    const RectTransform* rt = sceneObject().getComponent<RectTransform>();
    if (!rt) return;
    const ScreenRect& r = rt->screenRect();
    const float w = r.max.x - r.min.x;
    // A rectangle without width, as before the first layout, leaves the value alone.
    if (w <= 0) return;
    const float n = std::clamp((event.position.x - r.min.x) / w, 0.0f, 1.0f);
    // A touch at x 150 on a slider from 100 to 300 gives 0.25, which in a range of 0 to 8 is 2.
    setValue(minValue + (maxValue - minValue) * n);
}

void Slider::pointerDown(const PointerEvent& event) {
    followPointer(event);
}
void Slider::pointerDrag(const PointerEvent& event) {
    followPointer(event);
}

void Slider::reflect(FieldList<Slider>& f) {
    // The range first, so that a value read after it is kept within it.
    f.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .property<float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, const float& v) { s.value_ = v; })
        .field("interactable", &Slider::interactable)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
}

}  // namespace yk
