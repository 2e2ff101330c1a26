#pragma once

#include <set>
#include <vector>

#include "../core/Component.h"
#include "../core/Ref.h"
#include "../core/TypeInfo.h"
#include "ButtonCall.h"
#include "PointerHandler.h"

namespace yk {

class Image;

// A pressable widget: a touch that goes down and lifts on it clicks it, and a click calls
// the operations of `onClick` in order. While pressed (by a touch, or by the key or pad
// button of a virtual button on the same object) its image is tinted `pressedColor`; while
// not interactable it is tinted `disabledColor` and ignores touches and clicks.
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The image it tints; empty: the image on its own object.
    Ref<Image> image;
    std::vector<ButtonCall> onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const { return interactable; }
    void setInteractable(bool on) { interactable = on; }
    Image* targetImage() const;

    // Calls the bound operations, as a touch released on the button does. Ignored (with a
    // log line) while the button is not interactable or not shown.
    void click();
    // Pressed by a touch at this moment.
    bool isPressed() const { return !touches_.empty(); }
    // Tints the image for this frame; `heldElsewhere`: its virtual button is held by a key.
    void refreshTint(bool heldElsewhere);

    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool over) override;
    void pointerCancelAll() override { touches_.clear(); }
    void onDisable() override { touches_.clear(); }
    // Bindings that name nothing are reported once, when the button first goes live.
    void onStart() override;

    static void reflect(FieldList<Button>& f);

private:
    std::set<int> touches_;
};

}  // namespace yk
