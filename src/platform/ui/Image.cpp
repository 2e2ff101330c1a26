/*
 * Turns a rectangle into textured quads: one when there is no border to slice, otherwise up to
 * nine. The fill is a vertical cut at `clipX`; pieces are laid out for the full rectangle first
 * and then cut, so a partial fill does not squeeze the corners.
 */
#include "Image.h"

#include <algorithm>

namespace yk {

namespace {
// Adds the part of a quad left of `clipX` (a fill's edge), its picture cut to match.
void addClipped(UiDrawList& out, UiDrawList::Quad q, float clipX) {
    if (q.min.x >= clipX) return;
    if (q.max.x > clipX) {
        // A quad from 10 to 30 cut at 15 keeps t = 0.25 of its width and of its u range; the
        // checks above rule out a zero width.
        const float t = (clipX - q.min.x) / (q.max.x - q.min.x);
        q.uvMax.x = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * t;
        q.max.x = clipX;
    }
    out.add(q);
}
}  // namespace

void Image::draw(const ScreenRect& rect, UiDrawContext& context) {
    const Color c = drawColor();
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (c.a <= 0 || fill <= 0) return;
    const float clipX = rect.min.x + (rect.max.x - rect.min.x) * fill;
    UiDrawList::Quad q;
    q.color = c;
    q.texture = sprite.get();
    const bool sliced = border > 0 && sprite && sprite->width() > 0 && sprite->height() > 0;
    if (!sliced) {
        q.min = rect.min;
        q.max = Vec2(clipX, rect.max.y);
        q.uvMin = Vec2(0);
        // The picture is cut, not squeezed: a fill of 0.25 on 200 pixels draws 50 of them with the
        // left quarter of the sprite.
        q.uvMax = Vec2(fill, 1);
        context.out.add(q);
        return;
    }
    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
    const Vec2 size = rect.max - rect.min;
    const float drawn = border * borderScale * context.pixelsPerUnit;
    // Opposite corners may not overlap: a 12-pixel edge in a rectangle 20 wide becomes 10.
    const Vec2 edge = glm::min(Vec2(drawn), size * 0.5f);
    // Measured in the sprite, not on screen: a border of 8 in a sprite 32 wide is 0.25.
    const Vec2 uvEdge(std::min(0.5f, border / float(sprite->width())),
                      std::min(0.5f, border / float(sprite->height())));
    const float xs[4] = {rect.min.x, rect.min.x + edge.x, rect.max.x - edge.x, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + edge.y, rect.max.y - edge.y, rect.max.y};
    const float us[4] = {0, uvEdge.x, 1 - uvEdge.x, 1};
    const float vs[4] = {0, uvEdge.y, 1 - uvEdge.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Edges that meet leave an empty middle, which is skipped.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            q.min = Vec2(xs[col], ys[row]);
            q.max = Vec2(xs[col + 1], ys[row + 1]);
            q.uvMin = Vec2(us[col], vs[row]);
            q.uvMax = Vec2(us[col + 1], vs[row + 1]);
            addClipped(context.out, q, clipX);
        }
}

void Image::reflect(FieldList<Image>& f) {
    reflectGraphic(f);
    f.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("border", &Image::border)
        .field("borderScale", &Image::borderScale);
}

}  // namespace yk
