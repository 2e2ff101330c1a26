#include "MeshRenderer.h"

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

void MeshRenderer::onEnable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->meshes, this);
}
void MeshRenderer::onDisable() {
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->meshes, this);
}

void MeshRenderer::reflect(FieldList<MeshRenderer>& f) {
    f.field("mesh", &MeshRenderer::mesh);
    f.field("primitive", &MeshRenderer::primitive);
    f.field("material", &MeshRenderer::material);
    f.field("castShadows", &MeshRenderer::castShadows);
    f.field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace yk
