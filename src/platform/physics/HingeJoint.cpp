#include "HingeJoint.h"

#include <algorithm>

#include "platform/core/MathUtil.h"

namespace yk {
namespace {
// Bullet turns a hinge about the z axis of its frames; ours turns about x.
const btTransform kHingeAboutX(btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
}  // namespace

void HingeJoint::reflect(FieldList<HingeJoint>& f) {
    f.base<Joint>();
    f.property<bool>(
        "useLimits", [](const HingeJoint& j) { return j.useLimits(); },
        [](HingeJoint& j, const bool& on) { j.setUseLimits(on); });
    f.property<float>(
        "lowerLimit", [](const HingeJoint& j) { return j.lowerLimit(); },
        [](HingeJoint& j, const float& v) { j.setLimits(v, j.upperLimit()); });
    f.property<float>(
        "upperLimit", [](const HingeJoint& j) { return j.upperLimit(); },
        [](HingeJoint& j, const float& v) { j.setLimits(j.lowerLimit(), v); });
    f.operation("angle", &HingeJoint::angle);
}

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    limitsChanged();
}

void HingeJoint::setLimits(float lower, float upper) {
    lower_ = lower;
    upper_ = upper;
    limitsChanged();
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    // Bullet's angle is that of body A (this one) against body B.
    return hinge ? float(hinge->getHingeAngle()) * math::kRadToDeg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::makeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const {
    return std::make_unique<btHingeConstraint>(a, b, frameA * kHingeAboutX, frameB * kHingeAboutX);
}

void HingeJoint::applyLimits(btTypedConstraint& c) const {
    auto& hinge = static_cast<btHingeConstraint&>(c);
    if (!useLimits_) {
        // Bullet's way of saying "no limit": a lower bound above the upper one.
        hinge.setLimit(1, -1);
        return;
    }
    const float lo = std::min(lower_, upper_), hi = std::max(lower_, upper_);
    hinge.setLimit(lo * math::kDegToRad, hi * math::kDegToRad);
}

}  // namespace yk
