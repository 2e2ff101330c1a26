/*
 * Jitters the object's pose around a recorded centre by random amounts that shrink each frame
 * until the strength runs out. DoShake stores the centre and hands over to ProcessShake, which
 * rereads it on every pass, so OriginalPos and OriginalRot link the two. isShakeRunning keeps the
 * loop single.
 */
#include "ShakeCamera.h"

#include "gameflow/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void ShakeCamera::onCreate() {
    // The XOR sets this stream apart from one seeded with the plain run seed, yet it repeats for
    // the same run seed.
    jitter_.seed(engine().config().seed ^ 0x5eedu);
}

void ShakeCamera::DoShake() {
    if (!GameSettings::cameraShake) return;  // the player turned it off
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    startRoutine(ProcessShake());
}

yk::Routine ShakeCamera::ProcessShake() {
    // A running shake carries on around the pose DoShake has just recorded.
    if (isShakeRunning) co_return;
    isShakeRunning = true;
    // Counted down in a local copy, so shakeIntensity keeps its value for the next shake. The
    // decay is per frame: 0.5 losing 0.02 each time lasts about 25 frames, and a decay of 0 would
    // never end.
    float intensity = shakeIntensity;
    while (intensity > 0) {
        yk::Random& rng = jitter_;
        if (shakePosition) {
            yk::Vec3 offset;
            rng.insideUnitSphere(offset.x, offset.y, offset.z);
            transform().setPosition(OriginalPos + offset * intensity);
        }
        if (shakeRotation) {
            // At intensity 0.5 each component moves by at most 0.1.
            const float x = OriginalRot.x + rng.range(-intensity, intensity) * 0.2f;
            const float y = OriginalRot.y + rng.range(-intensity, intensity) * 0.2f;
            const float z = OriginalRot.z + rng.range(-intensity, intensity) * 0.2f;
            const float w = OriginalRot.w + rng.range(-intensity, intensity) * 0.2f;
            // Normalised, so the jitter turns the object without scaling it.
            transform().setRotation(glm::normalize(yk::Quat(w, x, y, z)));
        }
        intensity -= shakeDecay;
        co_await yk::WaitFrame{};
    }
    isShakeRunning = false;
}

void ShakeCamera::reflect(yk::FieldList<ShakeCamera>& f) {
    f.field("shakePosition", &ShakeCamera::shakePosition)
        .field("shakeRotation", &ShakeCamera::shakeRotation)
        .field("shakeIntensity", &ShakeCamera::shakeIntensity)
        .field("shakeDecay", &ShakeCamera::shakeDecay)
        .field("OriginalPos", &ShakeCamera::OriginalPos)
        .field("OriginalRot", &ShakeCamera::OriginalRot)
        .field("isShakeRunning", &ShakeCamera::isShakeRunning)
        .operation("DoShake", &ShakeCamera::DoShake);
}

}  // namespace game
