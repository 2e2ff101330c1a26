#pragma once

#include <cstdint>
#include <random>

namespace yk {

// The game's one random source. std::mt19937's sequence is fixed by the C++ standard, and
// the mapping to ranges below is our own, so a seed gives the same draws on every platform.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void seed(uint32_t s) { engine_.seed(s); }

    // Integer in [a, b): never b. With b <= a, returns a.
    int range(int a, int b);
    // Float in [a, b], either end included.
    float range(float a, float b);
    // Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    // Uniform point inside the unit sphere, as three floats.
    void insideUnitSphere(float& x, float& y, float& z);

    uint32_t nextBits() { return uint32_t(engine_()); }

private:
    std::mt19937 engine_;
};

}  // namespace yk
