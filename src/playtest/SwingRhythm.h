#pragma once

namespace game {

// A guard's swings as the bot sees them: the moments its attack clip starts. A guard strikes
// on a fixed cadence, so after two swings the next one can be told in advance, and a counter
// attack started just before it is under way when the guard's blow (and with it the only
// moment a melee hit of either side can land) comes.
class SwingRhythm {
public:
    // One look at the guard: is its attack clip playing at `now` (seconds)?
    void observe(bool swinging, double now);
    void reset() { *this = SwingRhythm(); }

    // Whether a swing has been seen at all.
    bool seen() const { return last_ >= 0; }
    // Seconds between two swings, once two in a row were seen; 0 before.
    double period() const { return period_; }
    // The swing that started last is still live: its weapons may still meet the ninja.
    bool inSwing(double now) const;
    // The next swing is due within `lead` seconds (only once the period is known).
    bool dueWithin(double lead, double now) const;
    // Start of the swing to come (or of the one under way, until it is stale).
    double nextSwing(double now) const;

private:
    double last_ = -1;
    double period_ = 0;
    bool swinging_ = false;
};

}  // namespace game
