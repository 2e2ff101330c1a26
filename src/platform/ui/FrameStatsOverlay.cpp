#include "FrameStatsOverlay.h"

#include <cmath>
#include <cstdio>

#include "../core/Engine.h"
#include "../render/Renderer.h"

namespace yk {

namespace {

constexpr double kRateWindow = 0.5;  // seconds of frames the rate is taken over
constexpr int kFontSize = 16;        // at a 720-pixel-high window

std::string format(const char* pattern, double a, double b = 0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

// 183204 as "183 204".
std::string grouped(int64_t n) {
    std::string digits = std::to_string(n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(size_t(i), " ");
    return digits;
}

}  // namespace

std::vector<std::string> FrameStatsOverlay::lines(const Figures& f) {
    return {format("%.0f fps   %.1f ms a frame", f.framesPerSecond, f.frameMs),
            format("simulation %.1f ms   drawing %.1f ms", f.simulationMs, f.drawingMs),
            "draw calls " + std::to_string(f.drawCalls) + "   triangles " + grouped(f.triangles)};
}

void FrameStatsOverlay::beginFrame(Engine& engine) {
    if (engine.input().keyDown(kToggleKey)) shown_ = !shown_;
}

void FrameStatsOverlay::lateFrame(Engine& engine, float) {
    Renderer* renderer = engine.module<Renderer>();
    if (renderer && !painterAdded_) {
        // After the interface's own painter, so that the overlay is drawn over it.
        painterAdded_ = true;
        renderer->addUiPainter([this](UiDrawList& list, Vec2 screen) { paint(list, screen); });
    }
    const double dt = engine.time().unscaledDeltaTime();
    recent_.push_back(dt);
    recentSum_ += dt;
    while (recent_.size() > 1 && recentSum_ - recent_.front() >= kRateWindow) {
        recentSum_ -= recent_.front();
        recent_.pop_front();
    }
    figures_.framesPerSecond = recentSum_ > 0 ? double(recent_.size()) / recentSum_ : 0;
    figures_.frameMs = dt * 1000;
    figures_.simulationMs = engine.lastSimulationSeconds() * 1000;
    if (renderer) {
        // The drawing of the frame before: this one is drawn after the overlay is filled.
        const Renderer::FrameStats& s = renderer->lastFrameStats();
        figures_.drawingMs = s.drawSeconds * 1000;
        figures_.drawCalls = s.drawCalls;
        figures_.triangles = s.triangles;
    }
}

void FrameStatsOverlay::paint(UiDrawList& list, Vec2 screen) {
    if (!shown_) return;
    const float scale = std::max(0.5f, screen.y / 720.0f);
    ScreenText::Style style;
    style.pixelSize = std::max(8, int(std::lround(kFontSize * scale)));
    style.ink = Color{0.85f, 1.0f, 0.75f, 1};
    style.padding = 8 * scale;
    // Below the player's and ammunition panels.
    text_.draw(list, lines(figures_), Vec2(12 * scale, 164 * scale), style);
}

}  // namespace yk
