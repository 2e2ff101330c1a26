#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"

// Counts heap allocations while `g_counting` is set, to show that steady steps make none.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};
}  // namespace
// GCC cannot see that the replaced new and delete below pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

using namespace yk;
using yk::test::PhysicsFixture;

namespace {

// Counts callbacks without allocating.
class Counter : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
    void onCollisionEnter(const Collision&) override { ++collisions; }
};

using SteadyStepTest = PhysicsFixture;

TEST_F(SteadyStepTest, RunningStepsWithCallbacksAllocateNothing) {
    SceneObject& ground = object("Ground");
    ground.addComponent<MeshCollider>()->setMesh(
        {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, {0, 3, 2, 0, 2, 1});
    std::vector<Counter*> volumes;
    for (int i = 0; i < 4; ++i) {
        SceneObject& v = object("Volume", Vec3(-6 + 4 * i, 1, 0));
        auto* box = v.addComponent<BoxCollider>();
        box->setSize(Vec3(3, 2, 3));
        box->setTrigger(true);
        volumes.push_back(v.addComponent<Counter>());
    }
    // Resting characters inside the volumes, and a crate pushed to and fro through them.
    for (int i = 0; i < 8; ++i) {
        SceneObject& o = object("Walker", Vec3(-6.5f + 2 * i, 1, 0.5f));
        auto* capsule = o.addComponent<CapsuleCollider>();
        capsule->setRadius(0.3f);
        auto* rb = o.addComponent<Rigidbody>();
        rb->setFreezeRotation(true);
        o.addComponent<Counter>();
    }
    Rigidbody& pusher = dynamicBox("Pusher", Vec3(-9, 0.5f, -1));
    pusher.setKinematic(true);
    pusher.sceneObject().addComponent<Counter>();
    auto sweep = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            const float x = 9 * std::sin(float(f) * 0.05f);
            pusher.setPosition(Vec3(x, 0.5f, -1));
            step();
        }
    };
    sweep(400);  // two full sweeps: every list has grown to what it needs
    const int exitsBefore = volumes[1]->exits;

    g_allocations = 0;
    g_counting = true;
    sweep(400);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0u);
    EXPECT_GT(volumes[1]->exits, exitsBefore) << "pairs came and went meanwhile";
    EXPECT_GT(volumes[1]->stays, 400) << "and the residents stayed";
}

}  // namespace
