#pragma once

#include <functional>
#include <vector>

#include "../core/MathTypes.h"

namespace yk {

// World-space debug lines (physics colliders, navigation paths), drawn over the scene while
// switched on (F3). Other subsystems add a source that draws its lines each frame.
class DebugDraw {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
    };
    using Source = std::function<void(DebugDraw&)>;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void toggle() { enabled_ = !enabled_; }

    void line(const Vec3& from, const Vec3& to, Color color);
    // A box given by its centre, half extents and rotation.
    void box(const Vec3& center, const Vec3& extents, const Quat& rotation, Color color);
    void circle(const Vec3& center, const Vec3& normal, float radius, Color color);

    int addSource(Source source);
    void removeSource(int id);

    // Clears last frame's lines and asks every source for this frame's.
    void collect();
    const std::vector<Line>& lines() const { return lines_; }

private:
    bool enabled_ = false;
    std::vector<Line> lines_;
    std::vector<std::pair<int, Source>> sources_;
    int nextId_ = 1;
};

}  // namespace yk
