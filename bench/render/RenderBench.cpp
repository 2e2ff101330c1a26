/*
 * Measures the CPU time FramePlanner takes to turn a populated RenderWorld into a FramePlan.
 * BenchScene builds the world once, before timing starts, and BM_RenderCpu then plans the same
 * frame again on each iteration. No engine frame runs inside the loop, so objects stay where the
 * constructor put them. The counters are read from the last plan once the loop has ended.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
using namespace yk;

// A figure of `boneCount` bones in a chain, one box per bone: the skinning cost of a
// humanoid without its looks.
std::shared_ptr<Model> chainFigure(int boneCount) {
    auto model = std::make_shared<Model>();
    SkinnedMesh mesh;
    mesh.color = {1, 1, 1, 1};
    for (int b = 0; b < boneCount; ++b) {
        Bone bone;
        bone.name = "bone" + std::to_string(b);
        // Bone 0 gets -1, which is no valid index; each later bone names the one before it, so
        // parents precede their children in the list.
        bone.parent = b - 1;
        bone.rest.position = Vec3(0, b == 0 ? 0.0f : 0.05f, 0);
        // Rest offsets add up along the chain, so bone b rests at height 0.05 * b and its inverse
        // bind undoes exactly that: bone 4 rests at 0.2 and gets -0.2.
        bone.inverseBind = glm::translate(Mat4(1), Vec3(0, -0.05f * float(b), 0));
        model->skeleton.bones.push_back(bone);
        const uint32_t base = uint32_t(mesh.positions.size());
        // The three bits of corner pick the side on x, y and z: corner 5 (binary 101) lies at x =
        // 0.2, the lower y and z = 0.1.
        for (int corner = 0; corner < 8; ++corner) {
            mesh.positions.push_back(Vec3(corner & 1 ? 0.2f : -0.2f,
                                          0.05f * float(b) + (corner & 2 ? 0.05f : 0.0f),
                                          corner & 4 ? 0.1f : -0.1f));
            mesh.normals.push_back(Vec3(0, 1, 0));
            mesh.joints.push_back({uint16_t(b), 0, 0, 0});
            mesh.weights.push_back({1, 0, 0, 0});
        }
        // Corners 0 to 3 form the face at z = -0.1 and corners 4 to 7 the one at z = 0.1, two
        // triangles each. Adding base shifts them to this bone's own eight vertices.
        for (uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u, 4u, 5u, 7u, 4u, 7u, 6u})
            mesh.indices.push_back(base + i);
    }
    model->meshes.push_back(std::move(mesh));
    return model;
}

// 2,000 static objects in 8 materials over a 200 m square (about half of them in view) and
// 50 skinned characters of 40 bones, seen by one camera with a shadow-casting sun.
struct BenchScene {
    // Declared before world, so it is built first and destroyed last: the world's lists are given
    // components that live in this engine's scene.
    Engine engine{{.headless = true, .saveDir = "/tmp/yk-bench-render"}};
    RenderWorld world;
    Camera* camera = nullptr;

    BenchScene() {
        setUpAnimation(engine);
        Scene& scene = engine.persistentScene();
        SceneObject& cam = scene.createObject("Camera");
        cam.transform().setPosition(Vec3(0, 2, -100));
        camera = cam.addComponent<Camera>();
        camera->farClipPlane = 400;
        SceneObject& sun = scene.createObject("Sun");
        sun.transform().setEulerAngles(Vec3(50, 30, 0));
        RenderWorld::join(world.lights, sun.addComponent<DirectionalLight>());

        std::mt19937 rng(3);
        std::uniform_real_distribution<float> place(-100.0f, 100.0f);
        const Color colors[8] = {{1, 0, 0, 1},          {0, 1, 0, 1},   {0, 0, 1, 1},
                                 {1, 1, 0, 1},          {0, 1, 1, 1},   {1, 0, 1, 1},
                                 {0.5f, 0.5f, 0.5f, 1}, {1, 0.5f, 0, 1}};
        const PrimitiveShape shapes[3] = {PrimitiveShape::Box, PrimitiveShape::Sphere,
                                          PrimitiveShape::Capsule};
        for (int i = 0; i < 2000; ++i) {
            SceneObject& o = scene.createObject("Static");
            o.transform().setPosition(Vec3(place(rng), 0, place(rng)));
            o.transform().setEulerAngles(Vec3(0, place(rng), 0));
            auto* r = o.addComponent<MeshRenderer>();
            // 3 and 8 share no factor, so each shape meets each colour, and the 24 pairs repeat
            // evenly over the objects.
            r->primitive = shapes[i % 3];
            r->material.color = colors[i % 8];
            RenderWorld::join(world.meshes, r);
        }
        auto model = chainFigure(40);
        for (int i = 0; i < 50; ++i) {
            SceneObject& o = scene.createObject("Character");
            // Kept inactive while it is put together, so that activation finds the player, its
            // model and the renderer all in place.
            o.setActive(false);
            o.transform().setPosition(Vec3(float(i % 10) * 3 - 15, 0, float(i / 10) * 3 - 80));
            o.addComponent<ClipPlayer>()->model = model;
            RenderWorld::join(world.skinned, o.addComponent<SkinnedMeshRenderer>());
            o.setActive(true);
        }
    }
};

// The renderer's CPU work for one frame: culling against the view and the sun, sorting and
// batching by material, and the skinning palettes that go to the GPU.
void BM_RenderCpu(benchmark::State& state) {
    BenchScene s;
    FramePlanner planner;
    FramePlan plan;
    for (auto _ : state) {
        planner.plan(s.world, *s.camera, 16.0f / 9.0f, plan);
        // Keeps the compiler from treating the plan as unused and dropping work that the loop is
        // meant to time.
        benchmark::DoNotOptimize(plan.items.data());
    }
    state.counters["drawn"] = double(plan.items.size());
    state.counters["culled"] = double(plan.culled);
    state.counters["batches"] = double(plan.batches.size());
    state.counters["shadowCasters"] = double(plan.shadowCasters.size());
    state.counters["bones"] = double(plan.palettes.size());
}
BENCHMARK(BM_RenderCpu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
