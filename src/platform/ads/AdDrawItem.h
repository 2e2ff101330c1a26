#pragma once

#include <string>

#include "AdRect.h"

namespace yk {

// One thing the interface draws for a test ad: a filled rectangle, or a line of text
// centred in its rectangle.
struct AdDrawItem {
    enum class Kind { Fill, Text };
    Kind kind = Kind::Fill;
    AdRect rect;
    Color color;
    std::string text;
};

}  // namespace yk
