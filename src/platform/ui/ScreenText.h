#pragma once

#include <string>
#include <vector>

#include "../core/MathTypes.h"
#include "../render/UiDrawList.h"
#include "TextLayout.h"

namespace yk {

// Lines of text on a dark panel, straight into the interface's draw list (the overlays that
// are no widgets of a scene: the frame figures, notices).
class ScreenText {
public:
    struct Style {
        int pixelSize = 16;
        Color ink{1, 1, 1, 1};
        Color panel{0.02f, 0.02f, 0.03f, 0.72f};
        float padding = 8;
    };

    // The panel's size for `lines` (laid out once per call).
    Vec2 measure(const std::vector<std::string>& lines, const Style& style);
    // Draws the lines with the panel's top left corner at `at` (window pixels, y down).
    void draw(UiDrawList& list, const std::vector<std::string>& lines, Vec2 at, const Style& style);

private:
    bool layOut(const std::vector<std::string>& lines, const Style& style);
    std::vector<TextLayout> layouts_;
    float lineHeight_ = 0;
    float widest_ = 0;
};

}  // namespace yk
