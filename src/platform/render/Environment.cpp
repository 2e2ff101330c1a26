/*
 * Lists the scene's sky, ambient and fog settings in the render world while enabled, and exposes
 * them by name as plain fields.
 */
#include "Environment.h"

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

void Environment::onEnable() {
    // Headless engines have no render world, so the component is enabled without being listed.
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->environments, this);
}
void Environment::onDisable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->environments, this);
}

void Environment::reflect(FieldList<Environment>& f) {
    f.field("skyTop", &Environment::skyTop);
    f.field("skyHorizon", &Environment::skyHorizon);
    f.field("skyGround", &Environment::skyGround);
    f.field("ambientSky", &Environment::ambientSky);
    f.field("ambientGround", &Environment::ambientGround);
    f.field("fog", &Environment::fog);
    f.field("fogColor", &Environment::fogColor);
    f.field("fogStart", &Environment::fogStart);
    f.field("fogEnd", &Environment::fogEnd);
}

}  // namespace yk
