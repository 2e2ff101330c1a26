/*
 * Times the engine's frame loop with 1000 behaviours that do nothing but wait in a routine, and
 * again with no objects at all. The second figure is the baseline to subtract from the first.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include "../common/AllocationCounter.h"

namespace {
using namespace yk;

// Does no work of its own: the figure is the engine's cost of calling it.
class Idle : public Behaviour {
public:
    void onUpdate() override {}
    void onFixedStep() override {}
    void onLateUpdate() override {}
    void onStart() override { startRoutine(tick()); }
    Routine tick() {
        // One wait object is awaited again on each round. At 60 frames a second its 0.05 s spans
        // three frames, so routines keep switching between the two kinds of wait.
        WaitSeconds wait(0.05f);
        // Never returns, so the number of live routines stays constant while frames are measured.
        for (;;) {
            co_await WaitFrame{};
            co_await wait;
        }
    }
};

void BM_CoreFrame1000(benchmark::State& state) {
    Engine engine({.headless = true, .saveDir = "/tmp/yk-bench-core"});
    for (int i = 0; i < 1000; ++i) engine.persistentScene().createObject("B").addComponent<Idle>();
    for (int i = 0; i < 120; ++i) engine.runFrame(1.0 / 60);  // warm up the lists' capacity
    const size_t before = bench::allocations.load();
    size_t frames = 0;
    for (auto _ : state) {
        engine.runFrame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(bench::allocations.load() - before) / double(frames);
    // Must be kept equal to the loop count above.
    state.counters["behaviours"] = 1000;
}
BENCHMARK(BM_CoreFrame1000)->Unit(benchmark::kMicrosecond);

// The bare frame loop with nothing in it.
void BM_CoreEmptyFrame(benchmark::State& state) {
    Engine engine({.headless = true, .saveDir = "/tmp/yk-bench-core"});
    for (auto _ : state) engine.runFrame(1.0 / 60);
}
BENCHMARK(BM_CoreEmptyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
