/*
 * Draws a string as one textured quad for each placed glyph, reusing the last layout while its
 * inputs stay the same. The layout is relative to the rectangle's corner, so moving the text needs
 * no new layout, while a change of rounded size, scale, font or wording can.
 */
#include "Text.h"

#include <cmath>

#include "Font.h"

namespace yk {

bool Text::refreshLayout(Font& f, Vec2 box, int pixelSize) {
    TextLayout::Settings s;
    s.pixelSize = pixelSize;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    // The generation is part of the key because cached glyphs hold atlas rectangles, which go
    // stale when the atlas starts afresh. A failed layout is remembered too and is not retried
    // until an input changes.
    const bool same = laidFont_ == &f && laidGeneration_ == f.generation() && laidText_ == text &&
                      laidBox_ == box && laidSettings_.pixelSize == s.pixelSize &&
                      laidSettings_.alignment == s.alignment && laidSettings_.wrap == s.wrap &&
                      laidSettings_.lineSpacing == s.lineSpacing;
    if (same) return laidOk_;
    // A glyph that does not fit may start the atlas afresh mid-way: lay out once more then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t before = f.generation();
        laidOk_ = layout_.build(f, text, box, s);
        if (f.generation() == before) break;
    }
    laidFont_ = &f;
    // Read after the build, which can itself change the generation; the earlier number would force
    // a new layout on the next draw.
    laidGeneration_ = f.generation();
    laidText_ = text;
    laidBox_ = box;
    laidSettings_ = s;
    return laidOk_;
}

void Text::draw(const ScreenRect& rect, UiDrawContext& context) {
    const Color c = drawColor();
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    std::shared_ptr<Font> f = font ? font : Font::defaultFont();
    if (!f) return;
    // Size 14 at 1.5 pixels per unit is rasterised at 21; very small scales stop at one pixel.
    const int pixelSize = std::max(1, int(std::lround(float(fontSize) * context.pixelsPerUnit)));
    // The cache compares the box exactly, so rounding keeps tiny size changes from causing a new
    // layout.
    const Vec2 box = glm::round(rect.size());
    if (!refreshLayout(*f, box, pixelSize)) return;
    const Texture* atlas = f->atlas().get();
    const Vec2 atlasSize(float(atlas->width()), float(atlas->height()));
    const Vec2 origin = glm::round(rect.min);
    for (const auto& g : layout_.glyphs()) {
        UiDrawList::Quad q;
        q.min = origin + g.min;
        q.max = origin + g.max;
        q.uvMin = g.atlasMin / atlasSize;
        q.uvMax = g.atlasMax / atlasSize;
        q.color = c;
        q.texture = atlas;
        context.out.add(q);
    }
}

void Text::reflect(FieldList<Text>& f) {
    reflectGraphic(f);
    f.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing);
}

}  // namespace yk
