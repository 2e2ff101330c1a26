/*
 * Gathers coloured line segments for one frame: collect() empties the list and runs the sources,
 * whose boxes and circles all end up in line().
 */
#include "DebugDraw.h"

#include <cmath>

namespace yk {

void DebugDraw::line(const Vec3& from, const Vec3& to, Color color) {
    lines_.push_back({from, to, color});
}

void DebugDraw::box(const Vec3& c, const Vec3& e, const Quat& q, Color color) {
    Vec3 corners[8];
    // Bits 0, 1 and 2 of the index choose the x, y and z side.
    for (int i = 0; i < 8; ++i)
        corners[i] = c + q * Vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
    // Starting only from the end whose bit is clear draws each of the 12 edges once.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) line(corners[i], corners[i | bit], color);
}

void DebugDraw::circle(const Vec3& c, const Vec3& normal, float radius, Color color) {
    const Vec3 n = glm::length(normal) > 0 ? glm::normalize(normal) : Vec3(0, 1, 0);
    // The helper axis must not be parallel to the normal, or the cross product vanishes.
    const Vec3 u =
        glm::normalize(glm::cross(n, std::fabs(n.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)));
    const Vec3 v = glm::cross(n, u);
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float a = 6.2831853f * float(i) / kSteps, b = 6.2831853f * float(i + 1) / kSteps;
        line(c + (u * std::cos(a) + v * std::sin(a)) * radius,
             c + (u * std::cos(b) + v * std::sin(b)) * radius, color);
    }
}

int DebugDraw::addSource(Source source) {
    sources_.emplace_back(nextId_, std::move(source));
    return nextId_++;
}

void DebugDraw::removeSource(int id) {
    std::erase_if(sources_, [id](auto& s) { return s.first == id; });
}

void DebugDraw::collect() {
    lines_.clear();
    if (!enabled_) return;
    // Sources must not add or remove sources here, as that would upset the loop.
    for (auto& [id, source] : sources_) source(*this);
}

}  // namespace yk
