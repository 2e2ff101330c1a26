/*
 * Keeps a pool of short-lived particles in world space. play() starts a cycle with a burst, and
 * simulate() then moves and ages what is alive, drops what is spent and emits more by rate until
 * the cycle ends or loops. colorAt() and sizeAt() change nothing: they derive the look from a
 * particle's age. Joining the render world on enable is what gets the system simulated and drawn.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

// Particles alive from an earlier play stay; only the cycle starts again.
void ParticleSystem::play() {
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    emit(burst);
}

void ParticleSystem::emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Vec3 up = t.up(), right = t.right(), forward = t.forward();
    const float maxTilt = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // The square root spreads directions about evenly over the cone instead of crowding its
        // axis: with a 25 degree cone, a draw of 0.25 tilts by 12.5 degrees.
        const float tilt = maxTilt * std::sqrt(unit(rng_));
        const float around = 6.2831853f * unit(rng_);
        const Vec3 dir = up * std::cos(tilt) +
                         (right * std::cos(around) + forward * std::sin(around)) * std::sin(tilt);
        // The floor on lifetime keeps the division by it in colorAt() and sizeAt() away from zero.
        particles_.push_back({origin, dir * startSpeed, 0, std::max(0.01f, lifetime)});
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Before emission, so the dead make room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    cycleTime_ += dt;
    // Only the part of the step inside the cycle emits: with duration 1, a step of 0.1 starting at
    // 0.95 emits for 0.05 seconds.
    const float emitFor = std::min(dt, std::max(0.0f, duration - (cycleTime_ - dt)));
    emitDebt_ += rate * emitFor;
    const int n = int(emitDebt_);
    // The fraction is carried over: at 0.4 particles a step, the third step reaches 1.2, emits one
    // and keeps 0.2.
    emitDebt_ -= float(n);
    emit(n);
    if (cycleTime_ >= duration) {
        if (loop && duration > 0) {
            cycleTime_ = std::fmod(cycleTime_, duration);
            emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

Color ParticleSystem::colorAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {startColor.r + (endColor.r - startColor.r) * t,
            startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t,
            startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleSystem::sizeAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->particles, this);
}
void ParticleSystem::onDisable() {
    // Unlike stop(), which lets live particles finish, disabling drops them at once.
    particles_.clear();
    emitting_ = false;
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->particles, this);
}

void ParticleSystem::reflect(FieldList<ParticleSystem>& f) {
    f.field("playOnEnable", &ParticleSystem::playOnEnable);
    f.field("loop", &ParticleSystem::loop);
    f.field("duration", &ParticleSystem::duration);
    f.field("rate", &ParticleSystem::rate);
    f.field("burst", &ParticleSystem::burst);
    f.field("lifetime", &ParticleSystem::lifetime);
    f.field("startSpeed", &ParticleSystem::startSpeed);
    f.field("spreadAngle", &ParticleSystem::spreadAngle);
    f.field("gravity", &ParticleSystem::gravity);
    f.field("startSize", &ParticleSystem::startSize);
    f.field("endSize", &ParticleSystem::endSize);
    f.field("startColor", &ParticleSystem::startColor);
    f.field("endColor", &ParticleSystem::endColor);
    f.field("maxParticles", &ParticleSystem::maxParticles);
    f.operation("play", &ParticleSystem::play);
    f.operation("stop", &ParticleSystem::stop);
}

}  // namespace yk
