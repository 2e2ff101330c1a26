#include "Time.h"

#include <algorithm>

namespace yk {

void Time::beginFrame(double realDelta) {
    ++frame_;
    unscaledDelta_ = std::max(0.0, realDelta);
    unscaledTime_ += unscaledDelta_;
    delta_ = std::min(unscaledDelta_, kMaxFrameTime) * timeScale_;
    time_ += delta_;
    accumulator_ += delta_;
}

int Time::takeFixedSteps() {
    // A small tolerance keeps 0.02 s frames from dropping a step to rounding.
    const double eps = 1e-9;
    int n = 0;
    while (accumulator_ + eps >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++n;
    }
    return n;
}

}  // namespace yk
