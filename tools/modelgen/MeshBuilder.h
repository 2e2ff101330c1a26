#pragma once

#include <vector>

#include "GltfFileBuilder.h"

namespace modelgen {

// Collects low-poly pieces (boxes, tapered boxes, wedges) into one primitive per material.
class MeshBuilder {
public:
    // A box centred on `center` with full extents `size`, turned by `rotation` about its
    // centre. `taper` scales the top face (+Y) in X and Z, so limbs can narrow. `bone` is the
    // bone the piece follows (ignored for rigid meshes).
    void box(int material, int bone, const Vec3& center, const Vec3& size,
             const Quat& rotation = Quat(1, 0, 0, 0), float taper = 1.0f);
    // An eight-sided prism along Y (a round limb, a handle, a quiver).
    void cylinder(int material, int bone, const Vec3& center, float radius, float height,
                  const Quat& rotation = Quat(1, 0, 0, 0));

    std::vector<Primitive> primitives() const { return primitives_; }
    bool empty() const { return primitives_.empty(); }

private:
    Primitive& of(int material);
    void quad(Primitive& p, int bone, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    std::vector<Primitive> primitives_;
};

}  // namespace modelgen
