/*
 * Pins down the conventions that the random draws and the rotation helpers must keep. The draw
 * tests use fixed seeds, so a failure repeats exactly. The rotation tests turn known axes by known
 * angles and compare the result within a small tolerance, which fixes the axis directions, the
 * order of the Euler turns and the memory layout of a quaternion.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

using namespace yk;

TEST(RandomDraws, IntegerDrawsNeverReachTheUpperBound) {
    Random r(7);
    // Collects the distinct values, so the size check below shows that 0, 1, 2 and 3 were each
    // drawn, not merely that the bounds held.
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = r.range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.range(3, 3), 3);  // empty range gives the lower end
    // Only one whole number lies in this range, since -1 is excluded.
    EXPECT_EQ(r.range(-2, -1), -2);
}

TEST(RandomDraws, FloatDrawsStayInsideTheClosedRange) {
    Random r(11);
    for (int i = 0; i < 4000; ++i) {
        // Float arguments choose the other overload, whose upper end may be returned, hence LE
        // below.
        const float v = r.range(1.0f, 10.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 10.0f);
    }
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomDraws, TheSameSeedGivesTheSameSequenceOnEveryPlatform) {
    // Fixed by std::mt19937's definition and our own mapping; a change here breaks replays.
    Random r(7);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(r.range(0, 100));
    Random again(7);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(again.range(0, 100), got[i]);
    // 5489 is the default seed of std::mt19937, which ties the raw output to the standard and not
    // just to itself.
    Random first(5489u);
    EXPECT_EQ(first.nextBits(), 3499211612u);  // the standard's first output
}

TEST(MathConventions, AxesAndEulerOrder) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},     // yaw toward +X (right)
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch tilts forward down
        {{0, 0, 45}, {0, 0, 1}},     // roll keeps forward
        {{30, 90, 0}, {0.8660254f, -0.5f, 0}},  // pitch then yaw about world up
    };
    for (const Case& c : cases) {
        const Vec3 f = math::euler(c.euler) * axis::kForward;
        EXPECT_NEAR(f.x, c.forward.x, 1e-5) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(f.y, c.forward.y, 1e-5);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    }
    // A quarter roll carries +X onto +Y, which also fixes the sign of a positive roll.
    const Vec3 right = math::euler(0, 0, 90) * axis::kRight;
    EXPECT_NEAR(right.y, 1, 1e-5);  // roll applied first, about forward
}

TEST(MathConventions, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(80, 270, 5), Vec3(0, 359, 0), Vec3(350, 45, 180)}) {
        const Quat q = math::euler(e);
        // Compares rotations, not angles, because different triples can describe the same
        // rotation: 350 and -10 degrees of pitch are equal.
        const Quat back = math::euler(math::eulerAngles(q));
        EXPECT_LT(math::angle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathConventions, LookRotationFacesTheTarget) {
    // The direction is not of unit length; its normalized parts are 1/sqrt(2), about 0.7071.
    const Quat q = math::lookRotation(Vec3(1, 0, 1));
    const Vec3 f = q * axis::kForward;
    EXPECT_NEAR(f.x, 0.7071f, 1e-4);
    EXPECT_NEAR(f.z, 0.7071f, 1e-4);
    EXPECT_NEAR((q * axis::kUp).y, 1, 1e-5);
}

TEST(MathConventions, QuaternionsAreStoredXYZW) {
    const Quat q = math::euler(0, 90, 0);
    // Indexes from x through the neighbouring floats, so the check is of the memory order. For a
    // 90 degree yaw both y and w are the sine and cosine of 45 degrees.
    const float* raw = &q.x;
    EXPECT_NEAR(raw[1], 0.7071f, 1e-4);  // y
    EXPECT_NEAR(raw[3], 0.7071f, 1e-4);  // w last
}
