#include "Random.h"

namespace yk {

int Random::range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Reject the top partial block so every value is equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t bits;
    do bits = nextBits();
    while (bits >= limit);
    return int(int64_t(a) + int64_t(bits % span));
}

float Random::range(float a, float b) {
    const double u = double(nextBits()) / 4294967295.0;  // [0, 1] inclusive
    const float v = float(double(a) + (double(b) - double(a)) * u);
    // Guard against rounding past either end.
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

void Random::insideUnitSphere(float& x, float& y, float& z) {
    do {
        x = range(-1.0f, 1.0f);
        y = range(-1.0f, 1.0f);
        z = range(-1.0f, 1.0f);
    } while (x * x + y * y + z * z > 1.0f);
}

}  // namespace yk
