#pragma once

#include <deque>

#include "../core/Component.h"
#include "../core/TypeInfo.h"

namespace yk {

// A ribbon behind a moving object. Its length is `time`: points older than that many
// seconds of game time fall off the end (the sword trail shortens it to pulse).
class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 position{0};
        double time = 0;
    };

    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;

    // Records the object's position at game time `now` and drops points past the length.
    void sample(double now);
    void clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<TrailRenderer>& f);

private:
    std::deque<Point> points_;
};

}  // namespace yk
