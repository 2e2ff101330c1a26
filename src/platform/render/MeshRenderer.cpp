/*
 * Picks the material for each part of the drawn mesh, and keeps the component listed in the render
 * world while it is enabled.
 */
#include "MeshRenderer.h"

#include "../core/Engine.h"
#include "RenderWorld.h"

namespace yk {

// The result may refer into tinted_, so it is good only until a later call rebuilds that list.
const Material& MeshRenderer::partMaterial(size_t index) const {
    const std::shared_ptr<Mesh>& shared = drawnMeshShared();
    const Mesh* m = shared.get();
    if (!m || index >= m->parts.size()) return material;
    static const Material plain;
    // A default material changes nothing, so the part's own is returned without a copy.
    if (material == plain) return m->parts[index].material;
    // Compares ownership rather than addresses, since a new mesh can be allocated where a freed
    // one was.
    const bool sameMesh = !tintedMesh_.owner_before(shared) && !shared.owner_before(tintedMesh_) &&
                          !tintedMesh_.expired();
    if (!sameMesh || !(tintedFor_ == material) || tinted_.size() != m->parts.size()) {
        tinted_.clear();
        for (const MeshPart& p : m->parts) {
            // Specular, emission, shading and the rest stay the part's own. A part's red of 0.5
            // under a renderer's 0.5 becomes 0.25.
            Material t = p.material;
            t.color = {t.color.r * material.color.r, t.color.g * material.color.g,
                       t.color.b * material.color.b, t.color.a * material.color.a};
            if (material.texture) t.texture = material.texture;
            if (material.normalMap) t.normalMap = material.normalMap;
            tinted_.push_back(std::move(t));
        }
        tintedFor_ = material;
        tintedMesh_ = shared;
    }
    return tinted_[index];
}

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
