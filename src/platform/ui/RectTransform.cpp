/*
 * Places an object inside its parent's rectangle from anchors, pivot and offset, then derives its
 * screen rectangle. Parents need their layout first, since the screen rectangle is read from the
 * world transform.
 */
#include "RectTransform.h"

#include "../core/Transform.h"

namespace yk {

ScreenRect screenRectOf(const Transform& t, Vec2 localMin, Vec2 localMax, float screenHeight) {
    // Rotation is left out of the rectangle; UiSystem turns the drawn quads.
    const Vec3 origin = t.position();
    const Vec3 scale = t.lossyScale();
    const Vec2 a = Vec2(origin) + localMin * Vec2(scale);
    const Vec2 b = Vec2(origin) + localMax * Vec2(scale);
    ScreenRect r;
    // Flips y up to y down: on a screen 720 high, 100 to 150 becomes 570 to 620. Min and max keep
    // the corners ordered under a negative scale.
    r.min = Vec2(std::min(a.x, b.x), screenHeight - std::max(a.y, b.y));
    r.max = Vec2(std::max(a.x, b.x), screenHeight - std::min(a.y, b.y));
    return r;
}

void RectTransform::layout(Vec2 parentMin, Vec2 parentMax, float screenHeight) {
    const Vec2 parentSize = parentMax - parentMin;
    const Vec2 lo = parentMin + anchorMin * parentSize;
    const Vec2 hi = parentMin + anchorMax * parentSize;
    // With anchors 0 and 1 in a parent 800 wide, a `sizeDelta` of -40 gives 760; with equal
    // anchors it is the size itself.
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 reference = lo + (hi - lo) * pivot;

    Transform& t = transform();
    const Vec3 current = t.localPosition();
    // Someone else moved the object since the last layout: that move becomes the offset.
    if (placed_ && current != writtenPosition_) anchoredPosition = Vec2(current) - anchorReference_;
    const Vec3 wanted(reference + anchoredPosition, current.z);
    if (wanted != current) t.setLocalPosition(wanted);
    writtenPosition_ = wanted;
    // Kept for the next layout: if the reference was 400 and the object is moved to 430, its
    // offset becomes 30.
    anchorReference_ = reference;
    placed_ = true;

    rectMin_ = -pivot * size;
    rectMax_ = (Vec2(1) - pivot) * size;
    // Must follow the position write above, which it reads back through the transform.
    screen_ = screenRectOf(t, rectMin_, rectMax_, screenHeight);
}

void RectTransform::reflect(FieldList<RectTransform>& f) {
    f.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace yk
