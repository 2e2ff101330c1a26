/*
 * Collects the app's new notices each frame, drops expired ones and paints the rest as one centred
 * block near the bottom edge. Expiry happens in `lateFrame`; painting only reads the list.
 */
#include "NoticeOverlay.h"

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "../core/Log.h"
#include "../render/Renderer.h"

namespace yk {

void NoticeOverlay::lateFrame(Engine& engine, float) {
    const double now = engine.time().unscaledTime();
    for (std::string& text : engine.app().takeNotices()) {
        Log::AboutTheMachine offRecord;  // what the machine could not do, or did before
        Log::info("on screen: " + text);
        // A notice taken at 10 seconds is dropped in the first frame at or past 16; unscaled time
        // keeps this independent of the game's time scale.
        notices_.push_back({std::move(text), now + kSeconds});
    }
    std::erase_if(notices_, [now](const Notice& n) { return n.until <= now; });
    Renderer* renderer = engine.module<Renderer>();
    if (renderer && !painterAdded_) {
        // Over the interface and over the splash video.
        painterAdded_ = true;
        // Added once, when a renderer is first found; the painter captures `this`, so the overlay
        // must outlive its use.
        renderer->addOverlayPainter([this](UiDrawList& list, Vec2 screen) { paint(list, screen); });
    }
}

std::vector<std::string> NoticeOverlay::shown() const {
    std::vector<std::string> out;
    for (const Notice& n : notices_) out.push_back(n.text);
    return out;
}

void NoticeOverlay::paint(UiDrawList& list, Vec2 screen) {
    if (notices_.empty()) return;
    // A window 1080 high gives 1.5 and 30-pixel text; below 360 the scale stays at 0.5.
    const float scale = std::max(0.5f, screen.y / 720.0f);
    ScreenText::Style style;
    style.pixelSize = std::max(10, int(std::lround(20 * scale)));
    style.ink = Color{1.0f, 0.93f, 0.78f, 1};
    style.panel = Color{0.25f, 0.05f, 0.04f, 0.88f};
    style.padding = 12 * scale;
    const std::vector<std::string> lines = shown();
    const Vec2 size = text_.measure(lines, style);
    text_.draw(list, lines, Vec2((screen.x - size.x) * 0.5f, screen.y - size.y - 20 * scale),
               style);
}

}  // namespace yk
