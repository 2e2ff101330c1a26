#pragma once

#include <deque>
#include <string>
#include <vector>

#include "../core/EngineModule.h"
#include "../input/Key.h"
#include "../render/UiDrawList.h"
#include "ScreenText.h"

namespace yk {

// The frame overlay, toggled by a key (F2): frames per second, the frame's time with the
// simulation (input, physics, behaviours, animation) and the drawing apart, and the draw
// calls and triangles of the last frame. Drawn over everything in a window; a headless run has
// nothing to draw it on.
class FrameStatsOverlay : public EngineModule {
public:
    static constexpr Key kToggleKey = Key::F2;

    struct Figures {
        double framesPerSecond = 0;
        double frameMs = 0;
        double simulationMs = 0;
        double drawingMs = 0;
        int drawCalls = 0;
        int64_t triangles = 0;
    };

    const char* name() const override { return "frame stats"; }
    void beginFrame(Engine& engine) override;
    void lateFrame(Engine& engine, float dt) override;

    bool shown() const { return shown_; }
    void setShown(bool on) { shown_ = on; }
    const Figures& figures() const { return figures_; }
    // The overlay's lines for `f`.
    static std::vector<std::string> lines(const Figures& f);

private:
    void paint(UiDrawList& list, Vec2 screen);

    bool shown_ = false;
    bool painterAdded_ = false;
    Figures figures_;
    // Real frame times of the last half second, for the rate.
    std::deque<double> recent_;
    double recentSum_ = 0;
    ScreenText text_;
};

}  // namespace yk
