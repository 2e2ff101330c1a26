/*
 * Starts shakes on a real ShakeCamera in a headless engine and checks, frame by frame, how far its
 * object strays and when the shake ends. A test switches on the position or rotation shake, calls
 * DoShake, which already applies the first jitter, and then steps the engine so that the running
 * routine applies the rest. The results are read from the object's transform and compared with the
 * pose the fixture gave it before the shake.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "camera/ShakeCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::test {
namespace {

using yk::Quat;
using yk::Vec3;

struct ShakeFixture : ::testing::Test {
    // Members are built in this order: the object needs the engine's scene, and the component
    // needs the object.
    yk::Engine engine{{.headless = true, .saveDir = testSaveDir("shake")}};
    yk::SceneObject& object = engine.persistentScene().createObject("Shaker");
    ShakeCamera* shake = object.addComponent<ShakeCamera>();
    const Vec3 start{1, 2, 3};
    const Quat startRotation = glm::normalize(Quat(0.9f, 0.1f, 0.4f, 0));

    ShakeFixture() {
        object.transform().setPositionAndRotation(start, startRotation);
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    Vec3 position() const { return object.transform().position(); }
    Quat rotation() const { return object.transform().rotation(); }
};

TEST_F(ShakeFixture, PositionShakeLastsIntensityOverDecayFramesAndShrinks) {
    shake->shakePosition = true;
    shake->DoShake();
    EXPECT_TRUE(shake->isShakeRunning);
    // The first jitter comes at once; 25 in all with the defaults (0.5 / 0.02).
    float allowed = 0.5f;
    int jitters = 1;
    EXPECT_LE(glm::distance(position(), start), allowed + 1e-5f);
    // Each frame lowers the bound by 0.02, so jitter 25 may stray only 0.5 - 24 x 0.02 = 0.02. The
    // following frame ends the shake without a jitter, hence the break before the count. The limit
    // of 100 stops a shake that never ends.
    while (shake->isShakeRunning && jitters < 100) {
        frame();
        allowed -= 0.02f;
        if (!shake->isShakeRunning) break;
        ++jitters;
        ASSERT_LE(glm::distance(position(), start), allowed + 1e-4f) << "jitter " << jitters;
    }
    EXPECT_EQ(jitters, 25);
    EXPECT_FALSE(shake->isShakeRunning);
    EXPECT_EQ(rotation(), startRotation) << "rotation shake is off";
    // Not restored: the last jitter stays.
    const Vec3 last = position();
    EXPECT_NE(last, start);
    frame(3);
    EXPECT_EQ(position(), last);
}

TEST_F(ShakeFixture, RotationShakeJittersAroundTheRecordedRotationAsAUnitQuaternion) {
    shake->shakeRotation = true;
    shake->DoShake();
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        const Quat q = rotation();
        ASSERT_NEAR(glm::length(q), 1, 1e-4f);
        // The absolute value is taken because q and -q are the same rotation.
        moved = moved || glm::abs(glm::dot(q, startRotation)) < 0.99999f;
        // Each component moves at most 0.2 x 0.5 before the normalising.
        ASSERT_GT(glm::abs(glm::dot(q, startRotation)), 0.9f);
        frame();
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake->isShakeRunning);
    EXPECT_EQ(position(), start) << "position shake is off";
}

TEST_F(ShakeFixture, ASecondShakeRecentresTheRunningOne) {
    shake->shakePosition = true;
    shake->DoShake();
    frame(10);
    const Vec3 moved{10, 0, -4};
    object.transform().setPosition(moved);
    shake->DoShake();
    EXPECT_EQ(shake->OriginalPos, moved);
    EXPECT_EQ(engine.routines().runningCount(), 1u) << "no second shake";
    // Counts the ten frames already run, so 25 is the length of one shake and not of a restarted
    // one.
    int frames = 10;
    while (shake->isShakeRunning && frames < 100) {
        frame();
        ++frames;
        if (shake->isShakeRunning) {
            ASSERT_LE(glm::distance(position(), moved), 0.5f);
        }
    }
    EXPECT_EQ(frames, 25) << "the first shake's schedule goes on";
    // The last jitter came in frame 24, at an intensity of about 0.02.
    EXPECT_LE(glm::distance(position(), moved), 0.05f);
}

TEST_F(ShakeFixture, NoIntensityGivesNoJitter) {
    for (float intensity : {0.0f, -1.0f}) {
        shake->shakePosition = shake->shakeRotation = true;
        shake->shakeIntensity = intensity;
        shake->DoShake();
        EXPECT_FALSE(shake->isShakeRunning) << intensity;
        frame(2);
        // The second pass uses the same object, so it also relies on the first having left the
        // pose alone.
        EXPECT_EQ(position(), start) << intensity;
        EXPECT_EQ(rotation(), startRotation) << intensity;
    }
}

}  // namespace
}  // namespace game::test
