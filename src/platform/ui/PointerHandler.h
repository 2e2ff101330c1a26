#pragma once

#include "PointerEvent.h"

namespace yk {

// A widget that takes touches (buttons, sliders, the stick, the touchpad). A touch that
// lands on it stays with it until it lifts, wherever it moves.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void pointerDown(const PointerEvent& event) { (void)event; }
    // The touch moved this frame.
    virtual void pointerDrag(const PointerEvent& event) { (void)event; }
    // `over`: the touch lifted inside the widget's rectangle.
    virtual void pointerUp(const PointerEvent& event, bool over) {
        (void)event;
        (void)over;
    }
    // The widget stops being live with touches still on it: let go of everything.
    virtual void pointerCancelAll() {}
};

}  // namespace yk
