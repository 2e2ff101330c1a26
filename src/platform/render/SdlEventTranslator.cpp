/*
 * Turns SDL events into the engine's own device events. handle() sorts an event by type, maps its
 * codes and coordinates, and sends the result through feed(), which applies it to the input and
 * then shows it to the tap. Quit, pause and resume are not sent that way but returned as flags for
 * the caller to act on; a resize does both. Two maps carry state between events: fingers_ gives
 * each finger on the screen a small id, and controllers_ owns the open game controllers until they
 * are unplugged or the translator is destroyed.
 */
#include "SdlEventTranslator.h"

#include "../input/Input.h"

namespace yk {

namespace {
// The engine names the face buttons by position, SDL by letter: A is the lower one, B the right, X
// the left and Y the upper. Buttons without a counterpart give nullopt and are ignored by
// handle().
std::optional<GamepadButton> padButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> padAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}
}  // namespace

SdlEventTranslator::~SdlEventTranslator() {
    for (auto& [id, pad] : controllers_)
        if (pad) SDL_GameControllerClose(pad);
}

// Scancodes name places on the keyboard, not letters, so bindings stay in place whatever the
// layout. The ranges are mapped by offset, so Key must keep A to Z, Digit1 to Digit9 and F1 to F12
// consecutive: the scancode of C is two past A and gives Key::A + 2.
std::optional<Key> SdlEventTranslator::keyFromScancode(SDL_Scancode c) {
    if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
        return Key(int(Key::A) + (int(c) - int(SDL_SCANCODE_A)));
    if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
        return Key(int(Key::Digit1) + (int(c) - int(SDL_SCANCODE_1)));
    // SDL places 0 after 9, so it falls outside the range above.
    if (c == SDL_SCANCODE_0) return Key::Digit0;
    if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12)
        return Key(int(Key::F1) + (int(c) - int(SDL_SCANCODE_F1)));
    switch (c) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        // The back button of an Android device acts as Escape.
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// Gives a finger the same id from touch to release, and a new one on first sight. The remainder
// keeps finger ids below kMouseTouchId, which is kept for the mouse; after the last of them the
// count starts again at 0.
int SdlEventTranslator::touchId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    const int id = nextFinger_;
    nextFinger_ = (nextFinger_ + 1) % kMouseTouchId;
    fingers_.emplace(finger, id);
    return id;
}

// True only if the controller was one opened here, so the caller does not report the loss of a
// device the input never knew.
bool SdlEventTranslator::releaseController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return false;
    if (it->second) SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    return true;
}

// Each event sent by handle() passes here, so the tap sees the same sequence as the input, each
// event after it has been applied.
void SdlEventTranslator::feed(const DeviceEvent& event, Input& input) {
    event.apply(input);
    if (tap_) tap_(event);
}

SdlEventTranslator::Result SdlEventTranslator::handle(const SDL_Event& e, Input& input) {
    using Kind = DeviceEvent::Kind;
    auto send = [&](Kind kind, int code = 0, bool down = false, Vec2 value = Vec2(0)) {
        feed(DeviceEvent{kind, code, down, value}, input);
    };
    Result r;
    // Finger positions arrive as fractions of the window and are scaled by this size: 0.5 across a
    // screen 1280 wide becomes 640.
    const Vec2 screen = input.screenSize();
    switch (e.type) {
        case SDL_QUIT:
            r.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // For this event data1 and data2 are the new width and height. Sending them as a
                // device event lets the tap see the resize as well.
                send(Kind::Screen, 0, false, Vec2(float(e.window.data1), float(e.window.data2)));
                r.resized = true;
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) r.paused = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) r.resumed = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            r.paused = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            r.resumed = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys make SDL repeat the key-down; dropping the repeats leaves one press for
            // each release.
            if (e.key.repeat) break;
            const auto k = keyFromScancode(e.key.keysym.scancode);
            if (!k) break;
            send(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, int(*k));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 p(float(e.button.x), float(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The left button is sent twice, as a mouse button and as a touch with the mouse's
                // own id, so code that handles touches works with a mouse too.
                send(Kind::MouseButton, 0, down);
                send(down ? Kind::TouchBegin : Kind::TouchEnd, kMouseTouchId, false, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                send(Kind::MouseButton, 1, down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                send(Kind::MouseButton, 2, down);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The pointer axes look around: only while the player looks (right button held,
            // or the pointer captured), never while he moves the pointer to a button. A drag
            // on the touchpad feeds them there, as a finger does.
            if (input.mouseButton(1) || SDL_GetRelativeMouseMode())
                send(Kind::PointerMove, 0, false,
                     Vec2(float(e.motion.xrel), -float(e.motion.yrel)));
            // Moves the mouse's touch only while the left button is down, the time in which that
            // touch exists. It uses the absolute position, where the look above uses the relative
            // motion with y turned to point up.
            if (input.mouseButton(0))
                send(Kind::TouchMove, kMouseTouchId, false,
                     Vec2(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            send(Kind::TouchBegin, touchId(e.tfinger.fingerId), false,
                 Vec2(e.tfinger.x * screen.x, e.tfinger.y * screen.y));
            break;
        case SDL_FINGERMOTION:
            send(Kind::TouchMove, touchId(e.tfinger.fingerId), false,
                 Vec2(e.tfinger.x * screen.x, e.tfinger.y * screen.y));
            break;
        case SDL_FINGERUP:
            send(Kind::TouchEnd, touchId(e.tfinger.fingerId), false,
                 Vec2(e.tfinger.x * screen.x, e.tfinger.y * screen.y));
            // Forgotten only after the end was sent, since touchId() needs the entry to give the
            // id the touch began with. A later touch gets a new id.
            fingers_.erase(e.tfinger.fingerId);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // When a device is added, which is its index; when removed, it is the instance id. The
            // map is therefore keyed by the instance id asked of the opened controller, so that
            // removal and closing find it.
            if (SDL_IsGameController(e.cdevice.which)) {
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // PadGone carries no pad number, and neither do the button and axis events below:
            // controllers all feed the same pad input.
            if (releaseController(e.cdevice.which)) send(Kind::PadGone);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto b = padButton(e.cbutton.button))
                send(e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp, int(*b));
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis values are 16-bit integers; dividing by 32767 makes full deflection 1,
            // and 16384 about 0.5. No dead zone is applied here.
            if (const auto a = padAxis(e.caxis.axis))
                send(Kind::PadAxis, int(*a), false, Vec2(float(e.caxis.value) / 32767.0f, 0));
            break;
        default:
            break;
    }
    return r;
}

}  // namespace yk
