#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "UiSystem.h"

namespace yk {

float Canvas::scaleFactorFor(Vec2 screen) const {
    const Vec2 ref = glm::max(referenceResolution, Vec2(1));
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // Blended in log space, so that a screen twice as wide and half as high stays at 1.
    const float byWidth = std::log2(screen.x / ref.x);
    const float byHeight = std::log2(screen.y / ref.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::onEnable() {
    if (auto* ui = engine().module<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = engine().module<UiSystem>()) ui->removeCanvas(*this);
}

void Canvas::reflect(FieldList<Canvas>& f) {
    f.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace yk
