#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Jitters the position and/or rotation of its own object for a short, decaying moment.
// Nothing in the game starts it; the level data binds DoShake to an event.
class ShakeCamera : public yk::Behaviour {
public:
    bool shakePosition = false;
    bool shakeRotation = false;
    float shakeIntensity = 0.5f;
    float shakeDecay = 0.02f;  // intensity lost per frame
    yk::Vec3 OriginalPos{0};
    yk::Quat OriginalRot{1, 0, 0, 0};
    bool isShakeRunning = false;

    // Records the current pose as the centre and starts ProcessShake. During a running shake
    // it only moves the centre of that shake.
    void DoShake();
    // The shake, one jitter per frame while the intensity lasts. The last jittered pose stays.
    yk::Routine ProcessShake();

    void onCreate() override;
    static void reflect(yk::FieldList<ShakeCamera>& f);

private:
    // The jitter's own draws (from the run's seed): a shake never changes the game's.
    yk::Random jitter_;
};

}  // namespace game
