#pragma once

#include "Joint.h"

namespace yk {

// Turns about one axis through the anchor (`axis`). The angle is the own body's turn about
// `axis` relative to the connected body (or the world), 0 at rest, positive as a rotation
// about the axis by a positive angle; with `useLimits` it stays within
// [`lowerLimit`, `upperLimit`].
class HingeJoint : public Joint {
public:
    static void reflect(FieldList<HingeJoint>& f);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    float lowerLimit() const { return lower_; }
    float upperLimit() const { return upper_; }
    void setLimits(float lower, float upper);
    // Degrees, as of the last step; 0 while the joint is not active.
    float angle() const;

protected:
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) const override;
    void applyLimits(btTypedConstraint& c) const override;

private:
    bool useLimits_ = false;
    float lower_ = -45;
    float upper_ = 45;
};

}  // namespace yk
