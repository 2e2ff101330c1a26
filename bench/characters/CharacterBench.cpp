/*
 * Times full engine frames of a level with guards, built as JSON and loaded through the scene
 * loader. yard() writes the level, Yard registers the component types, adds the modules, loads it
 * and runs two simulated seconds, and the benchmark then steps frame by frame. Allocations are
 * summed around the frame call alone.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../common/AllocationCounter.h"
#include "characters/CharacterTypes.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameflowTypes.h"
#include "hud/HudTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"

namespace {

using nlohmann::json;

// A 60 x 60 m yard with `count` guards: half patrol two way-points, half chase the ninja.
json yard(int count) {
    // In these brace lists, a list whose entries are all pairs starting with a string becomes a
    // JSON object and other lists become arrays, so the number of braces matters. The ground is 1
    // m thick and centred at -0.5, which puts its top at y = 0.
    json objects = {{{"name", "Level"},
                     {"components", {{{"type", "NavMeshSurface"}}}},
                     {"children",
                      {{{"name", "Ground"},
                        {"position", {0, -0.5, 0}},
                        {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}}}}},
                    {{"name", "Ninja"},
                     {"tag", "Player"},
                     {"position", {0, 0, -25}},
                     {"components",
                      {{{"type", "Rigidbody"}, {"isKinematic", true}},
                       {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"height", 1.8}},
                       {{"type", "HeroCtrl"}}}}}};
    for (int i = 0; i < count; ++i) {
        // Spreads the guards from x = -24 up to, but not including, 24: with 20 guards number 5
        // stands at -12 and the last at 21.6. A count of zero never gets here.
        const float x = -24.0f + 48.0f * float(i) / float(count);
        // The index makes the names unique, since the patrol route below refers to its way-points
        // by name.
        const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
        objects.push_back({{"name", a}, {"position", {x, 0, -10}}});
        objects.push_back({{"name", b}, {"position", {x, 0, 20}}});
        json set = {{"EnemyAI.rangeDistance", 1}};
        // Even guards patrol and odd ones chase, so a yard of one holds a single patrolling guard.
        // It starts at z = 5, 15 m from either way-point.
        if (i % 2 == 0)
            set["EnemyAI.patrolWayPoints"] = {{{"ref", a}}, {{"ref", b}}};
        else
            set["EnemyAI.isAlwaysTracking"] = true;
        objects.push_back({{"name", "Guard" + std::to_string(i)},
                           {"template", "templates/Guard.json"},
                           {"position", {x, 0, 5}},
                           {"set", set}});
    }
    return {{"objects", objects}};
}

struct Yard {
    yk::Engine engine{{.headless = true,
                       .dataDir = std::string(YK_SOURCE_DIR) + "/assets",
                       .saveDir = "/tmp/yk-bench-characters"}};
    bool ok = false;

    explicit Yard(int count) {
        game::GameConstants::restoreStartValues();
        // The level names its components by strings, so the types have to be registered before
        // loadFromJson meets them.
        yk::registerPhysicsTypes(engine.types());
        yk::registerNavigationTypes(engine.types());
        yk::registerUiTypes(engine.types());
        yk::registerRenderTypes(engine.types());
        game::registerPlayerTypes(engine.types());
        game::registerGameflowTypes(engine.types());
        game::registerHudTypes(engine.types());
        game::registerCharacterTypes(engine.types());
        engine.addModule(std::make_unique<yk::PhysicsWorld>());
        engine.addModule(std::make_unique<yk::NavigationWorld>());
        yk::setUpAnimation(engine);
        std::string error;
        ok = engine.scenes().loadFromJson("Yard", yard(count), error);
        // Testing ok in the condition means a failed load runs no frames; the caller must check ok
        // before using the yard.
        for (int i = 0; ok && i < 100; ++i) engine.runFrame(0.02);  // under way
    }
};

// Whole frames of a yard of guards (physics, navigation, clips and the guards' own steps).
void BM_GuardsFrame(benchmark::State& state) {
    Yard yard(int(state.range(0)));
    if (!yard.ok) return state.SkipWithError("yard did not load");
    size_t allocations = 0;
    for (auto _ : state) {
        // Read afresh for each frame, so anything allocated between two frames by the benchmark
        // loop stays out of the sum.
        const size_t before = bench::allocations.load();
        yard.engine.runFrame(0.02);
        allocations += bench::allocations.load() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}
// One guard against twenty separates the fixed cost of a frame from the cost that grows with the
// guards.
BENCHMARK(BM_GuardsFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
