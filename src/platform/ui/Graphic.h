#pragma once

#include "../core/Component.h"
#include "../core/MathTypes.h"
#include "../core/TypeInfo.h"
#include "ScreenRect.h"
#include "UiDrawContext.h"

namespace yk {

// Something an interface object shows in its rectangle (an image, a text). A graphic with
// `raycastTarget` takes the touches that land on it, for itself or the nearest widget above
// it in the hierarchy, so a panel over a button shields the button.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // Colour a button lays over its image (pressed, disabled); reset every frame.
    void setTint(const Color& tint) { tint_ = tint; }
    Color drawColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }

    virtual void draw(const ScreenRect& rect, UiDrawContext& context) = 0;

    template <class Owner>
    static void reflectGraphic(FieldList<Owner>& f) {
        f.field("color", static_cast<Color Owner::*>(&Graphic::color))
            .field("raycastTarget", static_cast<bool Owner::*>(&Graphic::raycastTarget));
    }

private:
    Color tint_;
};

}  // namespace yk
