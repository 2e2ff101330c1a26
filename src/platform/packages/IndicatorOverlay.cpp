/*
 * Rebuilds one list of quads per frame from the shown indicators, which the renderer paints
 * through a callback registered once. For each indicator, lateFrame applies fade and distance
 * limits, asks placeOn for a position, then adds either a marker or an edge arrow. The list object
 * stays the same and just its contents change, so the callback needs no update.
 */
#include "IndicatorOverlay.h"

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "../physics/Collider.h"
#include "../physics/PhysicsWorld.h"
#include "../physics/RaycastHit.h"
#include "../render/Camera.h"
#include "../render/Renderer.h"
#include "ObjectiveIndicator.h"

namespace yk {

namespace {
// Under the interface: dialogs cover the markers.
constexpr int kUnderTheInterface = -1;

// Something on `layers` stands between the camera and the point (the indicated object's own
// colliders aside).
bool hidden(Engine& engine, const Camera& camera, const ObjectiveIndicator& ind, Vec3 point) {
    if (ind.hideBehind == 0) return false;
    PhysicsWorld* physics = engine.module<PhysicsWorld>();
    if (!physics) return false;
    RaycastHit hit;
    if (!physics->linecast(camera.transform().position(), point, hit, ind.hideBehind)) return false;
    // The indicated object's own collider doesn't count as cover; a hit without a collider does.
    const SceneObject* struck = hit.collider ? &hit.collider->sceneObject() : nullptr;
    return !(struck && struck->transform().isChildOf(ind.transform()));
}
}  // namespace

void IndicatorOverlay::paintThroughRenderer(Engine& engine) {
    // painting_ stays false while there is no renderer, so lateFrame tries again each frame.
    if (painting_) return;
    Renderer* renderer = engine.module<Renderer>();
    if (!renderer) return;
    // The callback shares ownership of the list, so it stays valid even if this module goes first.
    renderer->addUiPainter(
        [list = list_](UiDrawList& to, Vec2) {
            for (const auto& q : list->quads()) to.add(q);
        },
        kUnderTheInterface);
    painting_ = true;
}

void IndicatorOverlay::lateFrame(Engine& engine, float) {
    paintThroughRenderer(engine);
    UiDrawList& out = *list_;
    // Cleared before the camera check, so that markers vanish when there is no main camera.
    out.clear();
    const Camera* camera = Camera::main(engine);
    if (!camera) return;
    const Vec2 screen = glm::max(engine.input().screenSize(), Vec2(1));
    // Pixels per interface unit: on a screen 1080 high it is 1.5, so a size of 26 becomes 39
    // pixels.
    const float unit = screen.y / 720.0f;
    const Vec3 eye = camera->transform().position();
    for (const ObjectiveIndicator* ind : ObjectiveIndicator::shown()) {
        // The shown list spans all engines.
        if (&ind->engine() != &engine) continue;
        Color color = ind->color;
        color.a *= ind->alpha();
        if (color.a <= 0) continue;
        const Vec3 point = ind->transform().position() + ind->offset;
        const float distance = glm::length(point - eye);
        if (ind->maxDistance > 0 && distance > ind->maxDistance) continue;
        const ObjectiveIndicator::Placement p = ind->placeOn(*camera, screen);
        const float half = std::max(1.0f, ind->size * unit) * 0.5f;
        UiDrawList::Quad q;
        q.color = color;
        if (p.onScreen) {
            // The ray test comes after the cheaper checks, and edge arrows skip it.
            if (hidden(engine, *camera, *ind, point)) continue;
            // Its foot on the point above the object.
            q.texture = ind->icon.get();
            q.min = p.position - Vec2(half, 2 * half);
            q.max = p.position + Vec2(half, 0);
            out.add(q);
            continue;
        }
        if (ind->edgeDistance > 0 && distance > ind->edgeDistance) continue;
        if (const Texture* arrow = ind->arrowIcon.get()) {
            // The picture points up (screen y down): turned so that up becomes the direction.
            q.texture = arrow;
            q.min = p.position - Vec2(half);
            q.max = p.position + Vec2(half);
            const Vec2 d = p.direction;
            // The columns are the images of the x and y axes, so up (0, -1) maps to d: for d = (1,
            // 0) the picture points right. Subtracting the turned position from p.position cancels
            // the shift that turning about the origin would cause.
            const glm::mat2 spin(-d.y, d.x, -d.x, -d.y);
            out.add(q);
            out.spin(out.quads().size() - 1, spin, p.position - spin * p.position);
            continue;
        }
        q.min = p.position - Vec2(half * 0.8f);
        q.max = p.position + Vec2(half * 0.8f);
        out.add(q);
        // Along a screen axis the body ends at 0.8 half and the tip covers 0.9 to 1.7 half,
        // leaving a small gap that makes the two squares read as a direction.
        const Vec2 tip = p.position + p.direction * half * 1.3f;
        UiDrawList::Quad head;
        head.color = color;
        head.min = tip - Vec2(half * 0.4f);
        head.max = tip + Vec2(half * 0.4f);
        out.add(head);
    }
}

}  // namespace yk
