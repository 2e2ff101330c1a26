#include "TrailRenderer.h"

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

void TrailRenderer::sample(double now) {
    if (emitting) {
        const Vec3 p = transform().position();
        // The head always sits on the object; a new point is left behind only once the head
        // has moved far enough from the last one, so a slow or still object adds none.
        const size_t anchor = points_.size() >= 2 ? 1 : 0;
        if (!points_.empty() && glm::distance(points_[anchor].position, p) < minVertexDistance)
            points_.front() = {p, now};
        else
            points_.push_front({p, now});
    }
    while (!points_.empty() && now - points_.back().time > double(time)) points_.pop_back();
}

void TrailRenderer::onEnable() {
    points_.clear();
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->trails, this);
}
void TrailRenderer::onDisable() {
    points_.clear();
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->trails, this);
}

void TrailRenderer::reflect(FieldList<TrailRenderer>& f) {
    f.field("time", &TrailRenderer::time);
    f.field("startWidth", &TrailRenderer::startWidth);
    f.field("endWidth", &TrailRenderer::endWidth);
    f.field("startColor", &TrailRenderer::startColor);
    f.field("endColor", &TrailRenderer::endColor);
    f.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    f.field("emitting", &TrailRenderer::emitting);
}

}  // namespace yk
