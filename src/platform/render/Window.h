#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "../core/MathTypes.h"
#include "SdlEventTranslator.h"

namespace yk {

class Input;

struct WindowOptions {
    std::string title = "Yamikage";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    // Ask for OpenGL ES 3.0 first (as on phones) instead of desktop OpenGL 3.3. An ES-only
    // build (YK_GLES_ONLY) asks for ES 3.0 alone.
    bool preferGles = false;
};

// The game's window and its OpenGL context (3.3 core, or ES 3.0 where that is all there is).
class Window {
public:
    // Null with `error` set when there is no display or no suitable context.
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds this frame's events into `input`. False once the window was asked to close.
    // `pauseChange` is +1 when the app went to the background, -1 when it came back, else 0.
    // Without live input (a replay) the devices' events are dropped.
    bool pumpEvents(Input& input, int& pauseChange, bool liveInput = true);
    void swap();
    void setFullscreen(bool on);
    bool fullscreen() const;

    // Window size in input pixels, and drawable size in framebuffer pixels (larger on HiDPI).
    Vec2 size() const;
    // True for an OpenGL ES context.
    bool isGles() const { return gles_; }
    void drawableSize(int& width, int& height) const;

    SdlEventTranslator& translator() { return translator_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    SdlEventTranslator translator_;
};

}  // namespace yk
