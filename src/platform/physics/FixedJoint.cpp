/*
 * Welds two bodies by passing the joint's frames to Bullet's fixed constraint; with no limits to
 * set, it leaves the base's empty applyLimits in place.
 */
#include "FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

namespace yk {

void FixedJoint::reflect(FieldList<FixedJoint>& f) {
    f.base<Joint>();
}

std::unique_ptr<btTypedConstraint> FixedJoint::makeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace yk
