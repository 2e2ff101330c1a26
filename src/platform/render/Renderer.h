#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../core/EngineModule.h"
#include "DebugDraw.h"
#include "FramePlan.h"
#include "FramePlanner.h"
#include "RenderWorld.h"
#include "UiDrawList.h"
#include "Window.h"

namespace yk {

class Camera;
class GlRenderer;

// The window and the 3D renderer as an engine module. The app adds it only for runs with a
// screen (headless runs have none); without it every render component is inert.
//   beginFrame: window events into the engine's input (F3 debug lines, F11 fullscreen)
//   afterUpdate: particles and trails advance
//   render: cameras into their textures, then the main camera, then the interface
// Add it early, so every later module sees this frame's events in its hooks.
class Renderer : public EngineModule {
public:
    explicit Renderer(WindowOptions options = {});
    ~Renderer() override;

    const char* name() const override { return "render"; }
    void beginFrame(Engine& engine) override;
    void afterUpdate(Engine& engine, float dt) override;
    void render(Engine& engine) override;

    // A window and a context are up; false after a failure (logged once), when nothing draws.
    bool ready() const { return gl_ != nullptr; }
    Window* window() const { return window_.get(); }
    RenderWorld& world() { return world_; }
    DebugDraw& debugDraw() { return debug_; }
    // The interface's quads, drawn over the scene in list order.
    UiDrawList& uiDrawList() { return ui_; }
    // Called just before the interface is drawn, whatever the module order: with painters
    // the list is cleared and refilled each frame; without any it is drawn as it was left.
    using UiPainter = std::function<void(UiDrawList&, Vec2 screenSize)>;
    // Painters of a lower layer draw first (under the others); equal layers in the order
    // they were added. The interface paints on layer 0; what marks the world (objective
    // indicators) goes below it, so that dialogs cover it.
    int addUiPainter(UiPainter painter, int layer = 0);
    void removeUiPainter(int id);
    // Drawn over everything, the interface included (a full-screen video, a test ad), in the
    // order added; refilled each frame.
    void addOverlayPainter(UiPainter painter) { overlayPainters_.push_back(std::move(painter)); }

    // Draws the current frame again and writes it as a PNG. For the end of a run.
    bool saveScreenshot(const std::string& path);
    // Draws the current frame again and reads it back: RGBA rows, top to bottom.
    bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    // Writes the next rendered frame as a PNG (a scenario step at a given time).
    void requestScreenshot(const std::string& path) { pendingShot_ = path; }

    // Every device event of the window as it goes into the input, and the pause, resume and
    // quit the renderer tells the engine of (a recording).
    void setDeviceTap(std::function<void(const DeviceEvent&)> tap);
    // Off while a replay plays the devices: the window's own events are dropped.
    void setLiveInput(bool on) { liveInput_ = on; }
    // Off: characters animate whether they are seen or not, as in a run without a window
    // (recordings and replays, which may be played back without one).
    void setCullAnimation(bool on) { cullAnimation_ = on; }

    // The window fills the screen; the choice is kept in the preferences (F11 toggles it).
    static constexpr const char* kFullscreenKey = "fullscreen";
    bool fullscreen() const;
    void setFullscreen(Engine& engine, bool on);

    // The last drawn frame: its draw calls and triangles (every camera, the shadows and the
    // interface) and the seconds spent drawing it, the wait for the screen left out.
    struct FrameStats {
        int drawCalls = 0;
        int64_t triangles = 0;
        double drawSeconds = 0;
    };
    const FrameStats& lastFrameStats() const { return stats_; }

    // The last frame's plan of the main screen camera (tests, statistics).
    const FramePlan& lastPlan() const { return mainPlan_; }

private:
    void drawFrame(Engine& engine);
    void addEngineDebugSources(Engine& engine);
    void tellAnimatorsWhatIsSeen(const FramePlan& plan);

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> gl_;
    RenderWorld world_;
    DebugDraw debug_;
    UiDrawList ui_;
    FramePlanner planner_;
    FramePlan plan_;
    FramePlan mainPlan_;
    Engine* engine_ = nullptr;
    std::string pendingShot_;
    struct Painter {
        int id;
        int layer;
        UiPainter paint;
    };
    std::vector<Painter> painters_;
    std::vector<UiPainter> overlayPainters_;
    std::vector<Camera*> cameraOrder_;
    UiDrawList overlay_;
    int nextPainter_ = 1;
    bool debugSourcesAdded_ = false;
    bool fullscreenRead_ = false;
    bool liveInput_ = true;
    FrameStats stats_;
    bool cullAnimation_ = true;
    std::function<void(const DeviceEvent&)> tap_;
    bool appPaused_ = false;
};

// Writes RGBA rows (top to bottom) as a PNG; false with a log line when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace yk
