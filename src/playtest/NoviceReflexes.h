#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "platform/core/MathTypes.h"
#include "platform/core/Random.h"

namespace game {

// How a first-time player fights, for the playtest bot's novice: he knows nothing of a
// guard's rhythm, notices what happens some 0.3 to 0.5 s late (each reaction drawn from the
// run's seed), steers for where he saw the guard that long ago, presses the attack button at a
// human rate while he knows a guard is in reach, and reaches for the health pack once he sees
// his health below 30.
class NoviceReflexes {
public:
    enum class Fact { GuardInReach, Hurt };

    static constexpr double kFastestReaction = 0.3;
    static constexpr double kSlowestReaction = 0.5;
    // Seconds between two presses of the attack button.
    static constexpr double kFastestPress = 0.25;
    static constexpr double kSlowestPress = 0.4;
    static constexpr int kHealBelow = 30;

    explicit NoviceReflexes(uint32_t seed) : draws_(seed) {}

    // One look at a fact at `now` (seconds); the answer is the fact as the player knows it: a
    // change is noticed one reaction time after it happened, and one undone sooner not at all.
    bool notice(Fact fact, bool isTrue, double now);
    // Whether to press attack at `now`: only while he knows a guard is in reach, and no sooner
    // than a human presses again.
    bool pressAttack(double now);
    // A reaction time, for what the player has to notice before he acts (a new target).
    double reactionTime();
    // Where the player sees a thing that is at `actual` at `now`: where it was one reaction
    // time ago (drawn afresh by `follow`, for each new thing he follows).
    yk::Vec3 seenAt(const yk::Vec3& actual, double now);
    void follow();

private:
    struct Sight {
        bool known = false;
        double changedAt = -1;  // when the fact last differed from what he knows
        double delay = 0;
    };
    Sight sights_[2];
    yk::Random draws_;
    double nextPress_ = -1;
    double lag_ = kFastestReaction;
    std::deque<std::pair<double, yk::Vec3>> sightings_;
};

}  // namespace game
