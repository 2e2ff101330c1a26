#pragma once

#include <memory>

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "Material.h"
#include "Mesh.h"
#include "PrimitiveShape.h"

namespace yk {

// Draws a static mesh: a glTF model's mesh, or a unit primitive scaled by the transform.
// Switching the component off hides the object while it stays active. A mesh with materials
// of its own (parts) is drawn in them, each colour times `material.color`; a texture or
// normal map set on `material` replaces the parts' own.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    PrimitiveShape primitive = PrimitiveShape::None;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh drawn: `mesh` when set, else the primitive's; null draws nothing.
    const Mesh* drawnMesh() const { return drawnMeshShared().get(); }
    const std::shared_ptr<Mesh>& drawnMeshShared() const {
        return mesh ? mesh : primitiveMesh(primitive);
    }
    // The material part `index` of the drawn mesh is drawn in (see above).
    const Material& partMaterial(size_t index) const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<MeshRenderer>& f);

private:
    // The parts' materials as this renderer tints them, made again when either changes.
    mutable std::vector<Material> tinted_;
    mutable Material tintedFor_;
    mutable std::weak_ptr<const Mesh> tintedMesh_;
};

}  // namespace yk
