#include "IndicatorOverlay.h"

#include <algorithm>

#include "../core/Engine.h"
#include "../render/Camera.h"
#include "../render/Renderer.h"
#include "ObjectiveIndicator.h"

namespace yk {

void IndicatorOverlay::paintThroughRenderer(Engine& engine) {
    if (painting_) return;
    Renderer* renderer = engine.module<Renderer>();
    if (!renderer) return;
    renderer->addUiPainter([list = list_](UiDrawList& to, Vec2) {
        for (const auto& q : list->quads()) to.add(q);
    });
    painting_ = true;
}

void IndicatorOverlay::lateFrame(Engine& engine, float) {
    paintThroughRenderer(engine);
    UiDrawList& out = *list_;
    out.clear();
    const Camera* camera = Camera::main(engine);
    if (!camera) return;
    const Vec2 screen = glm::max(engine.input().screenSize(), Vec2(1));
    const float unit = screen.y / 720.0f;
    for (const ObjectiveIndicator* ind : ObjectiveIndicator::shown()) {
        if (&ind->engine() != &engine) continue;
        Color color = ind->color;
        color.a *= ind->alpha();
        if (color.a <= 0) continue;
        const ObjectiveIndicator::Placement p = ind->placeOn(*camera, screen);
        const float half = std::max(1.0f, ind->size * unit) * 0.5f;
        UiDrawList::Quad q;
        q.color = color;
        q.texture = ind->icon.get();
        if (p.onScreen) {
            // Its foot on the point above the object.
            q.min = p.position - Vec2(half, 2 * half);
            q.max = p.position + Vec2(half, 0);
            out.add(q);
            continue;
        }
        q.min = p.position - Vec2(half * 0.8f);
        q.max = p.position + Vec2(half * 0.8f);
        out.add(q);
        const Vec2 tip = p.position + p.direction * half * 1.3f;
        UiDrawList::Quad head;
        head.color = color;
        head.min = tip - Vec2(half * 0.4f);
        head.max = tip + Vec2(half * 0.4f);
        out.add(head);
    }
}

}  // namespace yk
