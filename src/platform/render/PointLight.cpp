/*
 * Puts the light on the render world's list while it is enabled and exposes its fields by name;
 * without a renderer there is no list and joining is skipped.
 */
#include "PointLight.h"

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

void PointLight::onEnable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->pointLights, this);
}
void PointLight::onDisable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->pointLights, this);
}

void PointLight::reflect(FieldList<PointLight>& f) {
    f.field("color", &PointLight::color);
    f.field("intensity", &PointLight::intensity);
    f.field("range", &PointLight::range);
}

}  // namespace yk
