/*
 * Lays out short lines of text with the default font and adds them to a draw list as a panel quad
 * followed by glyph quads. Both measure and draw go through layOut, which refills the per-line
 * layouts, the line height and the widest extent, so each call works from its own lines and style.
 * Without a default font, measure gives zero and draw adds nothing.
 */
#include "ScreenText.h"

#include <algorithm>

#include "Font.h"

namespace yk {

bool ScreenText::layOut(const std::vector<std::string>& lines, const Style& style) {
    std::shared_ptr<Font> font = Font::defaultFont();
    if (!font) return false;
    lineHeight_ = font->lineHeight(style.pixelSize);
    layouts_.resize(lines.size());
    widest_ = 0;
    TextLayout::Settings s;
    s.pixelSize = style.pixelSize;
    s.wrap = false;
    // With wrapping off and the default upper left alignment, the box size has no influence on
    // where glyphs land.
    const Vec2 box(4096, lineHeight_ * 1.2f);
    for (size_t i = 0; i < lines.size(); ++i) {
        // A glyph that does not fit may start the atlas afresh: lay the line out once more.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const uint32_t before = font->generation();
            layouts_[i].build(*font, lines[i], box, s);
            if (font->generation() == before) break;
        }
        widest_ = std::max(widest_, layouts_[i].inkMax().x);
    }
    return true;
}

Vec2 ScreenText::measure(const std::vector<std::string>& lines, const Style& style) {
    if (!layOut(lines, style)) return Vec2(0);
    return Vec2(widest_, lineHeight_ * float(lines.size())) + Vec2(2 * style.padding);
}

void ScreenText::draw(UiDrawList& list, const std::vector<std::string>& lines, Vec2 at,
                      const Style& style) {
    if (!layOut(lines, style)) return;
    const std::shared_ptr<Font> font = Font::defaultFont();
    UiDrawList::Quad panel;
    panel.min = at;
    panel.max = at + Vec2(widest_, lineHeight_ * float(lines.size())) + Vec2(2 * style.padding);
    panel.color = style.panel;
    list.add(panel);
    const Texture* atlas = font->atlas().get();
    const Vec2 atlasSize(float(atlas->width()), float(atlas->height()));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Rounded so that a fractional position, padding or line height does not start a line
        // between pixels: 8 + 2 * 18.4 = 44.8 becomes 45.
        const Vec2 origin = glm::round(at + Vec2(style.padding) + Vec2(0, lineHeight_ * float(i)));
        for (const auto& g : layouts_[i].glyphs()) {
            UiDrawList::Quad q;
            q.min = origin + g.min;
            q.max = origin + g.max;
            q.uvMin = g.atlasMin / atlasSize;
            q.uvMax = g.atlasMax / atlasSize;
            q.color = style.ink;
            q.texture = atlas;
            list.add(q);
        }
    }
}

}  // namespace yk
