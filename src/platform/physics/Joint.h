#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "Rigidbody.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {

class PhysicsWorld;

// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`, or to
// the world where it stands when that is empty. Its frame sits at `anchor` (in the object's
// own frame) with its main axis along `axis` and its second axis along `secondaryAxis` (made
// square to the first); each kind says what the axes mean. Angles are in degrees.
//
// The relative pose of the two bodies when the joint is first made is its rest: limits count
// from there. The rest is kept while the bodies switch between kinematic and dynamic (a
// ragdoll woken in whatever pose the animation left it), and taken afresh only when the
// joint's own frame or bodies change. A joint acts while one of its bodies is dynamic; the
// two bodies it joins do not collide with each other unless `enableCollision` is set. When
// the connected body is destroyed the joint lets go, until it is given a body again.
class Joint : public Component {
public:
    // Empty: the joint holds its body to the world.
    Ref<Rigidbody> connectedBody;

    ~Joint() override;
    static void reflect(FieldList<Joint>& f);

    void setConnectedBody(Rigidbody* body);
    const Vec3& anchor() const { return anchor_; }
    void setAnchor(const Vec3& anchor);
    const Vec3& axis() const { return axis_; }
    void setAxis(const Vec3& axis);
    const Vec3& secondaryAxis() const { return secondaryAxis_; }
    void setSecondaryAxis(const Vec3& axis);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    // The library holds a working constraint for this joint now.
    bool isActive() const { return constraint_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The constraint between `a` and `b` (the world's fixed body when the joint holds to the
    // world), with the joint's frame given in each body's centre-of-mass frame: x along
    // `axis`, y along `secondaryAxis`.
    virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;
    // Limits changed: a live constraint takes them at once.
    void limitsChanged();
    virtual void applyLimits(btTypedConstraint&) const {}
    btTypedConstraint* constraint() const { return constraint_.get(); }

private:
    friend class PhysicsWorld;

    // The joint's frame in the world, as its own object stands now.
    btTransform frameInWorld() const;
    void restChanged();

    Vec3 anchor_{0};
    Vec3 axis_{1, 0, 0};
    Vec3 secondaryAxis_{0, 1, 0};
    bool enableCollision_ = false;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    // The bodies the rest was taken with (and the constraint made on).
    Rigidbody* restBody_ = nullptr;
    Rigidbody* restConnected_ = nullptr;
    bool restKnown_ = false;
    // `connectedBody` as the world last saw it; set while that body has gone.
    Rigidbody* connectedSeen_ = nullptr;
    bool broken_ = false;
    // The joint's frame in each body's object frame (unscaled), or in the world for B.
    btTransform restA_;
    btTransform restB_;
};

}  // namespace yk
