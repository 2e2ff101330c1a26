#pragma once

#include "../render/UiDrawList.h"

namespace yk {

// What a widget needs to put itself on screen.
struct UiDrawContext {
    UiDrawList& out;
    // Window pixels per local unit of the widget (canvas scale times the object's own scale).
    float pixelsPerUnit = 1;
};

}  // namespace yk
