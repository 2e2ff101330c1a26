#pragma once

#include "../core/Component.h"
#include "../core/MathTypes.h"
#include "../core/TypeInfo.h"
#include "ScreenRect.h"

namespace yk {

// The rectangle of an interface object inside its parent's, in reference units (y up).
// The anchors are fractions of the parent's rectangle; with both anchors at one point the
// rectangle has `sizeDelta` as its size, with them apart it stretches and `sizeDelta` is
// added to the stretched size. `anchoredPosition` is the pivot's offset from the anchors'
// reference point. The object's transform follows: its local position is kept at the pivot,
// and a transform moved by other code (tweens) moves the rectangle with it.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    // The rectangle around the pivot in local units (min is bottom left), as of the last layout.
    Vec2 rectMin() const { return rectMin_; }
    Vec2 rectMax() const { return rectMax_; }
    Vec2 rectSize() const { return rectMax_ - rectMin_; }
    // Where it was on screen at the last layout (window pixels, y down).
    const ScreenRect& screenRect() const { return screen_; }

    // Lays this rectangle out in its parent's local rectangle and refreshes the transform.
    void layout(Vec2 parentMin, Vec2 parentMax, float screenHeight);

    static void reflect(FieldList<RectTransform>& f);

private:
    Vec2 rectMin_{0};
    Vec2 rectMax_{0};
    ScreenRect screen_;
    Vec3 writtenPosition_{0};
    Vec2 anchorReference_{0};
    bool placed_ = false;
};

// Screen rectangle of a local rectangle of `t` (its pivot at the local origin).
ScreenRect screenRectOf(const Transform& t, Vec2 localMin, Vec2 localMax, float screenHeight);

}  // namespace yk
