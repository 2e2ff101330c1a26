/*
 * Rasterises characters on demand and packs them into one texture that texts draw from. A glyph
 * request looks in the cache by pixel size and character; on a miss FreeType renders the bitmap, a
 * free spot is found for it, and its coverage is copied into the atlas. The face has one active
 * size at a time, so glyphs, kerning and metrics select theirs before reading. When the atlas is
 * full it is restarted and the generation rises, after which rectangles taken earlier must be
 * asked for again.
 */
#include "Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

#include "../core/Log.h"
#include "FreeTypeLibrary.h"

namespace yk {

namespace {
constexpr int kFirstAtlasSize = 512;
// Growth doubles from 512 to 1024 to 2048; after that a full atlas is emptied in place.
constexpr int kLargestAtlasSize = 2048;
// Free pixels to the right of and below each glyph, keeping neighbours apart when the texture is
// sampled.
constexpr int kGlyphPadding = 1;
constexpr int kLargestPixelSize = 512;
}  // namespace

Font::~Font() {
    // The face goes first: `library_` is a member, released only after this body, and a face must
    // not outlive its library.
    if (face_) FT_Done_Face(face_);
}

const char* Font::defaultFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::load(const std::string& path, std::string& error) {
    auto library = FreeTypeLibrary::shared();
    if (!library) return error = "FreeType is not available", nullptr;
    std::shared_ptr<Font> font(new Font());
    font->library_ = library;
    if (const FT_Error e = FT_New_Face(library->handle(), path.c_str(), 0, &font->face_)) {
        // Keeps the destructor from freeing a face that was never opened.
        font->face_ = nullptr;
        error = "not a readable font (FreeType error " + std::to_string(e) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->face_)) return error = "not a scalable font", nullptr;
    font->restartAtlas(kFirstAtlasSize);
    return font;
}

std::shared_ptr<Font> Font::defaultFont() {
    static std::mutex mutex;
    static std::shared_ptr<Font> font;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (!tried) {
        // Set before loading, so a failure is remembered too and later calls return null without
        // another attempt or log line.
        tried = true;
        std::string error;
        font = load(defaultFontPath(), error);
        if (!font)
            Log::error(std::string("fonts: cannot load ") + defaultFontPath() + ": " + error +
                       "; texts are not drawn");
    }
    return font;
}

bool Font::selectSize(int pixelSize) {
    // `currentSize_` starts at 0 and callers clamp to at least 1, so the first request does reach
    // FreeType.
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

void Font::restartAtlas(int size) {
    if (!atlas_ || atlasSize_ != size) {
        // Quads drawn earlier this frame may still point at the old atlas: it stays alive.
        if (atlas_) retired_.push_back(atlas_);
        atlas_ =
            std::make_shared<Texture>(size, size, std::vector<uint8_t>(size_t(size) * size * 4, 0));
        atlasSize_ = size;
    }
    // White everywhere; coverage goes in alpha, so texts take their colour from the quad.
    auto& px = atlas_->editPixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    penX_ = penY_ = rowHeight_ = 0;
    // Pointers returned by `glyph` die here; the new generation tells their holders.
    glyphs_.clear();
    ++generation_;
}

// Fills rows from left to right, each as high as its tallest glyph. In a 512 atlas, glyphs 200
// wide take 201 each: two fit at 0 and 201, the third would end at 603 and opens a new row. `at`
// is written only on success.
bool Font::place(int width, int height, Vec2& at) {
    const int w = width + kGlyphPadding, h = height + kGlyphPadding;
    if (w > atlasSize_ || h > atlasSize_) return false;
    if (penX_ + w > atlasSize_) {
        penX_ = 0;
        penY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (penY_ + h > atlasSize_) return false;
    at = Vec2(float(penX_), float(penY_));
    penX_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

const Font::Glyph* Font::glyph(char32_t code, int pixelSize) {
    if (!face_) return nullptr;
    // The clamped size goes into the key, so requests for 900 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    const auto key = std::make_pair(pixelSize, code);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (!selectSize(pixelSize)) return nullptr;
    FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(code));
    // A character the font lacks is drawn as a question mark, but cached under its own code.
    if (index == 0 && code != U'?') index = FT_Get_Char_Index(face_, FT_ULong(U'?'));
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;

    Glyph g;
    // FreeType's advance is in 64ths of a pixel: 640 means 10.
    g.advance = float(slot->advance.x) / 64.0f;
    // `bitmap_top` counts up from the baseline, so it is negated for y down.
    g.offset = Vec2(float(slot->bitmap_left), -float(slot->bitmap_top));
    g.size = Vec2(float(bitmap.width), float(bitmap.rows));
    // Blanks such as the space take no atlas room but are still cached for their advance.
    if (bitmap.width > 0 && bitmap.rows > 0) {
        Vec2 at;
        if (!place(int(bitmap.width), int(bitmap.rows), at)) {
            // Full: a bigger atlas, or at the largest size a fresh one; texts lay out again.
            restartAtlas(std::min(atlasSize_ * 2, kLargestAtlasSize));
            if (!place(int(bitmap.width), int(bitmap.rows), at)) return nullptr;
        }
        auto& px = atlas_->editPixels();
        for (unsigned y = 0; y < bitmap.rows; ++y)
            for (unsigned x = 0; x < bitmap.width; ++x) {
                // Rows are stepped by `pitch`, as they may hold padding beyond the width.
                const uint8_t* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
                uint8_t coverage = 0;
                // One bit per pixel, highest bit first: x = 10 tests 0x20 in the second byte.
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    coverage = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                else
                    coverage = row[x];
                // Four bytes per pixel: glyph pixel (3, 2) placed at (10, 20) in a 512 atlas
                // starts at (22 * 512 + 13) * 4 = 45108.
                const size_t i =
                    (size_t(at.y + float(y)) * size_t(atlasSize_) + size_t(at.x) + x) * 4;
                px[i + 3] = coverage;
            }
        g.atlasMin = at;
        g.atlasMax = at + g.size;
    }
    return &glyphs_.emplace(key, g).first->second;
}

float Font::kerning(char32_t left, char32_t right, int pixelSize) {
    if (!face_ || !FT_HAS_KERNING(face_) ||
        !selectSize(std::clamp(pixelSize, 1, kLargestPixelSize)))
        return 0;
    FT_Vector k{};
    // Kerning depends on the active size, hence the selection above; the result is again in 64ths,
    // so -64 pulls the pair one pixel closer.
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, FT_ULong(left)),
                       FT_Get_Char_Index(face_, FT_ULong(right)), FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return float(k.x) / 64.0f;
}

float Font::lineHeight(int pixelSize) {
    // Without a usable size the requested one, unclamped, stands in for the line height.
    if (!face_ || !selectSize(std::clamp(pixelSize, 1, kLargestPixelSize))) return float(pixelSize);
    return float(face_->size->metrics.height) / 64.0f;
}

float Font::ascender(int pixelSize) {
    if (!face_ || !selectSize(std::clamp(pixelSize, 1, kLargestPixelSize))) return float(pixelSize);
    return float(face_->size->metrics.ascender) / 64.0f;
}

}  // namespace yk
