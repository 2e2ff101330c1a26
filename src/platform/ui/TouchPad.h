#pragma once

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "PointerHandler.h"

namespace yk {

// The camera's drag area. The finger on it gives a horizontal and a vertical drag value each
// frame: its motion in reference units times `sensitivity` (right and up positive), so a
// drag over the whole screen height gives 72 with the default, as the same mouse drag does.
// Keys, mouse and pads add to the same values, which the game reads here or from the virtual
// controls. A drag on it (a finger, or the mouse's left button) also feeds the pointer axes
// "Mouse X" and "Mouse Y" in window pixels (up positive), as the looking mouse does.
class TouchPad : public Component, public PointerHandler {
public:
    float sensitivity = 0.1f;

    // This frame's drag values from every source.
    float horizontal() const;
    float vertical() const;
    bool isTouched() const { return touch_ >= 0; }

    void pointerDown(const PointerEvent& event) override;
    void pointerDrag(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool over) override;
    void pointerCancelAll() override { touch_ = -1; }
    void onDisable() override { pointerCancelAll(); }

    static void reflect(FieldList<TouchPad>& f);

private:
    int touch_ = -1;
};

}  // namespace yk
