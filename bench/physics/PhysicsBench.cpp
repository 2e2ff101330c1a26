/*
 * Runs one scene twice, through the engine's physics layer and directly on Bullet, so that the two
 * times can be compared. Both take positions from the same Layout, rebuild the world for each
 * iteration with the timer paused, run one untimed step and then time the other 499. The raw
 * version repeats by hand what the layer is told through its components: drag, frozen rotation,
 * the constant push and the trigger events. Both end in report(), whose enter and stay counts help
 * to show that the two scenes behave alike.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "../common/AllocationCounter.h"

namespace {
using namespace yk;

// The scene both benchmarks build: 200 capsule characters walking on a triangle-mesh floor
// (each pushed along its own forward axis, rotation frozen, some drag), through 50 trigger
// volumes, for 10 simulated seconds at the fixed step.
constexpr int kBodies = 200;
constexpr int kTriggers = 50;
constexpr int kSteps = 500;
constexpr float kStep = 0.02f;
constexpr float kFloorHalf = 80;
// Over 160 m this gives cells of 4 m, 41 x 41 vertices and 3200 triangles.
constexpr int kFloorCells = 40;
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;  // both caps included
constexpr float kMass = 1;
constexpr float kDrag = 1;
constexpr float kPush = 8;  // newtons forward
// Full extents; the Bullet version halves them for its box shape.
const Vec3 kTriggerSize(4, 2, 4);

struct Layout {
    std::vector<Vec3> floorVertices;
    std::vector<int> floorTriangles;
    std::vector<Vec3> bodyPositions;
    std::vector<float> bodyYaws;
    std::vector<Vec3> triggerPositions;
};

const Layout& layout() {
    // Built once, on the first call, and shared from then on. Both benchmarks ask for it before
    // their timed loop, and Bullet later points straight into its index array.
    static const Layout l = [] {
        Layout out;
        const float cell = 2 * kFloorHalf / kFloorCells;
        // Row by row with x running fastest, so the vertex at (x, z) has index z * 41 + x, which
        // the triangle loop depends on.
        for (int z = 0; z <= kFloorCells; ++z)
            for (int x = 0; x <= kFloorCells; ++x)
                out.floorVertices.emplace_back(-kFloorHalf + x * cell, 0, -kFloorHalf + z * cell);
        const int row = kFloorCells + 1;
        for (int z = 0; z < kFloorCells; ++z)
            for (int x = 0; x < kFloorCells; ++x) {
                // The corner of the cell nearest the origin of the grid. For i = 0 the two
                // triangles are 0, 41, 1 and 1, 41, 42.
                const int i = z * row + x;
                // Wound so that each face points up.
                out.floorTriangles.insert(out.floorTriangles.end(),
                                          {i, i + row, i + 1, i + 1, i + row, i + row + 1});
            }
        // The fixed seed matters as much as the sharing: it makes results comparable between runs
        // of the program.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> spot(-20, 20), yaw(0, 360), lift(0, 1);
        for (int i = 0; i < kBodies; ++i) {
            // Half the height plus 0.05 keeps the capsule's lower end clear of the floor, and the
            // random lift drops walkers from up to a metre higher, so they do not all land in one
            // step.
            out.bodyPositions.emplace_back(spot(rng), kHeight / 2 + 0.05f + lift(rng), spot(rng));
            out.bodyYaws.push_back(yaw(rng));
        }
        std::uniform_real_distribution<float> wide(-40, 40);
        // Centred at height 1 and 2 m high, the volumes reach from the floor to above the walkers'
        // heads.
        for (int i = 0; i < kTriggers; ++i)
            out.triggerPositions.emplace_back(wide(rng), 1, wide(rng));
        return out;
    }();
    return l;
}

// What a game does on trigger callbacks, reduced to counting them.
struct TriggerCounts {
    long enters = 0, stays = 0, exits = 0;
};

class TriggerCounter : public Behaviour {
public:
    // Has to be set before the first step, since the callbacks use it unchecked. All the triggers
    // share one set of totals.
    TriggerCounts* counts = nullptr;
    void onTriggerEnter(Collider&) override { ++counts->enters; }
    void onTriggerStay(Collider&) override { ++counts->stays; }
    void onTriggerExit(Collider&) override { ++counts->exits; }
};

void report(benchmark::State& state, const TriggerCounts& counts, size_t allocations,
            size_t steps) {
    // Events are averaged per iteration and include the untimed first step, while allocations are
    // averaged over the timed steps only. Two iterations therefore divide the events by 2 and the
    // allocations by 998.
    state.counters["enters"] = double(counts.enters) / double(state.iterations());
    state.counters["stays"] = double(counts.stays) / double(state.iterations());
    state.counters["allocs_per_step"] = double(allocations) / double(steps);
}

// ---- Through the layer -------------------------------------------------------------------

void BM_PhysicsLayer(benchmark::State& state) {
    const Layout& l = layout();
    TriggerCounts counts;
    size_t allocations = 0, steps = 0;
    for (auto _ : state) {
        // Building a fresh world each time starts every iteration from the same positions;
        // continuing the old one would time walkers that had already spread out.
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(
            EngineConfig{.headless = true, .saveDir = "/tmp/yk-bench-physics"});
        engine->addModule(std::make_unique<PhysicsWorld>());
        Scene& scene = engine->persistentScene();
        scene.createObject("Floor").addComponent<MeshCollider>()->setMesh(l.floorVertices,
                                                                          l.floorTriangles);
        for (int i = 0; i < kTriggers; ++i) {
            SceneObject& o = scene.createObject("Trigger");
            o.transform().setPosition(l.triggerPositions[i]);
            auto* box = o.addComponent<BoxCollider>();
            box->setSize(kTriggerSize);
            box->setTrigger(true);
            // Only the triggers carry a counter, so each touching pair is counted once and not
            // from both sides.
            o.addComponent<TriggerCounter>()->counts = &counts;
        }
        for (int i = 0; i < kBodies; ++i) {
            SceneObject& o = scene.createObject("Walker");
            // The yaw decides where a walker goes, because the push below acts along its own
            // forward axis.
            o.transform().setPositionAndRotation(l.bodyPositions[i],
                                                 math::euler(0, l.bodyYaws[i], 0));
            auto* capsule = o.addComponent<CapsuleCollider>();
            capsule->setRadius(kRadius);
            capsule->setHeight(kHeight);
            auto* rb = o.addComponent<Rigidbody>();
            rb->setMass(kMass);
            rb->setDrag(kDrag);
            // Keeps the capsule upright and its heading fixed, so contacts cannot tip or turn it.
            rb->setFreezeRotation(true);
            // Set once here; the Bullet version has to apply the force again at each step.
            rb->setConstantLocalForce(Vec3(0, 0, kPush));
        }
        // The first steps fill the pair lists; the counted ones after that are steady.
        engine->runFrame(kStep);
        state.ResumeTiming();

        const size_t before = bench::allocations.load();
        // Starts at 1 because the frame above was step 0.
        for (int s = 1; s < kSteps; ++s) engine->runFrame(kStep);
        allocations += bench::allocations.load() - before;
        steps += kSteps - 1;

        state.PauseTiming();
        // Destroying the engine is done with the timer paused, so teardown stays out of the
        // result.
        engine.reset();
        state.ResumeTiming();
    }
    report(state, counts, allocations, steps);
}
BENCHMARK(BM_PhysicsLayer)->Unit(benchmark::kMillisecond);

// ---- The same scene straight on Bullet ---------------------------------------------------

// Bullet's damping for the layer's drag, as the layer maps it.
btScalar damping(float drag) {
    // The share of speed left after one step. Bullet scales velocity by (1 - damping) to the power
    // of the step time, so the result is raised to 1 / 0.02 = 50 to cancel that. For drag 1 the
    // step factor is 1 / 1.02 = 0.980, giving a damping of about 0.63; drag 0 gives 0.
    const double perStep = 1.0 / (1.0 + double(drag) * kStep);
    return btScalar(1.0 - std::pow(perStep, 1.0 / kStep));
}

void BM_RawBullet(benchmark::State& state) {
    const Layout& l = layout();
    TriggerCounts counts;
    size_t allocations = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The world keeps pointers to these four. Declared before it, they are destroyed after it.
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed for active objects only, which spares the static
        // floor. The triggers still get theirs because they are kept from deactivating.
        world.setForceUpdateAllAabbs(false);

        // Bullet reads this flat array in place and makes no copy, so it has to outlive the floor
        // shape.
        std::vector<btScalar> floorVertices;
        for (const Vec3& v : l.floorVertices)
            floorVertices.insert(floorVertices.end(), {v.x, v.y, v.z});
        // The constructor wants a non-const index pointer, hence the cast on the shared layout.
        // The strides are in bytes: three indices per triangle, three scalars per vertex.
        btTriangleIndexVertexArray floorArray(int(l.floorTriangles.size() / 3),
                                              const_cast<int*>(l.floorTriangles.data()),
                                              3 * sizeof(int), int(l.floorVertices.size()),
                                              floorVertices.data(), 3 * sizeof(btScalar));
        btBvhTriangleMeshShape floorShape(&floorArray, true);
        btCollisionObject floor;
        floor.setCollisionShape(&floorShape);
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

        // Bullet takes half extents. One shape serves all 50 triggers, and one capsule all the
        // walkers.
        btBoxShape triggerShape(btVector3(kTriggerSize.x, kTriggerSize.y, kTriggerSize.z) * 0.5f);
        std::vector<std::unique_ptr<btCollisionObject>> triggers;
        for (int i = 0; i < kTriggers; ++i) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(&triggerShape);
            const Vec3& p = l.triggerPositions[i];
            t->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // Without contact response a trigger still produces contacts to detect but pushes
            // nothing. The step below recognises triggers by this same flag.
            t->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
            t->forceActivationState(DISABLE_DEACTIVATION);
            // The mask lets triggers meet only the default group, which is the walkers; pairs with
            // the floor or with other triggers are never formed.
            world.addCollisionObject(t.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::DefaultFilter);
            triggers.push_back(std::move(t));
        }

        // Bullet's capsule height is the distance between the centres of the caps: 1.8 - 2 * 0.4 =
        // 1.0.
        btCapsuleShape capsuleShape(kRadius, kHeight - 2 * kRadius);
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < kBodies; ++i) {
            // With no motion state the body's world transform is the only record of its place, so
            // it is set and read directly.
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &capsuleShape);
            capsuleShape.calculateLocalInertia(kMass, info.m_localInertia);
            auto b = std::make_unique<btRigidBody>(info);
            const Vec3& p = l.bodyPositions[i];
            const Quat q = math::euler(0, l.bodyYaws[i], 0);
            b->setWorldTransform(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
            b->setDamping(damping(kDrag), damping(0.05f));
            // A zero factor stops torque from changing the spin, the counterpart of the layer's
            // frozen rotation.
            b->setAngularFactor(0);
            b->setSleepingThresholds(0.1f, 0.1f);
            world.addRigidBody(b.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
            bodies.push_back(std::move(b));
        }

        // Trigger pairs touching this step and the last, sorted, to tell enter, stay and exit;
        // one listener per pair, on the trigger, as in the layer's scene.
        using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
        std::vector<Pair> now, before;
        // Room for 512 pairs each, so steps with no more than that never grow the lists while
        // allocations are being counted.
        now.reserve(512);
        before.reserve(512);
        std::vector<btVector3> positions(kBodies);
        auto step = [&] {
            for (auto& b : bodies) {
                // Turns the local forward push into world space. Bullet clears forces after a
                // step, so it must be given again each time.
                b->applyCentralForce(b->getWorldTransform().getBasis() * btVector3(0, 0, kPush));
                // Applying a force does not wake a sleeping body; without this a walker that came
                // to rest would stay there.
                b->activate(true);
            }
            // Zero substeps makes Bullet advance by exactly the time passed in, so one call is one
            // step with no accumulation or interpolation.
            world.stepSimulation(kStep, 0, kStep);
            for (size_t i = 0; i < bodies.size(); ++i)
                if (bodies[i]->isActive())
                    positions[i] = bodies[i]->getWorldTransform().getOrigin();
            now.clear();
            for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
                const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
                // A manifold can exist as soon as the bounding boxes overlap, so one without
                // contact points is not a touch yet.
                if (pm->getNumContacts() == 0) continue;
                const btCollisionObject* a = pm->getBody0();
                const btCollisionObject* b = pm->getBody1();
                // Skips contacts where neither side is a trigger, such as walker against floor or
                // walker against walker.
                if (!(a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
                    !(b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                    continue;
                // Bullet may list the two objects in either order. Ordering them by address gives
                // a pair one identity; otherwise a swap would look like an exit and a new enter.
                now.emplace_back(std::min(a, b), std::max(a, b));
            }
            std::sort(now.begin(), now.end());
            size_t i = 0, j = 0;
            // Walks both sorted lists together. With P, Q touching before and Q, R now, in that
            // order, P counts as an exit, Q as a stay and R as an enter. Unsorted lists would
            // break this.
            while (i < now.size() || j < before.size()) {
                // Either the old list is used up or the new pair sorts before its next entry, so
                // it cannot have been touching last step.
                if (j == before.size() || (i < now.size() && now[i] < before[j])) {
                    ++counts.enters;
                    ++i;
                } else if (i == now.size() || before[j] < now[i]) {
                    ++counts.exits;
                    ++j;
                } else {
                    ++counts.stays;
                    ++i;
                    ++j;
                }
            }
            // The current pairs become the previous ones by exchanging buffers, which keeps both
            // capacities and allocates nothing.
            now.swap(before);
        };
        // The untimed first step, matching the one the layer's benchmark runs before its timer.
        step();
        state.ResumeTiming();

        const size_t start = bench::allocations.load();
        for (int s = 1; s < kSteps; ++s) step();
        allocations += bench::allocations.load() - start;
        steps += kSteps - 1;
        // Keeps the copying of positions from being dropped as unused work.
        benchmark::DoNotOptimize(positions.data());

        state.PauseTiming();
        // Bodies, triggers and floor are declared after the world and so destroyed before it; they
        // must be taken out first or it would hold dangling pointers.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& t : triggers) world.removeCollisionObject(t.get());
        world.removeCollisionObject(&floor);
        state.ResumeTiming();
    }
    report(state, counts, allocations, steps);
}
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
