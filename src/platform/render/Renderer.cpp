/*
 * Runs the window and draws each frame for the engine. beginFrame() pumps window events into the
 * input and handles pause, quit and the function keys, afterUpdate() advances particles and
 * trails, and render() draws and then swaps. drawFrame() does the drawing itself: it plans and
 * draws each texture camera and then the main one, and puts the interface and the overlays on top.
 * It is shared by render() and readFrame(), so a screenshot goes through the same steps as a
 * normal frame. A null gl_ marks a renderer that cannot draw, and the drawing entry points return
 * early on it.
 */
#include "Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <stb_image_write.h>

#include "../animation/Animator.h"
#include "../core/Engine.h"
#include "../core/Log.h"
#include "../navigation/NavigationWorld.h"
#include "../physics/PhysicsWorld.h"
#include "Camera.h"
#include "DirectionalLight.h"
#include "Environment.h"
#include "GlRenderer.h"
#include "ParticleSystem.h"
#include "SkinnedMeshRenderer.h"
#include "TrailRenderer.h"

namespace yk {

RenderWorld* renderWorldOf(Engine& engine) {
    Renderer* r = engine.module<Renderer>();
    return r ? &r->world() : nullptr;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The product is taken in size_t so that large sizes do not overflow int; a buffer shorter
    // than four bytes per pixel is refused before the writer could read past its end.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4 ||
        !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::error("cannot write the screenshot " + path);
        return false;
    }
    return true;
}

Renderer::Renderer(WindowOptions options) {
    std::string error;
    window_ = Window::create(options, error);
    if (window_) {
        gl_ = std::make_unique<GlRenderer>();
        // A failed init leaves gl_ null, which ready() and render() test. The window stays open
        // and its events are still pumped.
        if (!gl_->init(error)) gl_.reset();
    }
    if (!gl_) Log::error("renderer: " + error + "; nothing will be drawn");
}

Renderer::~Renderer() {
    gl_.reset();  // before the context goes
    window_.reset();
}

int Renderer::addUiPainter(UiPainter painter, int layer) {
    // upper_bound finds the place after all painters of the same layer, which keeps equal layers
    // in the order added: with layers -1, 0, 0 a new 0 goes last and a new -1 goes second.
    const auto at = std::upper_bound(painters_.begin(), painters_.end(), layer,
                                     [](int l, const Painter& p) { return l < p.layer; });
    painters_.insert(at, Painter{nextPainter_, layer, std::move(painter)});
    return nextPainter_++;
}

void Renderer::removeUiPainter(int id) {
    std::erase_if(painters_, [id](const Painter& p) { return p.id == id; });
}

// Both sources keep a reference to the engine and look their module up on each call, so a module
// may be absent or added later. The flag keeps later frames from adding the sources again.
void Renderer::addEngineDebugSources(Engine& engine) {
    debugSourcesAdded_ = true;
    debug_.addSource([&engine](DebugDraw& draw) {
        if (PhysicsWorld* physics = engine.module<PhysicsWorld>())
            for (const DebugLine& l : physics->debugLines()) draw.line(l.from, l.to, l.color);
    });
    debug_.addSource([&engine](DebugDraw& draw) {
        if (NavigationWorld* nav = engine.module<NavigationWorld>()) {
            const NavDebugGeometry g = nav->debugGeometry(true);
            for (const auto& l : g.lines) draw.line(l.from, l.to, l.color);
        }
    });
}

void Renderer::beginFrame(Engine& engine) {
    // Remembered for readFrame(), which gets no engine of its own and fails until a first
    // beginFrame() has run.
    engine_ = &engine;
    if (!debugSourcesAdded_) addEngineDebugSources(engine);
    if (!window_) return;
    int pauseChange = 0;
    // Informs the device tap only; the engine itself is told by the separate calls below.
    auto tell = [this](DeviceEvent::Kind kind) {
        if (tap_) tap_(DeviceEvent{kind});
    };
    if (!window_->pumpEvents(engine.input(), pauseChange, liveInput_)) {
        tell(DeviceEvent::Kind::Quit);
        engine.app().quit();
    }
    // Told once per change, as a phone tells an app going to the background and back.
    if (pauseChange != 0 && (pauseChange > 0) != appPaused_) {
        appPaused_ = pauseChange > 0;
        tell(appPaused_ ? DeviceEvent::Kind::Pause : DeviceEvent::Kind::Resume);
        engine.appPaused(appPaused_);
    }
    // Read on the first frame with a window, because the constructor has no engine to take the
    // preferences from.
    if (!fullscreenRead_) {
        fullscreenRead_ = true;
        window_->setFullscreen(engine.prefs().getInt(kFullscreenKey, 0) == 1);
    }
    if (engine.input().keyDown(Key::F3)) debug_.toggle();
    if (engine.input().keyDown(Key::F11)) setFullscreen(engine, !fullscreen());
}

void Renderer::setDeviceTap(std::function<void(const DeviceEvent&)> tap) {
    // The renderer keeps a copy for the pause, resume and quit it reports itself; the window's
    // translator gets the other for the device events.
    tap_ = tap;
    if (window_) window_->translator().setTap(std::move(tap));
}

bool Renderer::fullscreen() const {
    return window_ && window_->fullscreen();
}

void Renderer::setFullscreen(Engine& engine, bool on) {
    if (window_) window_->setFullscreen(on);
    // The choice is saved even when there is no window to apply it to.
    engine.prefs().setInt(kFullscreenKey, on ? 1 : 0);
    engine.prefs().save();
}

void Renderer::afterUpdate(Engine& engine, float dt) {
    for (ParticleSystem* p : world_.particles) p->simulate(dt);
    const double now = engine.time().time();
    for (TrailRenderer* t : world_.trails) t->sample(now);
}

void Renderer::tellAnimatorsWhatIsSeen(const FramePlan& plan) {
    if (!cullAnimation_) return;
    // Characters off the main camera's view may skip animating, as their culling mode allows.
    // A character drawn by several renderers is seen when any of them is.
    for (SkinnedMeshRenderer* r : world_.skinned)
        if (Animator* a = r->animator()) a->setVisible(false);
    for (const SkinnedMeshRenderer* r : plan.seenSkinned)
        if (Animator* a = r->animator()) a->setVisible(true);
}

void Renderer::drawFrame(Engine& engine) {
    int dw = 0, dh = 0;
    window_->drawableSize(dw, dh);
    const Vec2 screen = window_->size();
    SceneLook look =
        SceneLook::from(world_.environments.empty() ? nullptr : world_.environments.front());
    // Wrapped each hour while still a double, since a float that kept growing would lose the small
    // steps between frames.
    look.time = float(std::fmod(engine.time().unscaledTime(), 3600.0));
    const DirectionalLight* sun = world_.lights.empty() ? nullptr : world_.lights.front();
    debug_.collect();

    // A member rather than a local, so its storage is reused from frame to frame. The world's own
    // list keeps its joining order.
    std::vector<Camera*>& cameras = cameraOrder_;
    cameras.assign(world_.cameras.begin(), world_.cameras.end());
    // Texture cameras first, so the screen pass and the interface can show what they saw.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Where just one of the two renders to a texture, that one sorts first; otherwise the
        // lower depth does.
        if (a->rendersToTexture() != b->rendersToTexture()) return a->rendersToTexture();
        return a->depth < b->depth;
    });
    Camera* mainCamera = Camera::main(engine);
    bool drewScreen = false;
    for (Camera* cam : cameras) {
        // The screen shows the main camera; texture cameras each fill their own target.
        if (!cam->rendersToTexture() && cam != mainCamera) continue;
        PassTarget target;
        target.drawSky = cam->drawSky;
        target.background = cam->backgroundColor;
        if (cam->rendersToTexture()) {
            target.texture = cam->targetTexture().get();
            target.width = cam->targetWidth;
            target.height = cam->targetHeight;
        } else {
            target.width = dw;
            target.height = dh;
            drewScreen = true;
        }
        // A height of zero is taken as 1 here, to avoid dividing by zero.
        const float aspect = float(target.width) / float(std::max(1, target.height));
        planner_.plan(world_, *cam, aspect, plan_);
        const bool isMain = cam == mainCamera;
        gl_->drawScene(plan_, target, look, sun, world_.particles, world_.trails,
                       isMain ? debug_.lines() : std::vector<DebugDraw::Line>{});
        if (isMain) {
            tellAnimatorsWhatIsSeen(plan_);
            // Keeps the main camera's plan for lastPlan() without copying it; plan_ takes over the
            // old one to be filled again.
            std::swap(mainPlan_, plan_);
        }
    }
    // No camera drew to the window, so it is cleared to black before the interface goes on.
    if (!drewScreen) gl_->clearWindow(dw, dh, Color{0, 0, 0, 1});
    if (!painters_.empty()) {
        ui_.clear();
        for (Painter& p : painters_) p.paint(ui_, screen);
    }
    gl_->drawUi(ui_, screen, dw, dh);
    if (!overlayPainters_.empty()) {
        overlay_.clear();
        for (auto& paint : overlayPainters_) paint(overlay_, screen);
        gl_->drawUi(overlay_, screen, dw, dh);
    }
}

void Renderer::render(Engine& engine) {
    if (!gl_) return;
    const auto start = std::chrono::steady_clock::now();
    gl_->resetCounts();
    drawFrame(engine);
    stats_.drawCalls = gl_->counts().drawCalls;
    stats_.triangles = gl_->counts().triangles;
    // Taken before the screenshot and the swap, so neither counts as drawing time.
    stats_.drawSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read back before the swap, after which the back buffer's contents are undefined.
    if (!pendingShot_.empty()) {
        int dw = 0, dh = 0;
        window_->drawableSize(dw, dh);
        std::vector<uint8_t> pixels;
        if (gl_->readPixels(dw, dh, pixels)) writePng(pendingShot_, dw, dh, pixels);
        // Cleared even if reading or writing failed, so a request is tried once and not on each
        // frame.
        pendingShot_.clear();
    }
    window_->swap();
}

bool Renderer::readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!gl_ || !engine_) return false;
    // Drawn anew because the last frame has already been swapped away. This does not swap, so the
    // window keeps showing what it had.
    drawFrame(*engine_);
    window_->drawableSize(width, height);
    return gl_->readPixels(width, height, rgba);
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (!gl_ || !engine_) {
        Log::error("cannot write the screenshot " + path + ": nothing is rendered");
        return false;
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!readFrame(pixels, w, h)) {
        Log::error("cannot read the frame back for " + path);
        return false;
    }
    return writePng(path, w, h, pixels);
}

}  // namespace yk
