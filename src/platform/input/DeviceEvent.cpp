/*
 * Puts recorded or live device events into Input and converts them to and from compact JSON
 * arrays. apply first notes which device the player is using, then forwards the event to the
 * matching Input or Gamepad call. toJson drops trailing zeros and fromJson fills them in again
 * from the defaults, checking codes before it reports success. Both look names up in kNames by the
 * enum's number, so the two orders must agree.
 */
#include "DeviceEvent.h"

#include <array>
#include <cmath>
#include <string_view>

#include "Input.h"

namespace yk {

namespace {

using Kind = DeviceEvent::Kind;

// The names in the file; their order is the enum's.
constexpr std::array<std::string_view, 15> kNames = {
    "keyDown", "keyUp",   "mouse",   "pointer", "touchBegin", "touchMove", "touchEnd", "padDown",
    "padUp",   "padAxis", "padGone", "screen",  "pause",      "resume",    "quit"};
// Catches a kind added without a name, but not two names in the wrong order.
static_assert(kNames.size() == size_t(Kind::Quit) + 1);

}  // namespace

void DeviceEvent::apply(Input& input) const {
    using D = Input::Device;
    // Releases, touch moves and window events fall to the default, so letting go of a key does not
    // change which device counts as last used.
    switch (kind) {
        case Kind::KeyDown:
        case Kind::MouseButton:
        case Kind::PointerMove:
            input.setLastDevice(D::KeyboardMouse);
            break;
        case Kind::TouchBegin:
            // Touches made with the mouse carry their own id and count as mouse use, not as a
            // finger.
            input.setLastDevice(code == Input::kMouseTouchId ? D::KeyboardMouse : D::Touch);
            break;
        case Kind::PadDown:
            input.setLastDevice(D::Gamepad);
            break;
        case Kind::PadAxis:
            // A resting stick drifts a little; only a push counts as using the pad.
            if (std::abs(value.x) > 0.5f) input.setLastDevice(D::Gamepad);
            break;
        default:
            break;
    }
    switch (kind) {
        case Kind::KeyDown:
            input.pressKey(Key(code));
            break;
        case Kind::KeyUp:
            input.releaseKey(Key(code));
            break;
        case Kind::MouseButton:
            input.setMouseButton(code, down);
            break;
        case Kind::PointerMove:
            // Adds to the axis because several motions can arrive before it is read: 3 and then 4
            // must give 7.
            input.setAxis("Mouse X", input.axis("Mouse X") + value.x);
            input.setAxis("Mouse Y", input.axis("Mouse Y") + value.y);
            break;
        case Kind::TouchBegin:
            input.touchBegin(code, value);
            break;
        case Kind::TouchMove:
            input.touchMove(code, value);
            break;
        case Kind::TouchEnd:
            input.touchEnd(code, value);
            break;
        case Kind::PadDown:
            input.gamepad().press(GamepadButton(code));
            break;
        case Kind::PadUp:
            input.gamepad().release(GamepadButton(code));
            break;
        case Kind::PadAxis:
            input.gamepad().setAxis(GamepadAxis(code), value.x);
            break;
        case Kind::PadGone:
            input.gamepad().releaseAll();
            break;
        case Kind::Screen:
            input.setScreenSize(value);
            break;
        case Kind::Pause:
        case Kind::Resume:
        case Kind::Quit:
            break;
    }
}

nlohmann::json DeviceEvent::toJson() const {
    // Only zeros at the end go: a key press with code 5 becomes ["keyDown", 5], while a pointer
    // motion with only y set keeps the zeros before it. The size test keeps the name.
    nlohmann::json j =
        nlohmann::json::array({kNames[size_t(kind)], code, down ? 1 : 0, value.x, value.y});
    while (j.size() > 1 && j.back() == 0) j.erase(j.size() - 1);
    return j;
}

bool DeviceEvent::fromJson(const nlohmann::json& j, DeviceEvent& out, std::string& error) {
    if (!j.is_array() || j.empty() || j.size() > 5 || !j[0].is_string())
        return error = "expected [name, code, down, x, y]: " + j.dump(), false;
    const std::string name = j[0].get<std::string>();
    size_t k = 0;
    while (k < kNames.size() && kNames[k] != name) ++k;
    if (k == kNames.size()) return error = "unknown device event \"" + name + "\"", false;
    for (size_t i = 1; i < j.size(); ++i)
        if (!j[i].is_number()) return error = "expected numbers after the name: " + j.dump(), false;
    // Starts from the defaults so that entries left out read as 0 or false, whatever `out` held
    // before.
    out = DeviceEvent{};
    out.kind = Kind(k);
    if (j.size() > 1) out.code = j[1].get<int>();
    if (j.size() > 2) out.down = j[2].get<double>() != 0;
    if (j.size() > 3) out.value.x = j[3].get<float>();
    if (j.size() > 4) out.value.y = j[4].get<float>();
    const bool keyKind = out.kind == Kind::KeyDown || out.kind == Kind::KeyUp;
    const bool padKind = out.kind == Kind::PadDown || out.kind == Kind::PadUp;
    // Key codes start at 1, as 0 is refused, while pad buttons and axes start at 0. `out` is
    // already filled when this fails, so callers must go by the return value. Touch ids are not
    // limited.
    if ((keyKind && (out.code <= 0 || out.code >= int(Key::Count))) ||
        (padKind && (out.code < 0 || out.code >= int(GamepadButton::Count))) ||
        (out.kind == Kind::PadAxis && (out.code < 0 || out.code >= int(GamepadAxis::Count))) ||
        (out.kind == Kind::MouseButton && (out.code < 0 || out.code > 2)))
        return error = "code out of range: " + j.dump(), false;
    return true;
}

}  // namespace yk
