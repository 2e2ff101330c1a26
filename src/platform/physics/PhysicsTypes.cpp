/*
 * Enters the physics force enum, body, colliders and joints into a type registry, each under its
 * own string name.
 */
#include "PhysicsTypes.h"

#include "BoxCollider.h"
#include "CapsuleCollider.h"
#include "ConeTwistJoint.h"
#include "FixedJoint.h"
#include "ForceMode.h"
#include "HingeJoint.h"
#include "MeshCollider.h"
#include "Rigidbody.h"
#include "SphereCollider.h"
#include "platform/core/TypeRegistry.h"

namespace yk {

void registerPhysicsTypes(TypeRegistry& types) {
    // The labels come without values beside them, so their order carries the meaning and must stay
    // in step with the enum.
    types.addEnum<ForceMode>("ForceMode", {"Force", "Acceleration", "Impulse", "VelocityChange"});
    types.add<Rigidbody>("Rigidbody");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<MeshCollider>("MeshCollider");
    types.add<HingeJoint>("HingeJoint");
    types.add<ConeTwistJoint>("ConeTwistJoint");
    types.add<FixedJoint>("FixedJoint");
}

}  // namespace yk
