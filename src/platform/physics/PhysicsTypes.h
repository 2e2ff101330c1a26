#pragma once

namespace yk {

class TypeRegistry;

// Rigidbody, the colliders and ForceMode, so that scene files can name them.
void registerPhysicsTypes(TypeRegistry& types);

}  // namespace yk
