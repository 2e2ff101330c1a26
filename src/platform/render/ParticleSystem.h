#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "../core/Component.h"
#include "../core/TypeInfo.h"

namespace yk {

// Camera-facing round billboards with a lifetime, a colour and a size that change over
// their life (blood bursts, the shield's glow). Particles live in world space.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0;
        float lifetime = 1;
    };

    bool playOnEnable = true;
    bool loop = true;
    float duration = 1;  // seconds of emission per cycle
    float rate = 20;     // particles per second while emitting
    int burst = 0;       // particles at the start of each cycle
    float lifetime = 1;
    float startSpeed = 2;
    float spreadAngle = 25;  // cone half angle around the object's up axis, degrees
    float gravity = 0;       // downward acceleration, m/s²
    float startSize = 0.3f;
    float endSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    int maxParticles = 500;

    void play();
    void stop() { emitting_ = false; }
    bool isEmitting() const { return emitting_; }
    // Advances the particles by `dt` seconds of game time.
    void simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<ParticleSystem>& f);

private:
    void emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    // Its own draws, so effects on screen never change the game's random sequence.
    std::minstd_rand rng_{12345};
};

}  // namespace yk
