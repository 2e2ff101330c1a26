/*
 * Turns key, mouse and controller state into the virtual stick, touchpad and buttons, and keeps
 * the bindings that decide which input drives what. Changes go through bindKey and bindPad, which
 * swap rather than duplicate, and load replays the preferences through them on top of the
 * defaults. apply runs once per frame: it sums the move sources into axes, turns mouse and right
 * stick into a touchpad drag, then hands the button bindings to updateHolder, which remembers in
 * holding_ what it pressed. That memory is indexed by slot, so the order and number of bindings
 * must stay fixed.
 */
#include "DesktopBindings.h"

#include <algorithm>
#include <cmath>

#include "../core/Preferences.h"
#include "Input.h"
#include "VirtualInput.h"

namespace yk {

namespace {

// Parallel to moveKeys_: the index of a name here is the index of its key there, so both must keep
// the same order.
const std::array<const char*, 4> kMoveActions = {
    DesktopBindings::kMoveForward, DesktopBindings::kMoveBack, DesktopBindings::kMoveLeft,
    DesktopBindings::kMoveRight};

const DesktopBindings& defaults() {
    static const DesktopBindings d;
    return d;
}

// Look speeds as kept: a percentage, and 0 or 1 for the pitch's direction.
struct LookKeys {
    const char* speed;
    const char* invert;
    DesktopBindings::LookSpeed DesktopBindings::*field;
};
// Member pointers let load and store walk one table, so a look setting added here is both read and
// written.
const LookKeys kLookKeys[] = {
    {"lookMouseSpeed", "lookMouseInvert", &DesktopBindings::mouseLook},
    {"lookTouchSpeed", "lookTouchInvert", &DesktopBindings::touchLook},
    {"lookStickSpeed", "lookStickInvert", &DesktopBindings::stickLook},
};

}  // namespace

DesktopBindings::DesktopBindings()
    : moveKeys_{Key::W, Key::S, Key::A, Key::D},
      keyButtons_{{Key::Space, "Jump"},     {Key::J, "Punch"}, {Key::K, "Kick"},
                  {Key::C, "SelectWeapon"}, {Key::E, "Climb"}, {Key::G, "Throw"},
                  {Key::V, "CamControl"}},
      padButtons_{{GamepadButton::South, "Jump"},
                  {GamepadButton::West, "Punch"},
                  {GamepadButton::North, "Kick"},
                  {GamepadButton::East, "Climb"},
                  {GamepadButton::LeftShoulder, "SelectWeapon"},
                  {GamepadButton::RightShoulder, "Throw"},
                  {GamepadButton::RightStick, "CamControl"}} {
    // One flag per binding. Rebinding changes only the key or pad button of an entry, so the size
    // set here stays right.
    holding_.assign(keyButtons_.size() + padButtons_.size(), false);
}

std::vector<std::string> DesktopBindings::keyActions() const {
    std::vector<std::string> out(kMoveActions.begin(), kMoveActions.end());
    for (const KeyButton& b : keyButtons_) out.push_back(b.button);
    return out;
}

// Gives a pointer into the live bindings, so that bindKey can write through it; null for an
// unknown action.
Key* DesktopBindings::keySlot(std::string_view action) {
    for (size_t i = 0; i < kMoveActions.size(); ++i)
        if (action == kMoveActions[i]) return &moveKeys_[i];
    for (KeyButton& b : keyButtons_)
        if (b.button == action) return &b.key;
    return nullptr;
}

Key DesktopBindings::keyFor(std::string_view action) const {
    for (size_t i = 0; i < kMoveActions.size(); ++i)
        if (action == kMoveActions[i]) return moveKeys_[i];
    for (const KeyButton& b : keyButtons_)
        if (b.button == action) return b.key;
    return Key::Unknown;
}

std::optional<GamepadButton> DesktopBindings::padFor(std::string_view action) const {
    for (const PadButton& b : padButtons_)
        if (b.button == action) return b.pad;
    return std::nullopt;
}

bool DesktopBindings::isBindable(Key key) {
    switch (key) {
        case Key::Unknown:
        case Key::Count:
        case Key::Escape:
        case Key::Digit1:
        case Key::Digit2:
        case Key::Digit3:
        case Key::LeftShift:
            return false;
        default:
            // The function keys are tested as a range, which relies on F1 to F12 being consecutive
            // in Key.
            return !(int(key) >= int(Key::F1) && int(key) <= int(Key::F12)) &&
                   // The arrows always move as well.
                   key != Key::Up && key != Key::Down && key != Key::Left && key != Key::Right;
    }
}

bool DesktopBindings::isBindable(GamepadButton pad) {
    // Back and Start are the back key, the d-pad moves.
    switch (pad) {
        case GamepadButton::Back:
        case GamepadButton::Start:
        case GamepadButton::DpadUp:
        case GamepadButton::DpadDown:
        case GamepadButton::DpadLeft:
        case GamepadButton::DpadRight:
        case GamepadButton::Count:
            return false;
        default:
            return true;
    }
}

bool DesktopBindings::bindKey(std::string_view action, Key key) {
    Key* slot = keySlot(action);
    if (!slot || !isBindable(key)) return false;
    // The action that had the key gets this one's old key before the slot is overwritten, or the
    // old key would be lost. With Jump on Space and Punch on J, binding Jump to J leaves Punch on
    // Space.
    for (const std::string& other : keyActions())
        if (Key* o = keySlot(other); o != slot && *o == key) *o = *slot;
    *slot = key;
    return true;
}

bool DesktopBindings::bindPad(std::string_view action, GamepadButton pad) {
    if (!isBindable(pad)) return false;
    auto it = std::find_if(padButtons_.begin(), padButtons_.end(),
                           [&](const PadButton& b) { return b.button == action; });
    if (it == padButtons_.end()) return false;
    // Same swap as in bindKey: `it->pad` must still hold the old button while the other entry
    // takes it.
    for (PadButton& other : padButtons_)
        if (&other != &*it && other.pad == pad) other.pad = it->pad;
    it->pad = pad;
    return true;
}

// Leaves the look speeds and holding_ alone. A button held across a reset is let go by the next
// apply if its new key is up.
void DesktopBindings::resetBindings() {
    moveKeys_ = defaults().moveKeys_;
    keyButtons_ = defaults().keyButtons_;
    padButtons_ = defaults().padButtons_;
}

std::string DesktopBindings::keyPreference(std::string_view action) {
    return "bindKey." + std::string(action);
}

std::string DesktopBindings::padPreference(std::string_view action) {
    return "bindPad." + std::string(action);
}

void DesktopBindings::load(const Preferences& prefs) {
    resetBindings();
    // Stored as the enums' numbers; a number out of range or a reserved one is skipped.
    for (const std::string& action : keyActions()) {
        // A missing entry reads as -1 and fails the range test, so the default stays. If two
        // actions are stored with the same key, the later one wins: MoveForward and Jump both on
        // Space first swap to Space and W, then back to W and Space.
        const int code = prefs.getInt(keyPreference(action), -1);
        if (code > 0 && code < int(Key::Count)) bindKey(action, Key(code));
    }
    // Walks a copy because bindPad rewrites entries of padButtons_ during the loop. Unlike key
    // codes, 0 is accepted here, since it is the South button.
    for (const PadButton& b : std::vector<PadButton>(padButtons_)) {
        const int code = prefs.getInt(padPreference(b.button), -1);
        if (code >= 0 && code < int(GamepadButton::Count)) bindPad(b.button, GamepadButton(code));
    }
    for (const LookKeys& k : kLookKeys) {
        LookSpeed& look = this->*k.field;
        // A missing speed gives 100, so scale 1; a stored 5 is raised to 10, so scale 0.1.
        const int percent =
            std::clamp(prefs.getInt(k.speed, 100), kMinLookPercent, kMaxLookPercent);
        look.scale = float(percent) / 100.0f;
        const int invert = prefs.getInt(k.invert, 0);
        look.invertY = invert == 1;
    }
}

void DesktopBindings::store(Preferences& prefs) const {
    for (const std::string& action : keyActions())
        prefs.setInt(keyPreference(action), int(keyFor(action)));
    for (const PadButton& b : padButtons_) prefs.setInt(padPreference(b.button), int(b.pad));
    for (const LookKeys& k : kLookKeys) {
        const LookSpeed& look = this->*k.field;
        // Rounded, because a float product a hair under the whole number would otherwise lose a
        // percent with each store and load.
        prefs.setInt(k.speed, int(std::lround(look.scale * 100)));
        prefs.setInt(k.invert, look.invertY ? 1 : 0);
    }
}

// Rescaling makes the output start from 0 at the edge of the zone instead of jumping. With a zone
// of 0.2, an input of 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5. The 1e-6 floor keeps a zone
// of 1 from dividing by zero.
float DesktopBindings::deadZoned(float value, float deadZone) {
    const float a = std::fabs(value);
    if (a <= deadZone) return 0;
    const float scaled = std::min(1.0f, (a - deadZone) / std::max(1e-6f, 1.0f - deadZone));
    return value < 0 ? -scaled : scaled;
}

void DesktopBindings::updateHolder(bool down, bool pressedThisFrame, size_t slot,
                                   const std::string& button, VirtualInput& controls) {
    // A press and release within one frame still counts as a press.
    if ((down || pressedThisFrame) && !holding_[slot]) {
        controls.pressButton(button);
        holding_[slot] = true;
    }
    // Not an else: after a tap that began and ended within the frame, the press above and this
    // release both happen in the same call.
    if (!down && holding_[slot]) {
        controls.releaseButton(button);
        holding_[slot] = false;
    }
}

void DesktopBindings::apply(Input& input, VirtualInput& controls, float deltaTime) {
    const Gamepad& pad = input.gamepad();

    auto held = [&](Key a, Key b, GamepadButton dpad) {
        return input.key(a) || input.key(b) || pad.button(dpad);
    };
    // Opposite directions held together cancel to 0.
    auto axisOf = [&](bool plus, bool minus) {
        return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
    };
    const auto [forward, back, left, right] = moveKeys_;
    // Devices report stick y down; the joystick's "Vertical" is up.
    const float h = axisOf(held(right, Key::Right, GamepadButton::DpadRight),
                           held(left, Key::Left, GamepadButton::DpadLeft)) +
                    deadZoned(pad.axis(GamepadAxis::LeftX), stickDeadZone);
    const float v = axisOf(held(forward, Key::Up, GamepadButton::DpadUp),
                           held(back, Key::Down, GamepadButton::DpadDown)) -
                    deadZoned(pad.axis(GamepadAxis::LeftY), stickDeadZone);
    // Added to whatever the on-screen stick gives this frame; the reader clamps the sum.
    if (h != 0) controls.addAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    // Key and stick add up before the clamp, so a held key with the stick half pushed gives 1.5
    // and is cut to 1.
    if (v != 0) controls.addAxis("Vertical", std::clamp(v, -1.0f, 1.0f));

    auto looked = [](Vec2 motion, const LookSpeed& look) {
        motion *= look.scale;
        if (look.invertY) motion.y = -motion.y;
        return motion;
    };
    // Scales pixels by window height, so a drag across the same share of the window turns the view
    // equally: 0.1 units per pixel at 720 high, 0.05 at 1440. The floor of 1 guards against a
    // height of zero.
    const float perPixel = mouseTouchpadScale * 720.0f / std::max(1.0f, input.screenSize().y);
    Vec2 drag{0};
    if (input.mouseButton(1)) {
        // The pointer axes are the mouse's look too (the orbiting camera reads them).
        const Vec2 motion = looked(Vec2(input.axis("Mouse X"), input.axis("Mouse Y")), mouseLook);
        // Written back in place, so a second apply on the same frame's axes would scale and invert
        // them twice.
        input.setAxis("Mouse X", motion.x);
        input.setAxis("Mouse Y", motion.y);
        drag += motion * perPixel;
    }
    // The stick's y is negated to match the pointer axes, where up is positive. The stick is a
    // rate, hence deltaTime: a full push at scale 1 and speed 60 drags 1 unit in a sixtieth of a
    // second.
    const Vec2 stickDrag = looked(Vec2(deadZoned(pad.axis(GamepadAxis::RightX), stickDeadZone),
                                       -deadZoned(pad.axis(GamepadAxis::RightY), stickDeadZone)),
                                  stickLook) *
                           (stickTouchpadSpeed * deltaTime);
    drag += stickDrag;
    if (drag != Vec2(0)) controls.addTouchpad(drag);
    // Whatever reads the pointer axes (the orbiting camera) hears the right stick as the
    // mouse motion that drags the touchpad as far.
    if (stickDrag != Vec2(0)) {
        // Dividing by perPixel undoes the mouse conversion: 1 unit is 10 pixels at a height of
        // 720. This comes after the mouse motion was read into `drag`, so the stick is not counted
        // twice.
        input.setAxis("Mouse X", input.axis("Mouse X") + stickDrag.x / perPixel);
        input.setAxis("Mouse Y", input.axis("Mouse Y") + stickDrag.y / perPixel);
    }

    // Counts on through both loops, keys first, to match the layout of holding_.
    size_t slot = 0;
    for (auto& b : keyButtons_)
        updateHolder(input.key(b.key), input.keyDown(b.key), slot++, b.button, controls);
    for (auto& b : padButtons_)
        updateHolder(pad.button(b.pad), pad.buttonDown(b.pad), slot++, b.button, controls);

    if (pad.buttonDown(GamepadButton::Start) || pad.buttonDown(GamepadButton::Back))
        input.pressBack();
}

}  // namespace yk
