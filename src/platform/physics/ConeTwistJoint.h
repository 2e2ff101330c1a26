#pragma once

#include "Joint.h"

namespace yk {

// A ball joint for shoulders, hips and necks: `axis` may swing away from its rest direction
// within an elliptical cone, at most `swingLimit1` degrees about `secondaryAxis` and
// `swingLimit2` about the third axis (axis × secondaryAxis), and twist about itself by at
// most `twistLimit` either way.
class ConeTwistJoint : public Joint {
public:
    static void reflect(FieldList<ConeTwistJoint>& f);

    float swingLimit1() const { return swing1_; }
    float swingLimit2() const { return swing2_; }
    float twistLimit() const { return twist_; }
    void setLimits(float swing1, float swing2, float twist);

protected:
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) const override;
    void applyLimits(btTypedConstraint& c) const override;

private:
    float swing1_ = 45;
    float swing2_ = 45;
    float twist_ = 20;
};

}  // namespace yk
