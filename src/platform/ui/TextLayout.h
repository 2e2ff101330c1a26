#pragma once

#include <string_view>
#include <vector>

#include "../core/MathTypes.h"
#include "TextAnchor.h"

namespace yk {

class Font;

// A text broken into lines and placed in a box of `boxSize` pixels: glyph rectangles
// relative to the box's top left corner (y down), with their atlas rectangles.
class TextLayout {
public:
    struct PlacedGlyph {
        Vec2 min{0};
        Vec2 max{0};
        Vec2 atlasMin{0};
        Vec2 atlasMax{0};
    };
    struct Settings {
        int pixelSize = 14;
        TextAnchor alignment = TextAnchor::UpperLeft;
        // Break lines at spaces (or inside a word longer than the box) to fit the width.
        bool wrap = true;
        float lineSpacing = 1;
    };

    // Lays `utf8` out; false when the font cannot render.
    bool build(Font& font, std::string_view utf8, Vec2 boxSize, const Settings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    int lineCount() const { return lineCount_; }
    // Bounds of the inked glyphs, relative to the box (empty text: zero).
    Vec2 inkMin() const { return inkMin_; }
    Vec2 inkMax() const { return inkMax_; }

    static std::u32string decodeUtf8(std::string_view utf8);

private:
    std::vector<PlacedGlyph> glyphs_;
    int lineCount_ = 0;
    Vec2 inkMin_{0};
    Vec2 inkMax_{0};
};

}  // namespace yk
