/*
 * Opens the SDL window, gives it an OpenGL context and turns SDL's event queue into engine input.
 * create() returns a Window only once both the window and its context exist, so the other methods
 * use the handles without checking them. In each frame pumpEvents() drains the queue, passing live
 * events with the Input through translator_, and swap() shows the finished picture.
 */
#include "Window.h"

#include <algorithm>

#include "../core/Log.h"
#include "../input/Input.h"

namespace yk {

namespace {
SDL_GLContext makeContext(SDL_Window* w, bool es) {
    // SDL keeps these attributes globally until they are set again, so the profile and both
    // version numbers are set on each call. A second try with the other profile would otherwise
    // inherit the first one's request.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(w);
}
}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& o, std::string& error) {
    // Stops SDL from making mouse events out of touches; one finger would otherwise arrive twice,
    // as a touch and as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#ifdef YK_GLES_ONLY
    // The ES library is reached as on a phone, through EGL (X11 would otherwise use GLX).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The Window exists only after the subsystems have started, so its destructor's quit matches
    // that start. The early returns below rely on the destructor to release whatever has been
    // opened so far.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, o.width), std::max(1, o.height), flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
#ifdef YK_GLES_ONLY
    w->gles_ = true;
    w->context_ = makeContext(w->window_, true);
    if (!w->context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
#else
    w->gles_ = o.preferGles;
    w->context_ = makeContext(w->window_, w->gles_);
    if (!w->context_) {
        // The preferred kind failed, so the other one is tried once. gles_ flips along with it, to
        // match the context that is finally kept.
        w->gles_ = !w->gles_;
        w->context_ = makeContext(w->window_, w->gles_);
    }
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
#endif
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, hence the MakeCurrent call before it. A
    // refusal is only logged, and the window still opens.
    if (o.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::info("vsync is not available");
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool Window::pumpEvents(Input& input, int& pauseChange, bool liveInput) {
    // The window size is compared on every live call, and a difference is fed in as a Screen
    // event. Replays skip this, since their screen size has to come from the recording.
    if (liveInput && size() != input.screenSize())
        translator_.feed(DeviceEvent{DeviceEvent::Kind::Screen, 0, false, size()}, input);
    bool open = true;
    // If one call drains both a pause and a resume, the later event decides the value.
    pauseChange = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A replay plays the devices itself; the window only says when it is closed.
        if (!liveInput) {
            if (e.type == SDL_QUIT) open = false;
            continue;
        }
        const SdlEventTranslator::Result r = translator_.handle(e, input);
        if (r.quit) open = false;
        if (r.paused) pauseChange = 1;
        if (r.resumed) pauseChange = -1;
    }
    return open;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::fullscreen() const {
    // The desktop flag contains SDL's plain fullscreen bit, so this test is true for both
    // fullscreen modes.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
    if (on != fullscreen())
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Vec2(float(w), float(h));
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace yk
