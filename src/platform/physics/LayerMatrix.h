#pragma once

#include <array>
#include <cstdint>

namespace yk {

// Which pairs of the 32 layers collide. Symmetric; every pair collides until told otherwise.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(0xffffffffu); }

    void setIgnore(int a, int b, bool ignore) {
        a &= 31;
        b &= 31;
        if (ignore) {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        } else {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        }
    }
    bool collides(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
    // The layers that layer `a` collides with, as a mask.
    uint32_t maskOf(int a) const { return rows_[a & 31]; }

private:
    std::array<uint32_t, 32> rows_{};
};

}  // namespace yk
