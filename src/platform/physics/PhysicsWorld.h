#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "DebugLine.h"
#include "LayerMatrix.h"
#include "RaycastHit.h"
#include "platform/core/Collision.h"
#include "platform/core/EngineModule.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class btBroadphaseInterface;
class btCollisionShape;
class btConvexShape;
class btQuaternion;
class btTransform;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
class btPersistentManifold;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace yk {

class Collider;
class Joint;
class Rigidbody;
class Scene;

// The physics of every running scene, on Bullet. Steps at each engine physics step, then
// tells behaviours about trigger and contact changes, pair by pair in a stable order (the
// order in which the pair's colliders joined the world): trigger enter, stay (every step) and
// exit, and collision enter, on both sides.
//
// - A behaviour hears about a collider on its own object and about every collider of the body
//   its object carries.
// - In a Collision, `collider` is the other side's collider itself (a weapon on a child object,
//   say) and `sceneObject` the object of the body it belongs to (its own object when static).
//   Each contact names this side's collider and the other's; its normal points from the other
//   side toward this one; `relativeVelocity` is this side's velocity minus the other's.
// - A collider that is disabled, deactivated or destroyed while inside a trigger sends the
//   exit at once to whoever heard the enter, except to objects that are going away themselves
//   (deactivated, destroyed or unloaded with their scene).
// - Every collider meets others by its own object's layer, parts of a body included; a body
//   without colliders uses its object's layer. Queries check each collider's layer too.
// - Queries see the world as of the last step (and colliders added since).
class PhysicsWorld : public EngineModule {
public:
    static constexpr float kMaxQueryDistance = 1e5f;

    // The physics module of the running engine, or null when it has none.
    static PhysicsWorld* current();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const char* name() const override { return "physics"; }
    void physicsStep(Engine& engine, float dt) override;
    void sceneUnloading(Engine& engine, const Scene& scene) override;
    void beginFrame(Engine& engine) override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // Bodies and colliders on layers a and b stop (or resume) touching each other.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const { return !layers_.collides(a, b); }

    // Queries. A layer mask has bit n set for layer n; triggers are seen only when asked.
    // Distances are clamped to kMaxQueryDistance.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = kMaxQueryDistance, uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxQueryDistance,
                 uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Is anything between the two points?
    bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit,
                  uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool linecast(const Vec3& from, const Vec3& to, uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
    // First hit of a sphere swept from `origin` along `direction`. Sweeps skip colliders the
    // shape already overlaps where it starts.
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = kMaxQueryDistance,
                    uint32_t layerMask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::Ignore) const;
    // First hit of a capsule whose cap centres are point1 and point2, swept along `direction`.
    bool capsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                     RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                     uint32_t layerMask = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Colliders touching the sphere, each once, added to `out`; returns how many were added.
    size_t overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                         uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore) const;

    // Outline segments of every collider, refreshed on each call.
    const std::vector<DebugLine>& debugLines();

    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    // Joints with a working constraint.
    size_t activeJointCount() const;

    // Called by the components as they go live or dormant or change.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    // The joint's constraint is made again before the next step; `restToo`: its rest is
    // taken afresh from the poses of that moment.
    void jointChanged(Joint& j, bool restToo);

    // Which collider a Bullet object (and compound part index) stands for; null if none.
    static Collider* colliderOf(const btCollisionObject* object, int partIndex);
    // Whether two Bullet objects may touch (layers, static pairs, parts of one body).
    bool mayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    // Whether two parts meet by their own layers (Bullet asks for each pair of compound parts).
    static bool partsMayTouch(const btCollisionShape* a, const btCollisionShape* b);

private:
    // A run of contact points of one manifold between two colliders.
    struct Touch {
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;
        int firstPoint;
        int pointCount;
        bool flipped;  // the manifold's body 0 is b
        uint32_t order;
    };
    struct Pair {
        Collider* a;  // the lower serial
        Collider* b;
        bool trigger;
        uint8_t heard;  // sides told of its enter (exits only follow an enter); 0: not yet
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Ref<Collider> a;
        Ref<Collider> b;
        size_t firstContact = 0;
        size_t contactCount = 0;
        Vec3 relativeVelocity{0};  // a's velocity minus b's
    };
    struct ContactSample {
        Vec3 point;
        Vec3 normal;  // pointing toward a
    };

    void attach(Collider& c);
    void detach(Collider& c);
    void rebuildBody(Rigidbody& rb);
    void rebuildDirtyBodies();
    void markDirty(Rigidbody& rb);
    Rigidbody* findBody(const Collider& c) const;
    void refreshChangedColliders();
    // Some layer of mask a collides with some layer of mask b.
    bool layersMeet(uint32_t a, uint32_t b) const;
    static uint32_t partLayersOf(Rigidbody& rb);
    // Takes an object out of the broadphase and back, so its pairs are filtered afresh.
    void refilter(Rigidbody& rb);
    void refilter(Collider& c);
    void holdUp(Rigidbody& rb, const Vec3& moved);
    void releaseJoint(Joint& j);
    // `leaving`: the body goes out of the world, and the joints forget their rest.
    void releaseJointsOf(const Rigidbody& rb, bool leaving);
    void buildJoints();
    void buildJoint(Joint& j);
    void syncBeforeStep();
    void syncAfterStep();
    void collectContacts();
    void dispatchEvents();
    static constexpr uint8_t kHeardA = 1, kHeardB = 2;
    void markHeard(const Collider& a, const Collider& b, uint8_t side);
    // `removal`: an exit caused by a collider leaving the world; objects going away with it
    // are not told.
    void sendTrigger(EventKind kind, Collider& self, Collider& other, bool removal = false);
    void sendCollision(const Event& e, bool sideA);
    void sendExitsOf(Collider& c);
    void refreshPairFilter();
    void wakeAround(const btCollisionObject& object);
    bool sweep(const btConvexShape& shape, const btQuaternion& rotation, const Vec3& origin,
               const Vec3& direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers,
               RaycastHit& hit) const;
    size_t overlap(const btCollisionShape& shape, const btTransform& pose, uint32_t layerMask,
                   QueryTriggers triggers, std::vector<Collider*>& out) const;

    Vec3 gravity_{0, -9.81f, 0};
    LayerMatrix layers_;
    bool layersChanged_ = false;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;  // parents before children
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> rescaled_;
    std::vector<Joint*> joints_;
    bool jointsPending_ = false;
    uint64_t nextSerial_ = 1;

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;
    std::vector<Pair> nextPairs_;
    std::vector<Event> events_;
    std::vector<ContactSample> contacts_;
    Collision collision_;
    std::vector<DebugLine> debugLines_;
    mutable std::vector<Collider*> sweepStartOverlaps_;
    // The scene whose objects are being torn down, told of no more exits.
    const Scene* unloading_ = nullptr;
};

}  // namespace yk
