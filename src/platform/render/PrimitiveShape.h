#pragma once

#include <memory>

namespace yk {

class Mesh;

enum class PrimitiveShape { None, Box, Plane, Sphere, Capsule };

// The shared unit mesh of a primitive shape; null for None.
const std::shared_ptr<Mesh>& primitiveMesh(PrimitiveShape shape);

}  // namespace yk
