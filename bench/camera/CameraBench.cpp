/*
 * Times engine frames in which the hero camera follows a ninja standing close to walls, in three
 * camera modes and once with shake. Yard builds the scene, Drag feeds view input at the start of
 * each frame, and run() settles the scene, switches the mode and then measures. The allocation
 * counter is read only after a second settling period. A run that ends in another camera mode is
 * reported as an error instead of a time.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "camera/HeroCamera.h"
#include "camera/ShakeCamera.h"
#include "gameflow/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/HeroCtrl.h"

#include "../common/AllocationCounter.h"

namespace {
using namespace yk;
using game::HeroCamera;

// Turns the view every frame, as a thumb on the touchpad does.
class Drag : public EngineModule {
public:
    const char* name() const override { return "drag"; }
    void beginFrame(Engine& e) override {
        // The vertical input changes sign each frame and sums to zero over two, so the pitch is
        // not driven steadily to one end, while the constant 3 sideways keeps turning the view.
        flip_ = !flip_;
        e.virtualInput().addTouchpad(Vec2(3, flip_ ? 2.0f : -2.0f));
        e.input().setAxis("Mouse Y", flip_ ? 15.0f : -15.0f);
    }

private:
    bool flip_ = false;
};

// A walled yard with the ninja in a corner, so every wall test has something to hit.
struct Yard {
    // Declared before the pointers below, which refer to components living in its scene.
    Engine engine{{.headless = true, .saveDir = "/tmp/yk-bench-camera"}};
    HeroCamera* heroCam = nullptr;
    game::HeroCtrl* player = nullptr;
    game::ShakeCamera* shake = nullptr;

    Yard() {
        // These values are static and outlast a Yard, so each one starts by resetting them.
        game::GameConstants::restoreStartValues();
        engine.addModule(std::make_unique<PhysicsWorld>());
        engine.addModule(std::make_unique<Drag>());
        // Sizes are full extents: the floor's top is at y = 0, the side wall's near face at x =
        // 1.5 and the back wall's at z = -2.5, with the ninja at the origin between them.
        box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        box("Wall", Vec3(2, 2, 0), Vec3(1, 4, 20));
        box("Back", Vec3(0, 2, -3), Vec3(20, 4, 1));
        SceneObject& cam = engine.persistentScene().createObject("Main Camera");
        cam.addComponent<Camera>()->isMain = true;
        shake = cam.addComponent<game::ShakeCamera>();
        shake->shakePosition = shake->shakeRotation = true;
        shake->shakeDecay = 1e-6f;  // runs for the whole benchmark
        SceneObject& ninja = engine.persistentScene().createObject("Ninja");
        player = ninja.addComponent<game::HeroCtrl>();
        // Switched off before the first frame; run() writes its v directly.
        player->setEnabled(false);
        heroCam = ninja.addComponent<HeroCamera>();
        SceneObject& head = engine.persistentScene().createObject("head");
        head.transform().setParent(&ninja.transform(), false);
        // Set after parenting, so the 1.7 m is measured from the ninja.
        head.transform().setLocalPosition(Vec3(0, 1.7f, 0));
    }
    void box(const char* name, const Vec3& at, const Vec3& size) {
        SceneObject& o = engine.persistentScene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>()->setSize(size);
    }
};

void run(benchmark::State& state, HeroCamera::CameraState mode, bool shaking) {
    Yard yard;
    // Orbit is measured with v at 0, the other modes with v at 1. This has to be set before the
    // first settling frames.
    const bool standing = mode == HeroCamera::CameraState::Orbit;
    yard.player->v = standing ? 0.0f : 1.0f;
    // One simulated second in the starting mode, so the switch below happens in a running scene.
    for (int i = 0; i < 60; ++i) yard.engine.runFrame(1.0 / 60);
    yard.heroCam->ChangeGameControls(mode);
    // Started before the second settling period, so that the shake's own first frames are not
    // counted either.
    if (shaking) yard.shake->DoShake();
    for (int i = 0; i < 60; ++i) yard.engine.runFrame(1.0 / 60);  // warm up the lists
    const size_t before = bench::allocations.load();
    size_t frames = 0;
    for (auto _ : state) {
        yard.engine.runFrame(1.0 / 60);
        ++frames;
    }
    // Without this check a camera that had changed mode by itself would give a plausible time
    // under the wrong name. Only the state after the last frame is tested.
    if (yard.heroCam->camState != mode) state.SkipWithError("the camera left its mode");
    state.counters["allocs_per_frame"] =
        double(bench::allocations.load() - before) / double(frames);
}

void BM_HeroCameraThirdPerson(benchmark::State& s) {
    run(s, HeroCamera::CameraState::ThirdPerson, false);
}
void BM_HeroCameraOrbit(benchmark::State& s) {
    run(s, HeroCamera::CameraState::Orbit, false);
}
void BM_HeroCameraFirstPerson(benchmark::State& s) {
    run(s, HeroCamera::CameraState::FirstPerson, false);
}
void BM_HeroCameraThirdPersonShaking(benchmark::State& s) {
    run(s, HeroCamera::CameraState::ThirdPerson, true);
}
BENCHMARK(BM_HeroCameraThirdPerson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroCameraOrbit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroCameraFirstPerson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroCameraThirdPersonShaking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
