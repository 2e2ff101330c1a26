#include "PhysicsTypes.h"

#include "BoxCollider.h"
#include "CapsuleCollider.h"
#include "ForceMode.h"
#include "MeshCollider.h"
#include "Rigidbody.h"
#include "SphereCollider.h"
#include "platform/core/TypeRegistry.h"

namespace yk {

void registerPhysicsTypes(TypeRegistry& types) {
    types.addEnum<ForceMode>("ForceMode", {"Force", "Acceleration", "Impulse", "VelocityChange"});
    types.add<Rigidbody>("Rigidbody");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<MeshCollider>("MeshCollider");
}

}  // namespace yk
