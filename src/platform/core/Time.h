#pragma once

#include <cstdint>

namespace yk {

// Game clock. Scaled time drives game logic and waits; unscaled time is real time
// (in headless runs, the fixed frame time accumulated).
class Time {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Scaled seconds of this frame; inside a physics step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? float(kFixedStep) : float(delta_); }
    float unscaledDeltaTime() const { return float(unscaledDelta_); }
    float fixedDeltaTime() const { return float(kFixedStep); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Engine side.
    void beginFrame(double realDelta);
    // Number of fixed steps due this frame.
    int takeFixedSteps();
    void setInFixedStep(bool on) { inFixedStep_ = on; }
    void advanceFixed() { fixedTime_ += kFixedStep; }

private:
    float timeScale_ = 1;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace yk
