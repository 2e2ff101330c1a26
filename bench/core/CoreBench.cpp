#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

// Counts heap allocations so the benchmark can show that steady frames make none.
static std::atomic<size_t> g_allocations{0};
// GCC cannot see that the replaced new and delete below pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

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
        WaitSeconds wait(0.05f);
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
    const size_t before = g_allocations.load();
    size_t frames = 0;
    for (auto _ : state) {
        engine.runFrame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(frames);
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
