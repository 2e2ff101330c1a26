/*
 * Turns UTF-8 into glyph rectangles in a box, in three passes over the decoded code points. The
 * first collects advances, the second cuts the text into lines and measures them, and the third
 * aligns the lines and places their glyphs. Line breaks depend on the advances, and vertical
 * alignment needs the final line count, so the passes cannot be swapped. Fetching glyphs can
 * restart the font's atlas, which is why callers compare its generation around build.
 */
#include "TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Font.h"

namespace yk {

std::u32string TextLayout::decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = -1;
        char32_t code = 0;
        if (c < 0x80)
            extra = 0, code = c;
        else if ((c >> 5) == 0x6)
            extra = 1, code = c & 0x1F;
        else if ((c >> 4) == 0xE)
            extra = 2, code = c & 0x0F;
        else if ((c >> 3) == 0x1E)
            extra = 3, code = c & 0x07;
        // The last continuation byte must lie inside the string. For C3 A9, extra is 1 and code
        // starts as 3; the loop makes it (3 << 6) | 0x29 = 0xE9.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cc >> 6) == 0x2;
            code = (code << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // A broken byte shows as a replacement mark instead of ending the text.
            out.push_back(U'\uFFFD');
            // Skips just the one byte, so a valid character right after a broken sequence is still
            // read.
            ++i;
            continue;
        }
        out.push_back(code);
        i += size_t(extra) + 1;
    }
    return out;
}

namespace {
struct Line {
    size_t begin = 0, end = 0;  // code point range, end exclusive
    float width = 0;
};
}  // namespace

bool TextLayout::build(Font& font, std::string_view utf8, Vec2 boxSize, const Settings& settings) {
    glyphs_.clear();
    lineCount_ = 0;
    inkMin_ = inkMax_ = Vec2(0);
    const int px = std::max(1, settings.pixelSize);
    const std::u32string text = decodeUtf8(utf8);

    // Advances first, so that lines can be measured before they are placed.
    std::vector<float> advance(text.size(), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') continue;
        const Font::Glyph* g = font.glyph(text[i], px);
        if (!g) return false;
        advance[i] = g->advance;
        // Kerning is folded into the left glyph's advance, so measuring and placing agree; there
        // is none across a line feed.
        if (i + 1 < text.size() && text[i + 1] != U'\n')
            advance[i] += font.kerning(text[i], text[i + 1], px);
    }

    std::vector<Line> lines;
    const float limit = settings.wrap ? std::max(0.0f, boxSize.x) : INFINITY;
    size_t start = 0;
    // The comparison includes the end, so empty text gives one empty line and "a\n" gives two
    // lines.
    while (start <= text.size()) {
        Line line{start, start, 0};
        size_t lastSpace = std::u32string::npos;
        size_t i = start;
        float width = 0;
        for (; i < text.size() && text[i] != U'\n'; ++i) {
            if (text[i] == U' ') lastSpace = i;
            // Spaces may run past the limit without causing a break. The test i > start puts at
            // least one character on each wrapped line, so a very narrow box cannot loop forever.
            if (width + advance[i] > limit && i > start && text[i] != U' ') {
                break;
            }
            width += advance[i];
        }
        // With advances of 10 and a limit of 30, "ab cd" overflows at c (i = 3); the cut is the
        // space at 2, and the next line starts at 3.
        if (i < text.size() && text[i] != U'\n') {
            // Overflow at i: break after the last space, or inside the word if it has none.
            const size_t cut =
                (lastSpace != std::u32string::npos && lastSpace > start) ? lastSpace : i;
            line.end = cut;
            start = cut < text.size() && text[cut] == U' ' ? cut + 1 : cut;
        } else {
            line.end = i;
            start = i + 1;
        }
        // Trailing spaces do not count for alignment.
        size_t visibleEnd = line.end;
        while (visibleEnd > line.begin && text[visibleEnd - 1] == U' ') --visibleEnd;
        for (size_t k = line.begin; k < visibleEnd; ++k) line.width += advance[k];
        lines.push_back(line);
        if (i >= text.size()) break;
    }

    const float lineHeight = font.lineHeight(px) * settings.lineSpacing;
    const float ascender = font.ascender(px);
    const float total = lineHeight * float(lines.size());
    const int a = int(settings.alignment);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = a % 3, row = a / 3;
    // Text taller than the box gives a negative top, so middle rows overflow at both ends and
    // lower rows at the top.
    const float top = row == 0 ? 0 : row == 1 ? (boxSize.y - total) * 0.5f : boxSize.y - total;

    bool anyInk = false;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = column == 0   ? 0
                  : column == 1 ? (boxSize.x - line.width) * 0.5f
                                : boxSize.x - line.width;
        x = std::round(x);
        const float baseline = std::round(top + ascender + lineHeight * float(l));
        for (size_t k = line.begin; k < line.end; ++k) {
            const Font::Glyph* g = font.glyph(text[k], px);
            if (!g) return false;
            // A glyph without area, such as a space, moves x on but adds no rectangle and does not
            // widen the ink bounds.
            if (g->size.x > 0 && g->size.y > 0) {
                PlacedGlyph p;
                p.min = Vec2(x, baseline) + g->offset;
                p.max = p.min + g->size;
                p.atlasMin = g->atlasMin;
                p.atlasMax = g->atlasMax;
                glyphs_.push_back(p);
                // The first inked glyph sets the bounds outright; merging with the initial zero
                // would pull the box's corner into them.
                inkMin_ = anyInk ? glm::min(inkMin_, p.min) : p.min;
                inkMax_ = anyInk ? glm::max(inkMax_, p.max) : p.max;
                anyInk = true;
            }
            x += advance[k];
        }
    }
    lineCount_ = int(lines.size());
    return true;
}

}  // namespace yk
