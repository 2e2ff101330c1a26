/*
 * Lists the light in the render world while it is enabled; FramePlanner takes the first of that
 * list as the sun.
 */
#include "DirectionalLight.h"

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

void DirectionalLight::onEnable() {
    // Without a render world, as in headless runs, there is nothing to join.
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->lights, this);
}
void DirectionalLight::onDisable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->lights, this);
}

void DirectionalLight::reflect(FieldList<DirectionalLight>& f) {
    f.field("color", &DirectionalLight::color);
    f.field("intensity", &DirectionalLight::intensity);
    f.field("shadows", &DirectionalLight::shadows);
    f.field("shadowDistance", &DirectionalLight::shadowDistance);
}

}  // namespace yk
