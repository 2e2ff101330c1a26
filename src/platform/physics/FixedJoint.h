#pragma once

#include "Joint.h"

namespace yk {

// Holds the two bodies in their rest pose to each other, as if welded.
class FixedJoint : public Joint {
public:
    static void reflect(FieldList<FixedJoint>& f);

protected:
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

}  // namespace yk
