#pragma once

#include <memory>

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "Material.h"
#include "Mesh.h"
#include "PrimitiveShape.h"

namespace yk {

// Draws a static mesh: a glTF model's mesh, or a unit primitive scaled by the transform.
// Switching the component off hides the object while it stays active.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    PrimitiveShape primitive = PrimitiveShape::None;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh drawn: `mesh` when set, else the primitive's; null draws nothing.
    const Mesh* drawnMesh() const { return mesh ? mesh.get() : primitiveMesh(primitive).get(); }

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<MeshRenderer>& f);
};

}  // namespace yk
