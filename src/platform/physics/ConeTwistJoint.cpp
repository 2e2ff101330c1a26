#include "ConeTwistJoint.h"

#include <algorithm>

#include "platform/core/MathUtil.h"

namespace yk {

void ConeTwistJoint::reflect(FieldList<ConeTwistJoint>& f) {
    f.base<Joint>();
    f.property<float>(
        "swingLimit1", [](const ConeTwistJoint& j) { return j.swingLimit1(); },
        [](ConeTwistJoint& j, const float& v) { j.setLimits(v, j.swingLimit2(), j.twistLimit()); });
    f.property<float>(
        "swingLimit2", [](const ConeTwistJoint& j) { return j.swingLimit2(); },
        [](ConeTwistJoint& j, const float& v) { j.setLimits(j.swingLimit1(), v, j.twistLimit()); });
    f.property<float>(
        "twistLimit", [](const ConeTwistJoint& j) { return j.twistLimit(); },
        [](ConeTwistJoint& j, const float& v) {
            j.setLimits(j.swingLimit1(), j.swingLimit2(), v);
        });
}

void ConeTwistJoint::setLimits(float swing1, float swing2, float twist) {
    // Bullet needs some room to swing; below a few hundredths of a degree it locks up oddly.
    swing1_ = std::clamp(swing1, 0.05f, 175.0f);
    swing2_ = std::clamp(swing2, 0.05f, 175.0f);
    twist_ = std::clamp(twist, 0.0f, 175.0f);
    limitsChanged();
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::makeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) const {
    return std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
}

void ConeTwistJoint::applyLimits(btTypedConstraint& c) const {
    // In Bullet's frame the twist is about x, its swing span 1 about z and span 2 about y.
    static_cast<btConeTwistConstraint&>(c).setLimit(
        swing2_ * math::kDegToRad, swing1_ * math::kDegToRad, twist_ * math::kDegToRad);
}

}  // namespace yk
