#pragma once

#include <memory>

#include "../render/Texture.h"
#include "Graphic.h"

namespace yk {

// A picture or a plain colour filling the object's rectangle. `fillAmount` below 1 shows
// only that fraction from the left (progress bars). A `border` (in the sprite's pixels) slices
// the picture in nine: its corners keep their size, drawn `borderScale` interface units per
// sprite pixel, its edges stretch along and its middle both ways (frames, panels, buttons).
class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;
    float fillAmount = 1;
    float border = 0;
    float borderScale = 1;

    void setSprite(std::shared_ptr<Texture> s) { sprite = std::move(s); }

    void draw(const ScreenRect& rect, UiDrawContext& context) override;

    static void reflect(FieldList<Image>& f);
};

}  // namespace yk
