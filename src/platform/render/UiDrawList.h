#pragma once

#include <memory>
#include <vector>

#include "../core/MathTypes.h"
#include "Texture.h"

namespace yk {

// Screen-space quads of the interface in window pixels (y down), in draw order. The
// interface fills it each frame; the renderer draws it over the scene.
class UiDrawList {
public:
    struct Quad {
        Vec2 min{0};
        Vec2 max{0};
        Vec2 uvMin{0};
        Vec2 uvMax{1};
        Color color;
        const Texture* texture = nullptr;  // null: plain colour
    };

    void clear() { quads_.clear(); }
    void add(const Quad& q) { quads_.push_back(q); }
    const std::vector<Quad>& quads() const { return quads_; }

private:
    std::vector<Quad> quads_;
};

}  // namespace yk
