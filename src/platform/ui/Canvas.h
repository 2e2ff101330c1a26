#pragma once

#include "../core/Component.h"
#include "../core/MathTypes.h"
#include "../core/TypeInfo.h"

namespace yk {

// The root of an interface tree, drawn over the scene in screen space. Its children are laid
// out in reference units: the canvas spans the screen and scales with it so that a layout
// made for `referenceResolution` keeps its look at any size.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    // 0 follows the screen's width, 1 its height, values between blend the two.
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order draw over lower ones and take touches first.
    int sortOrder = 0;

    // Window pixels per reference unit on a screen of `screen` pixels.
    float scaleFactorFor(Vec2 screen) const;
    // The scale of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float s) { scaleFactor_ = s; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(FieldList<Canvas>& f);

private:
    float scaleFactor_ = 1;
};

}  // namespace yk
