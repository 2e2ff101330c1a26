/*
 * Builds the four shapes' meshes once, on the first call, and returns references to those static
 * pointers, which is why the null result for None needs a static pointer of its own to refer to.
 */
#include "PrimitiveShape.h"

#include "Mesh.h"

namespace yk {

const std::shared_ptr<Mesh>& primitiveMesh(PrimitiveShape shape) {
    static const std::shared_ptr<Mesh> none;
    static const std::shared_ptr<Mesh> box = Mesh::box();
    static const std::shared_ptr<Mesh> plane = Mesh::plane();
    static const std::shared_ptr<Mesh> sphere = Mesh::sphere();
    static const std::shared_ptr<Mesh> capsule = Mesh::capsule();
    switch (shape) {
        case PrimitiveShape::Box:
            return box;
        case PrimitiveShape::Plane:
            return plane;
        case PrimitiveShape::Sphere:
            return sphere;
        case PrimitiveShape::Capsule:
            return capsule;
        default:
            return none;
    }
}

}  // namespace yk
