/*
 * Times whole headless engine frames with 50 animated characters, once through a controller with
 * blend tree and second layer, once through a plain clip player. Each benchmark loads the model,
 * builds its scene and runs warm-up frames before it reads the shared allocation counter, so setup
 * does not enter the per-frame figures. An iteration then steps the engine by a fixed 0.02 s,
 * which makes the simulated motion independent of the machine's speed.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/Model.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include "../common/AllocationCounter.h"

namespace {
using namespace yk;

constexpr double kFrame = 0.02;
constexpr int kFramesPerRun = 500;  // 10 simulated seconds

// Locomotion on the base layer, an upper-body layer over it: what a character in a level has.
const char* kController = R"({
  "parameters": [{"name": "AxisX", "type": "float"}, {"name": "AxisY", "type": "float"}],
  "layers": [
    {"name": "Base", "stateMachine": {"name": "Base", "defaultState": "MoveTree",
      "states": [{"name": "MoveTree", "blendTree": {
        "type": "2D", "parameterX": "AxisX", "parameterY": "AxisY",
        "children": [
          {"clip": "idle", "position": [0, 0]},
          {"clip": "walking", "position": [0, 0.5]},
          {"clip": "run", "position": [0, 1]},
          {"clip": "walking_back", "position": [0, -0.5]},
          {"clip": "walking_left", "position": [-0.5, 0]},
          {"clip": "walking_right", "position": [0.5, 0]},
          {"clip": "run_left", "position": [-1, 0]},
          {"clip": "run_right", "position": [1, 0]}
        ]}}]}},
    {"name": "Arms", "weight": 0.6, "stateMachine": {"name": "Arms", "defaultState": "Guard",
      "states": [{"name": "Guard", "clip": "sword_idle"}]}}
  ]
})";

// Sweeps the stick round in a slow circle, damped as the player's controller does.
class StickSweep : public Behaviour {
public:
    float phase = 0;
    void onUpdate() override {
        auto* a = sceneObject().getComponent<Animator>();
        // Advances 0.014 rad a frame, so the X axis takes about 449 frames for a full swing. The Y
        // axis runs 1.3 times as fast, which makes the pair drift through many blends instead of
        // repeating one ring.
        phase += float(kFrame) * 0.7f;
        a->setFloat("AxisX", std::sin(phase), 0.15f, float(kFrame));
        a->setFloat("AxisY", std::cos(phase * 1.3f), 0.15f, float(kFrame));
    }
};

std::shared_ptr<Model> loadNinja() {
    std::string error;
    auto m = Model::loadFile(std::string(YK_SOURCE_DIR) + "/assets/models/ninja.glb", error);
    // The comma joins print and exit into the one statement the if governs, so a failed load ends
    // the program and callers get a non-null model.
    if (!m) std::fprintf(stderr, "%s\n", error.c_str()), std::exit(1);
    return m;
}

void BM_Animate50(benchmark::State& state) {
    Engine engine({.headless = true, .saveDir = "/tmp/yk-bench-animation"});
    setUpAnimation(engine);
    auto model = loadNinja();
    std::string error;
    auto controller = AnimationController::fromJson(nlohmann::json::parse(kController), error);
    if (!controller) std::fprintf(stderr, "%s\n", error.c_str()), std::exit(1);
    for (int i = 0; i < 50; ++i) {
        // All 50 share one model and one controller; only the objects and their components are per
        // character.
        SceneObject& o = engine.persistentScene().createObject("Character");
        // Ten to a row, 2 m apart: i = 23 stands at x = 6, z = 4. The integer division picks the
        // row.
        o.transform().setPosition(Vec3(float(i % 10) * 2.0f, 0, float(i / 10) * 2.0f));
        auto* a = o.addComponent<Animator>();
        a->setModel(model);
        a->setController(controller);
        // A different starting phase for each character keeps the 50 from blending the same clips
        // with the same weights in a frame.
        o.addComponent<StickSweep>()->phase = float(i) * 0.37f;
    }
    for (int i = 0; i < 100; ++i) engine.runFrame(kFrame);  // warm up every buffer
    // Must be read after the warm-up, or first-time buffer growth would count as steady
    // allocation.
    const size_t before = bench::allocations.load();
    size_t frames = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerRun; ++f) engine.runFrame(kFrame);
        frames += kFramesPerRun;
    }
    state.counters["allocs_per_frame"] =
        double(bench::allocations.load() - before) / double(frames);
    // A rate divides the frames by the elapsed time and the inversion turns that over, so the
    // counter shows seconds per frame while the main column shows a run of 500.
    state.counters["frame"] = benchmark::Counter(
        double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animate50)->Unit(benchmark::kMillisecond);

// The guards' and civilians' simple player: 50 characters cross-fading between clips.
void BM_ClipPlayer50(benchmark::State& state) {
    Engine engine({.headless = true, .saveDir = "/tmp/yk-bench-animation"});
    setUpAnimation(engine);
    auto model = loadNinja();
    std::vector<ClipPlayer*> players;
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = engine.persistentScene().createObject("Guard");
        auto* p = o.addComponent<ClipPlayer>();
        p->setModel(model);
        p->play("idle");
        players.push_back(p);
    }
    const char* clips[] = {"walking", "run", "idle", "punch01", "kicking01"};
    size_t frames = 0, before = 0;
    int n = 0;
    auto frame = [&] {
        // Every 25th frame, half a second, all players fade at once. At n = 50 player 4 gets clip
        // (2 + 4) % 5 = 1, "run"; its next fade takes index 2.
        if (++n % 25 == 0)
            for (size_t i = 0; i < players.size(); ++i)
                players[i]->crossFade(clips[(size_t(n / 25) + i) % 5]);
        engine.runFrame(kFrame);
    };
    // 200 frames hold eight fades, so each player has been through all five clips before counting
    // starts. n carries on into the timed frames, which keeps the rhythm unbroken.
    for (int i = 0; i < 200; ++i) frame();
    before = bench::allocations.load();
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerRun; ++f) frame();
        frames += kFramesPerRun;
    }
    state.counters["allocs_per_frame"] =
        double(bench::allocations.load() - before) / double(frames);
    state.counters["frame"] = benchmark::Counter(
        double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClipPlayer50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
