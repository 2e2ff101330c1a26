#pragma once

#include <memory>
#include <string>

#include "Graphic.h"
#include "TextAnchor.h"
#include "TextLayout.h"

namespace yk {

class Font;

// A text drawn in the object's rectangle. `fontSize` is in reference units, so the text
// scales with the canvas; it is rasterised at the size it has on screen.
class Text : public Graphic {
public:
    std::string text;
    // Null: DejaVu Sans.
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;

    Text() { raycastTarget = false; }

    const std::string& getText() const { return text; }
    void setText(std::string t) { text = std::move(t); }

    void draw(const ScreenRect& rect, UiDrawContext& context) override;

    // The layout of the last draw (tests, measuring).
    const TextLayout& layout() const { return layout_; }

    static void reflect(FieldList<Text>& f);

private:
    bool refreshLayout(Font& f, Vec2 box, int pixelSize);

    TextLayout layout_;
    // What the cached layout was made from.
    std::string laidText_;
    const Font* laidFont_ = nullptr;
    uint32_t laidGeneration_ = 0;
    Vec2 laidBox_{-1};
    TextLayout::Settings laidSettings_;
    bool laidOk_ = false;
};

}  // namespace yk
