/*
 * Times two navigation jobs on the same generated courtyard: baking the mesh from geometry, and
 * running frames with 100 agents that chase a moving target. Fixed random seeds give the same
 * crates and starting places in each run. The agent benchmark needs the baked mesh before it can
 * place anyone, so it runs a frame and checks for the mesh first.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"

namespace {
using namespace yk;

constexpr double kFrame = 1.0 / 60;

// A 100 m x 100 m courtyard with 200 crates and pillars scattered over it.
NavGeometry courtyard() {
    NavGeometry g;
    // The box sizes are half extents: this one covers 0 to 100 on both axes with its top at y = 0.
    // The crates, centred at height 1 with half height 1, stand on it.
    g.addBox(glm::translate(Mat4(1.0f), Vec3(50, -0.25f, 50)), Vec3(50, 0.25f, 50));
    std::mt19937 rng(7);
    // Staying 5 m from the edge keeps even the largest turned crate, about 2.8 m from centre to
    // corner, on the ground.
    std::uniform_real_distribution<float> place(5.0f, 95.0f), size(0.5f, 2.0f), turn(0.0f, 90.0f);
    for (int i = 0; i < 200; ++i) {
        Mat4 m = glm::translate(Mat4(1.0f), Vec3(place(rng), 1.0f, place(rng)));
        // Rotating after the translation turns the crate about its own centre, not about the
        // courtyard's corner.
        m = glm::rotate(m, glm::radians(turn(rng)), Vec3(0, 1, 0));
        g.addBox(m, Vec3(size(rng), 1.0f, size(rng)));
    }
    return g;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const NavGeometry level = courtyard();
    const NavMeshSettings settings;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        auto data = NavMeshBuilder::build(level, settings, error);
        // An empty result is the failure signal, and the error text becomes the benchmark's
        // message.
        if (data.empty()) state.SkipWithError(error.c_str());
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["mesh_kB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// One frame of 100 guards chasing a target that runs round the courtyard at 4.5 m/s, each
// re-sending its destination every frame as the chase code does. 600 frames: 10 simulated seconds.
void BM_Agents100(benchmark::State& state) {
    Engine engine{{.headless = true, .saveDir = "/tmp/yk-bench-navigation"}};
    registerNavigationTypes(engine.types());
    NavigationWorld& world = engine.addModule(std::make_unique<NavigationWorld>());
    Scene& scene = engine.persistentScene();
    scene.createObject("Level").addComponent<NavMeshSurface>()->addGeometry(courtyard());
    engine.runFrame(kFrame);
    if (!world.navMesh()) return state.SkipWithError("no mesh");

    std::vector<NavMeshAgent*> agents;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(5.0f, 95.0f);
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = scene.createObject("Guard");
        // A random spot may lie inside a crate, so it is moved to the nearest point on the mesh;
        // if none is found the guard starts in the middle.
        const auto p = world.nearestPoint({place(rng), 0, place(rng)});
        o.transform().setPosition(p ? *p : Vec3(50, 0, 50));
        auto* a = o.addComponent<NavMeshAgent>();
        a->speed = 3;
        a->stoppingDistance = 2.5f;
        agents.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Time comes from the frame count, not a clock, so the target runs the same path on any
        // machine.
        const float t = float(frame++) * float(kFrame);
        // Radius 30 times 0.15 rad/s gives the 4.5 m/s, against the guards' speed of 3. In 600
        // frames it covers 1.5 rad, about a quarter of the circle.
        const Vec3 target(50 + 30 * std::cos(t * 0.15f), 0, 50 + 30 * std::sin(t * 0.15f));
        for (NavMeshAgent* a : agents) a->setDestination(target);
        engine.runFrame(kFrame);
    }
    // A snapshot after the last frame, not an average: it shows whether the guards really had
    // routes while they were timed.
    int routed = 0, pending = 0;
    for (NavMeshAgent* a : agents) {
        routed += a->hasPath() ? 1 : 0;
        pending += a->pathPending() ? 1 : 0;
    }
    state.counters["with_route"] = routed;
    state.counters["pending"] = pending;
}
BENCHMARK(BM_Agents100)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
