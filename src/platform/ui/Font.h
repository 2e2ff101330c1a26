#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../core/MathTypes.h"
#include "../render/Texture.h"

typedef struct FT_FaceRec_* FT_Face;

namespace yk {

class FreeTypeLibrary;

// A TrueType font rasterised by FreeType into one shared glyph atlas (white, coverage in
// alpha), glyph by glyph as texts ask for them, at whole pixel sizes.
class Font {
public:
    struct Glyph {
        // Placement relative to the pen on the baseline, pixels, y down.
        Vec2 offset{0};
        Vec2 size{0};
        float advance = 0;
        // Pixel rectangle in the atlas; empty for blanks.
        Vec2 atlasMin{0};
        Vec2 atlasMax{0};
    };

    ~Font();
    Font(const Font&) = delete;

    // Null with `error` set when the file is not a readable font.
    static std::shared_ptr<Font> load(const std::string& path, std::string& error);
    // DejaVu Sans from the system's fonts; null when it is not installed (logged once).
    static std::shared_ptr<Font> defaultFont();
    static const char* defaultFontPath();

    // Null when the font cannot render at all.
    const Glyph* glyph(char32_t code, int pixelSize);
    float kerning(char32_t left, char32_t right, int pixelSize);
    float lineHeight(int pixelSize);
    float ascender(int pixelSize);

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // Changes when the atlas was started afresh and earlier glyph rectangles are void.
    uint32_t generation() const { return generation_; }

private:
    Font() = default;
    bool selectSize(int pixelSize);
    bool place(int width, int height, Vec2& at);
    void restartAtlas(int size);

    std::shared_ptr<FreeTypeLibrary> library_;
    FT_Face face_ = nullptr;
    int currentSize_ = 0;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    std::vector<std::shared_ptr<Texture>> retired_;
    int atlasSize_ = 0;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    uint32_t generation_ = 1;
};

}  // namespace yk
