#include "SwingRhythm.h"

namespace game {

namespace {
// A guard's cadence is two waits of 1 to 1.5 s (with the default delay); gaps outside this
// are missed swings (the guard was not at the ninja) or a clip cut short and started again.
constexpr double kShortestPeriod = 1.2;
constexpr double kLongestPeriod = 4.0;
// How long a swing's weapons stay live: at least one wait after the swing begins.
constexpr double kSwingLive = 0.9;
}  // namespace

void SwingRhythm::observe(bool swinging, double now) {
    if (swinging && !swinging_) {
        const double gap = last_ < 0 ? 0 : now - last_;
        if (gap >= kShortestPeriod && gap <= kLongestPeriod) period_ = gap;
        last_ = now;
    }
    swinging_ = swinging;
}

bool SwingRhythm::inSwing(double now) const {
    return last_ >= 0 && now - last_ < kSwingLive;
}

double SwingRhythm::nextSwing(double now) const {
    if (last_ < 0 || period_ <= 0) return -1;
    double next = last_ + period_;
    while (next + kSwingLive < now) next += period_;
    return next;
}

bool SwingRhythm::dueWithin(double lead, double now) const {
    const double next = nextSwing(now);
    return next >= 0 && now >= next - lead;
}

}  // namespace game
