#include <gtest/gtest.h>

#include <vector>

#include "playtest/NoviceReflexes.h"

namespace {

using Fact = game::NoviceReflexes::Fact;
using R = game::NoviceReflexes;
constexpr double kFrame = 1.0 / 60;

// When a fact that turns true at t = 0 (and false at `until`) is first known, looking once a
// frame; -1 when never.
double firstKnown(R& reflexes, Fact fact, double until, double horizon = 2) {
    for (double t = 0; t < horizon; t += kFrame)
        if (reflexes.notice(fact, t < until, t)) return t;
    return -1;
}

}  // namespace

// Each change is noticed one reaction time after it happens; a blip shorter than the quickest
// reaction goes unseen, for both facts the novice watches.
TEST(NoviceReflexes, AChangeIsNoticedOneReactionTimeLate) {
    for (Fact fact : {Fact::GuardInReach, Fact::Hurt}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            R lasting(seed);
            const double seen = firstKnown(lasting, fact, 10);
            EXPECT_GE(seen, R::kFastestReaction - 1e-9) << "seed " << seed;
            EXPECT_LE(seen, R::kSlowestReaction + kFrame) << "seed " << seed;
            R blip(seed);
            EXPECT_EQ(firstKnown(blip, fact, R::kFastestReaction - 2 * kFrame), -1)
                << "seed " << seed;
        }
    }
    // Letting go of a fact is noticed late too.
    R reflexes(7);
    double t = 0;
    for (; !reflexes.notice(Fact::GuardInReach, true, t); t += kFrame) {
    }
    const double gone = t + kFrame;
    for (t = gone; reflexes.notice(Fact::GuardInReach, false, t); t += kFrame) {
    }
    EXPECT_GE(t - gone, R::kFastestReaction - 1e-9);
    EXPECT_LE(t - gone, R::kSlowestReaction + kFrame);
}

// Attack is pressed only while the guard is known to be in reach, at a human rate.
TEST(NoviceReflexes, AttackIsPressedAtAHumanRateOnlyWhileAGuardIsKnownInReach) {
    R reflexes(3);
    std::vector<double> presses;
    for (double t = 0; t < 4; t += kFrame) {
        const bool inReach = t >= 1 && t < 3;
        reflexes.notice(Fact::GuardInReach, inReach, t);
        if (reflexes.pressAttack(t)) presses.push_back(t);
    }
    ASSERT_GE(presses.size(), 4u);
    EXPECT_GE(presses.front(), 1 + R::kFastestReaction - 1e-9) << "not before he has seen him";
    EXPECT_LE(presses.back(), 3 + R::kSlowestReaction + kFrame) << "nor long after he left";
    for (size_t i = 1; i < presses.size(); ++i) {
        EXPECT_GE(presses[i] - presses[i - 1], R::kFastestPress - 1e-6);
        EXPECT_LE(presses[i] - presses[i - 1], R::kSlowestPress + kFrame + 1e-6);
    }
}

// The novice steers for where he saw the guard a reaction time ago.
TEST(NoviceReflexes, AMovingThingIsSeenWhereItWasOneReactionTimeAgo) {
    R reflexes(11);
    reflexes.follow();
    double lag = -1;
    for (double t = 0; t < 2; t += kFrame) {
        const yk::Vec3 seen = reflexes.seenAt(yk::Vec3(float(t), 0, 0), t);  // 1 m/s along x
        if (t > 1) lag = t - seen.x;
    }
    EXPECT_GE(lag, R::kFastestReaction - 1e-6);
    EXPECT_LE(lag, R::kSlowestReaction + kFrame);
}

// The run's seed decides the reactions: the same seed plays the same, others differ.
TEST(NoviceReflexes, TheSeedDrawsTheReactions) {
    auto reactions = [](uint32_t seed) {
        R r(seed);
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) times.push_back(r.reactionTime());
        return times;
    };
    EXPECT_EQ(reactions(5), reactions(5));
    EXPECT_NE(reactions(5), reactions(6));
}
