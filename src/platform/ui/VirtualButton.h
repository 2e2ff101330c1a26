#pragma once

#include <set>
#include <string>

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "PointerHandler.h"

namespace yk {

class VirtualInput;

// An on-screen control button read by name ("Jump", "Punch", ...): a finger on it holds the
// named virtual button, which reads as pressed at the physics step after it went down and
// as held until the finger lifts. With a Button on the same object, it acts only while
// that button is interactable, and the button shows the press of a key bound to the name.
class VirtualButton : public Component, public PointerHandler {
public:
    std::string buttonName;

    bool isTouched() const { return !touches_.empty(); }

    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool over) override;
    void pointerCancelAll() override;
    void onDisable() override { pointerCancelAll(); }

    static void reflect(FieldList<VirtualButton>& f);

private:
    VirtualInput& controls() const;
    std::set<int> touches_;
};

}  // namespace yk
