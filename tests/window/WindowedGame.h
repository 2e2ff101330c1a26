#pragma once

#include <SDL.h>

#include "../common/RealGamePlay.h"
#include "platform/render/Renderer.h"

// The game's own engine set-up in a window of its own, with helpers that put synthetic mouse
// events into SDL's queue, where the window's event loop reads them as it reads the real ones.
class WindowedGame : public RealGamePlay {
protected:
    void SetUp() override {
        setUpEngine(false);
        yk::Renderer* renderer = engine->module<yk::Renderer>();
        ASSERT_TRUE(renderer && renderer->ready()) << "no window or GL context";
    }

    void loadScene(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine->scenes().loadNow(name, error)) << error;
    }

    static void mouseMotion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    static void mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
};
