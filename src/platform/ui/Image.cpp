#include "Image.h"

#include <algorithm>

namespace yk {

void Image::draw(const ScreenRect& rect, UiDrawContext& context) {
    const Color c = drawColor();
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (c.a <= 0 || fill <= 0) return;
    UiDrawList::Quad q;
    q.min = rect.min;
    q.max = Vec2(rect.min.x + (rect.max.x - rect.min.x) * fill, rect.max.y);
    q.uvMin = Vec2(0);
    q.uvMax = Vec2(fill, 1);
    q.color = c;
    q.texture = sprite.get();
    context.out.add(q);
}

void Image::reflect(FieldList<Image>& f) {
    reflectGraphic(f);
    f.field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount);
}

}  // namespace yk
