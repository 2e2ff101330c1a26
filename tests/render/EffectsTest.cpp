// Particles and trails over time, without a window.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace yk::test {
namespace {

// Drives particle systems and trails by hand on a headless engine, so each test picks its own time
// steps and reads the resulting particles or points directly. Components are built through make,
// which finishes their setup before they become active. Particle tests then advance by elapsed
// seconds with simulate, while trail tests pass absolute times to sample.
class EffectsTest : public ::testing::Test {
protected:
    Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/render-effects"}};

    // The returned reference points at a component held by an object in the persistent scene. An
    // empty setUp leaves the component's defaults in place.
    template <class T>
    T& make(const char* name, const std::function<void(T&)>& setUp = {}) {
        SceneObject& o = engine.persistentScene().createObject(name);
        // Inactive while the fields are set, so that activation already sees them: the burst tests
        // count particles right after make, before any simulate call.
        o.setActive(false);
        T* c = o.addComponent<T>();
        if (setUp) setUp(*c);
        o.setActive(true);
        return *c;
    }
};

TEST_F(EffectsTest, BurstLivesItsLifetimeAndFades) {
    auto& blood = make<ParticleSystem>("Blood", [](ParticleSystem& p) {
        p.loop = false;
        p.rate = 0;
        p.burst = 12;
        p.lifetime = 0.5f;
        p.startSize = 0.4f;
        p.endSize = 0;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {1, 0, 0, 0};
        p.gravity = 9.81f;
    });
    ASSERT_EQ(blood.particles().size(), 12u);
    const float startY = blood.particles()[0].position.y;
    blood.simulate(0.25f);
    ASSERT_EQ(blood.particles().size(), 12u);
    const auto& p = blood.particles()[0];
    // Half of the 0.5 s lifetime has passed, so size is midway from 0.4 to 0 and alpha midway from
    // 1 to 0.
    EXPECT_NEAR(blood.sizeAt(p), 0.2f, 1e-5f);
    EXPECT_NEAR(blood.colorAt(p).a, 0.5f, 1e-5f);
    EXPECT_NE(p.position.y, startY);
    // Total age is now 0.51 s, just past the lifetime.
    blood.simulate(0.26f);
    EXPECT_TRUE(blood.particles().empty());
    blood.simulate(1.0f);  // one cycle only: no new burst
    EXPECT_TRUE(blood.particles().empty());
    EXPECT_FALSE(blood.isEmitting());
}

TEST_F(EffectsTest, RateEmitsEvenlyAcrossFramesAndRespectsTheCap) {
    auto& glow = make<ParticleSystem>("Glow", [](ParticleSystem& p) {
        p.rate = 30;
        p.duration = 10;
        p.lifetime = 100;
        p.maxParticles = 1000;
    });
    // Each step is worth half a particle, so the fraction must carry over between frames; rounding
    // down per frame would emit none. The long lifetime keeps every particle countable.
    for (int i = 0; i < 60; ++i) glow.simulate(1.0f / 60.0f);  // 1 s at 30 a second
    EXPECT_NEAR(double(glow.particles().size()), 30.0, 1.0);

    auto& capped = make<ParticleSystem>("Capped", [](ParticleSystem& p) {
        p.rate = 1000;
        p.lifetime = 100;
        p.maxParticles = 50;
    });
    capped.simulate(1.0f);
    EXPECT_EQ(capped.particles().size(), 50u);
}

TEST_F(EffectsTest, SwitchingOffClearsAndSwitchingOnPlaysAgain) {
    auto& p = make<ParticleSystem>("Shield", [](ParticleSystem& s) { s.burst = 5; });
    EXPECT_EQ(p.particles().size(), 5u);
    p.setEnabled(false);
    EXPECT_TRUE(p.particles().empty());
    p.simulate(0.1f);
    EXPECT_TRUE(p.particles().empty());
    p.setEnabled(true);
    EXPECT_EQ(p.particles().size(), 5u);
    EXPECT_TRUE(p.isEmitting());
}

TEST_F(EffectsTest, TrailLengthIsItsTimeInSeconds) {
    auto& trail = make<TrailRenderer>("Sword", [](TrailRenderer& t) {
        t.time = 0.5f;
        t.minVertexDistance = 0.005f;
    });
    Transform& t = trail.transform();
    double now = 0;
    // The loop leaves now one step past the last sample, hence now - 0.01 below.
    for (int i = 0; i <= 100; ++i, now += 0.01) {  // 1 s moving 1 m/s along x
        t.setPosition(Vec3(float(now), 0, 0));
        trail.sample(now);
    }
    const auto& pts = trail.points();
    ASSERT_GE(pts.size(), 2u);
    EXPECT_NEAR(pts.front().position.x, 1.0f, 1e-4f);
    EXPECT_LE(now - 0.01 - pts.back().time, 0.5 + 1e-9);
    // 0.5 s at 1 m/s is 0.5 m, give or take one 0.01 m step.
    EXPECT_NEAR(pts.front().position.x - pts.back().position.x, 0.5f, 0.011f);

    // Shortening the trail (the sword's pulse) drops the old end at the next sample.
    trail.time = 0.1f;
    // Same time and position as the last sample, so only the shorter time can remove points.
    trail.sample(now - 0.01);
    EXPECT_NEAR(trail.points().front().position.x - trail.points().back().position.x, 0.1f, 0.011f);
}

TEST_F(EffectsTest, StandingTrailKeepsOnePointAndStoppedTrailRunsOut) {
    auto& trail = make<TrailRenderer>("Still", [](TrailRenderer& t) { t.time = 0.2f; });
    for (int i = 0; i < 10; ++i) trail.sample(i * 0.05);
    EXPECT_EQ(trail.points().size(), 1u);  // the head follows without piling up points
    trail.transform().setPosition(Vec3(1, 0, 0));
    trail.sample(0.5);
    EXPECT_EQ(trail.points().size(), 2u);
    trail.emitting = false;
    // The cutoff is 0.68 - 0.2 = 0.48: the point left at 0.5 survives, the standing one, last
    // sampled at 0.45, does not.
    trail.sample(0.68);
    EXPECT_EQ(trail.points().size(), 1u);
    trail.sample(0.8);
    EXPECT_TRUE(trail.points().empty());
}

}  // namespace
}  // namespace yk::test
