#include <gtest/gtest.h>

#include <vector>

#include "playtest/SwingRhythm.h"

namespace {

// Feeds the attack clip's on and off spans, [start, end) in seconds, one look a frame.
game::SwingRhythm watch(const std::vector<std::pair<double, double>>& swings, double until) {
    game::SwingRhythm r;
    for (double t = 0; t < until; t += 1.0 / 30) {
        bool on = false;
        for (auto [a, b] : swings) on = on || (t >= a && t < b);
        r.observe(on, t);
    }
    return r;
}

}  // namespace

// The cadence is read from two swings in a row; gaps no guard's cadence has are not taken.
TEST(SwingRhythm, ThePeriodComesFromTwoSwingsInARow) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> swings;
        double period;  // 0: not known
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"one", {{1.0, 1.7}}, 0},
        {"two", {{1.0, 1.7}, {3.2, 3.9}}, 2.2},
        {"latest wins", {{1.0, 1.7}, {3.0, 3.7}, {5.5, 6.2}}, 2.5},
        // A clip cut short by a hit and started again at once is no cadence.
        {"restarted", {{1.0, 1.3}, {1.4, 2.0}}, 0},
        // A swing missed (the guard was not at the ninja) leaves a gap too long to be one.
        {"missed", {{1.0, 1.7}, {5.4, 6.1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::SwingRhythm r = watch(c.swings, 8);
        EXPECT_NEAR(r.period(), c.period, 1.0 / 30 + 1e-9);
        EXPECT_EQ(r.seen(), !c.swings.empty());
    }
}

// With the cadence known the next swing is told in advance, a live swing is live for a while
// after its start, and a swing that did not come is looked for a period later.
TEST(SwingRhythm, TheNextSwingIsDueOnePeriodAfterTheLast) {
    const game::SwingRhythm r = watch({{1.0, 1.7}, {3.2, 3.9}}, 4.5);
    ASSERT_GT(r.period(), 0);
    const double next = r.nextSwing(4.5);
    EXPECT_NEAR(next, 3.2 + r.period(), 0.05);
    EXPECT_FALSE(r.dueWithin(0.2, next - 0.3));
    EXPECT_TRUE(r.dueWithin(0.2, next - 0.15));
    EXPECT_TRUE(r.inSwing(3.5));
    EXPECT_FALSE(r.inSwing(4.5));
    // Long after a swing that never came, the one after it.
    EXPECT_NEAR(r.nextSwing(next + 1.5), next + r.period(), 1e-9);
    EXPECT_LT(game::SwingRhythm().nextSwing(1), 0);
    EXPECT_FALSE(game::SwingRhythm().dueWithin(10, 1));
}
