#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "ForceMode.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/MathTypes.h"
#include "platform/core/TypeInfo.h"

namespace yk {

class Collider;
class PhysicsWorld;

// A simulated body. Dynamic bodies are moved by the world and write their pose to the object
// after each step; kinematic bodies follow the object's transform and push dynamic ones.
// Moving the transform of a dynamic body from code places the body there and keeps its
// velocity, except that code lifting a falling body (a navigation agent keeping it on its
// mesh, a teleport upward) holds it up like a floor: the fall speed goes.
// A body moving further in one step than its own thickness is swept (no tunnelling).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    static void reflect(FieldList<Rigidbody>& f);

    float mass() const { return mass_; }
    void setMass(float mass);
    // Velocity lost per second: each step scales the velocity by 1 / (1 + drag × step).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    // Locks all rotation: contacts and forces never turn the body.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& w);

    // A force in the body's own frame applied at every physics step.
    const Vec3& constantLocalForce() const { return constantLocalForce_; }
    void setConstantLocalForce(const Vec3& f) { constantLocalForce_ = f; }

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);

    // The pose of the body's object. Setting it places object and body at once (root motion,
    // teleports); a kinematic body reaches it over the next step and pushes what is in the way.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    void movePosition(const Vec3& p) { setPosition(p); }
    void moveRotation(const Quat& q) { setRotation(q); }

    Vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    void applyDamping();
    void applyGravity();
    void applyForce(const Vec3& worldForce, ForceMode mode);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    Vec3 constantLocalForce_{0};

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    // Parts of the compound, in Bullet's child order.
    std::vector<Collider*> parts_;
    // Triggers that move with this body.
    std::vector<Collider*> triggers_;
    Vec3 centerOfMass_{0};  // in the object's frame
    bool partsOnOtherObjects_ = false;
    uint32_t seenVersion_ = 0;
    Vec3 placedAt_{0};
    int layerSeen_ = 0;
    uint32_t partLayers_ = 1;  // the layers of its parts, as a mask  // the object's position as
                               // the world last left or took it
    int depth_ = 0;
    bool wasKinematic_ = false;
    Vec3 stepStartVelocity_{0};
};

}  // namespace yk
