/*
 * Keeps what the bot knows behind what is true. `notice` delays a change of a fact, `seenAt`
 * delays a position, and `pressAttack` relies on what `notice` last accepted, so its answer is
 * only as fresh as that call.
 */
#include "NoviceReflexes.h"

namespace game {

double NoviceReflexes::reactionTime() {
    return draws_.range(float(kFastestReaction), float(kSlowestReaction));
}

bool NoviceReflexes::notice(Fact fact, bool isTrue, double now) {
    Sight& s = sights_[int(fact)];
    if (isTrue == s.known) {
        s.changedAt = -1;
        return s.known;
    }
    // The delay is drawn once per change: one first seen at 10.0 with a delay of 0.4 is accepted
    // from 10.4 on.
    if (s.changedAt < 0) {
        s.changedAt = now;
        s.delay = reactionTime();
    }
    if (now - s.changedAt >= s.delay - 1e-9) {
        s.known = isTrue;
        s.changedAt = -1;
    }
    return s.known;
}

void NoviceReflexes::follow() {
    lag_ = reactionTime();
    sightings_.clear();
}

yk::Vec3 NoviceReflexes::seenAt(const yk::Vec3& actual, double now) {
    // Until `lag_` has passed since `follow`, the first sighting is returned.
    sightings_.emplace_back(now, actual);
    // Keep the newest sighting at least `lag_` old; what he sees now is that one.
    while (sightings_.size() > 1 && now - sightings_[1].first >= lag_ - 1e-9)
        sightings_.pop_front();
    return sightings_.front().second;
}

bool NoviceReflexes::pressAttack(double now) {
    if (!sights_[int(Fact::GuardInReach)].known || now < nextPress_) return false;
    nextPress_ = now + draws_.range(float(kFastestPress), float(kSlowestPress));
    return true;
}

}  // namespace game
