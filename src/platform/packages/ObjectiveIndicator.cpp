/*
 * Works out where an indicator belongs on a screen and runs its fade. Enabled indicators sit in a
 * shared list for the overlay to read; a negative fadeElapsed_ means no fade is running. Unlike a
 * removal, the end of a fade merely disables the component, so it can be shown again.
 */
#include "ObjectiveIndicator.h"

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "../core/Time.h"
#include "../render/Camera.h"

namespace yk {

namespace {
std::vector<ObjectiveIndicator*>& shownList() {
    static std::vector<ObjectiveIndicator*> list;
    return list;
}
}  // namespace

const std::vector<ObjectiveIndicator*>& ObjectiveIndicator::shown() {
    return shownList();
}

ObjectiveIndicator::Placement ObjectiveIndicator::placeOn(const Camera& camera, Vec2 screen) const {
    screen = glm::max(screen, Vec2(1));
    const Vec3 world = transform().position() + offset;
    const Vec3 p = camera.worldToScreenPoint(world, screen);
    Placement out;
    const bool inFront = p.z > camera.nearClipPlane;
    if (inFront && p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y) {
        out.onScreen = true;
        out.position = Vec2(p);
        return out;
    }
    const Vec2 centre = screen * 0.5f;
    Vec2 d = Vec2(p) - centre;
    // Behind the camera the projection comes out mirrored through the centre.
    if (p.z <= 0) d = -d;
    if (glm::dot(d, d) < 1e-6f) d = Vec2(0, 1);  // straight behind: point down
    // Capped at half the smaller screen side, so reach never turns negative.
    const float margin = std::min(edgeMargin * screen.y / 720.0f, std::min(centre.x, centre.y));
    const Vec2 reach = centre - Vec2(margin);
    // Scale at which d meets the vertical edges; a nearly zero component never meets them, hence
    // infinity. The check above ensures that at least one of the two scales is finite.
    const float sx = std::fabs(d.x) > 1e-6f ? reach.x / std::fabs(d.x) : INFINITY;
    const float sy = std::fabs(d.y) > 1e-6f ? reach.y / std::fabs(d.y) : INFINITY;
    // The nearer edge wins. On 1280 x 720 with margin 36, reach is (604, 324); d = (1000, 100)
    // gives scales 0.604 and 3.24, so the arrow sits at (1244, 420.4).
    out.position = centre + d * std::min(sx, sy);
    out.direction = glm::normalize(d);
    return out;
}

void ObjectiveIndicator::deactivate(bool fade) {
    if (!fade || fadeTime <= 0 || !isActiveAndEnabled()) return setEnabled(false);
    // Repeated calls let a running fade go on; a call without fade cuts it short.
    if (!isFading()) fadeElapsed_ = 0;
}

float ObjectiveIndicator::alpha() const {
    if (!isFading()) return 1;
    // Avoids dividing by zero if fadeTime is set to 0 during a fade.
    if (fadeTime <= 0) return 0;
    return std::clamp(1 - fadeElapsed_ / fadeTime, 0.0f, 1.0f);
}

void ObjectiveIndicator::onUpdate() {
    if (!isFading()) return;
    fadeElapsed_ += time().deltaTime();
    if (fadeElapsed_ >= fadeTime) setEnabled(false);
}

void ObjectiveIndicator::onEnable() {
    // Drops any finished or interrupted fade, so the indicator returns at full strength.
    fadeElapsed_ = -1;
    auto& list = shownList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ObjectiveIndicator::onDisable() {
    std::erase(shownList(), this);
}

void ObjectiveIndicator::reflect(FieldList<ObjectiveIndicator>& f) {
    f.field("color", &ObjectiveIndicator::color)
        .field("size", &ObjectiveIndicator::size)
        .field("offset", &ObjectiveIndicator::offset)
        .field("edgeMargin", &ObjectiveIndicator::edgeMargin)
        .field("fadeTime", &ObjectiveIndicator::fadeTime)
        .field("icon", &ObjectiveIndicator::icon)
        .field("arrowIcon", &ObjectiveIndicator::arrowIcon)
        .field("maxDistance", &ObjectiveIndicator::maxDistance)
        .field("edgeDistance", &ObjectiveIndicator::edgeDistance)
        .field("hideBehind", &ObjectiveIndicator::hideBehind)
        .operation("deactivate", &ObjectiveIndicator::deactivate);
}

}  // namespace yk
