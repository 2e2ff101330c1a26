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
        // Turns the laid-out corners on screen (a rotated widget): p' = spin * p + spinOffset.
        glm::mat2 spin{1};
        Vec2 spinOffset{0};
        bool spun() const { return spin != glm::mat2(1) || spinOffset != Vec2(0); }
    };

    void clear() { quads_.clear(); }
    void add(const Quad& q) { quads_.push_back(q); }
    const std::vector<Quad>& quads() const { return quads_; }
    // Turns the quads from `first` on (a widget's, after it has drawn itself).
    void spin(size_t first, const glm::mat2& spin, Vec2 offset) {
        for (size_t i = first; i < quads_.size(); ++i) {
            quads_[i].spin = spin;
            quads_[i].spinOffset = offset;
        }
    }

private:
    std::vector<Quad> quads_;
};

}  // namespace yk
