/*
 * Runs a Bullet world for scene components: solid colliders under a body become parts of its
 * shape, other colliders get collision objects of their own, and joints become constraints.
 * Membership changes mark bodies dirty or joints pending, and the rebuild follows once the lists
 * agree again. A step copies moved transforms into Bullet, builds joints, simulates, writes moving
 * bodies back, then compares the touching pairs with those of the step before to make enter, stay
 * and exit calls. Transform versions tell outside moves from the world's own writes. Queries use
 * the same objects and resolve each hit to a collider.
 */
#include "PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "BulletMath.h"
#include "Collider.h"
#include "DebugLineCollector.h"
#include "Joint.h"
#include "Rigidbody.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace yk {
namespace {

using bullet::toBt;
using bullet::toQuat;
using bullet::toVec3;

// What a Bullet object's user pointer holds.
constexpr int kTagCollider = 1;
// Bullet starts the user index at -1, so an untagged object, such as a query's probe, matches
// neither tag.
constexpr int kTagBody = 2;

// Sleep only when nearly still, so that slow slides and pushes keep going.
constexpr btScalar kSleepLinear = 0.1f;
// Both limits lie well below Bullet's defaults of 0.8 linear and 1.0 angular.
constexpr btScalar kSleepAngular = 0.1f;

// Applies mayTouch whenever the broadphase is about to store a new pair. Setting it replaces
// Bullet's group and mask test, so the DefaultFilter and AllFilter values passed when objects are
// added decide nothing about pairs.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.mayTouch(static_cast<const btCollisionObject*>(p0->m_clientObject),
                               static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

// Run over the pairs already stored, after some layers were set to ignore each other. Returning
// true makes Bullet drop the pair together with its contacts; false keeps it.
class PairPurge : public btOverlapCallback {
public:
    explicit PairPurge(const PhysicsWorld& world) : world_(world) {}
    bool processOverlap(btBroadphasePair& pair) override {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (world_.mayTouch(a, b)) return false;
        // A body resting on what it no longer touches must not sleep on in the air.
        for (btCollisionObject* o : {a, b})
            if (!o->isStaticOrKinematicObject()) o->activate(true);
        return true;
    }

private:
    const PhysicsWorld& world_;
};

// Wakes the moving bodies near an object that goes away or moves, so that nothing sleeps on
// in mid-air.
struct WakeNeighbours : btBroadphaseAabbCallback {
    explicit WakeNeighbours(const btCollisionObject& self) : self(self) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The object itself is left out, and so are static and kinematic ones, which the solver
        // does not move.
        if (o != &self && !o->isStaticOrKinematicObject()) o->activate(true);
        return true;
    }
    const btCollisionObject& self;
};

// The layer is folded to 0..31 before the shift, so layer 33 would test bit 1. Null and disabled
// colliders are refused here, which lets callers pass on whatever colliderOf returned.
bool acceptsCollider(const Collider* c, uint32_t mask, QueryTriggers triggers) {
    return c && c->isActiveAndEnabled() && ((mask >> (c->layer() & 31)) & 1u) &&
           (triggers == QueryTriggers::Collide || !c->isTrigger());
}

// Parts of a body are checked one by one once hit, since they may sit on other layers.
bool acceptsObject(const btCollisionObject* o, uint32_t mask, QueryTriggers triggers) {
    if (o->getUserIndex() == kTagBody) return true;
    if (o->getUserIndex() == kTagCollider)
        return acceptsCollider(static_cast<const Collider*>(o->getUserPointer()), mask, triggers);
    // With neither tag the object stands for no collider, so no query reports it.
    return false;
}

// Keeps the nearest accepted hit of a ray. needsCollision sorts out whole objects, addSingleResult
// then judges the part that was hit, and the fraction it returns is how far Bullet still has to
// look.
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
        : from(from), to(to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // A compound's child index arrives in the triangle field. For a level mesh the same field
        // is a triangle number, which does not matter, as colliderOf reads the index only for
        // bodies.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, part);
        // Handing back the old fraction drops this hit without shortening the ray, so a collider
        // behind a refused one can still be found.
        if (!acceptsCollider(c, mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // Bullet reports some normals in the frame of the object hit; those are turned into world
        // space by its basis.
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    btVector3 from, to;
    uint32_t mask;
    QueryTriggers triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

// The ray's scheme for a moving convex shape, with a list of colliders to pass through. The list
// is held by reference and must stay unchanged until the sweep is over.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    SweepQuery(uint32_t mask, QueryTriggers triggers, const std::vector<Collider*>& skip)
        : mask(mask), triggers(triggers), skip(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_hitCollisionObject, part);
        if (!acceptsCollider(c, mask, triggers)) return m_closestHitFraction;
        if (std::find(skip.begin(), skip.end(), c) != skip.end()) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Taken as it stands: despite its name Bullet fills this field in world space for sweeps,
        // and its own closest-hit callback uses it the same way.
        point = r.m_hitPointLocal;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    uint32_t mask;
    QueryTriggers triggers;
    const std::vector<Collider*>& skip;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

// Gathers each overlapped collider once, however many contact points it has. The output list may
// already hold entries: start marks where this query's own begin, and earlier ones are neither
// compared nor removed, so a collider put there before can appear a second time.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const btCollisionObject& probe, uint32_t mask, QueryTriggers triggers,
                 std::vector<Collider*>& out)
        : probe(probe), mask(mask), triggers(triggers), out(out), start(out.size()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The probe may come as either side, so its place is found first; the index of the other
        // side then picks the part.
        const bool probeFirst = w0->getCollisionObject() == &probe;
        Collider* c = PhysicsWorld::colliderOf(
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
            probeFirst ? index1 : index0);
        if (!acceptsCollider(c, mask, triggers)) return 0;
        if (std::find(out.begin() + std::ptrdiff_t(start), out.end(), c) == out.end())
            out.push_back(c);
        // The return value is of no use here: the result is the list, and contacts are not ranked
        // by distance.
        return 0;
    }
    const btCollisionObject& probe;
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<Collider*>& out;
    size_t start;
};

// The centre is scaled, turned with the object and added to its position. An unrotated object at
// (1, 0, 0) with scale 2 and centre (0, 1, 0) puts the shape at (1, 2, 0). The shape's size is not
// part of the pose, as makeShape was already given the scale.
btTransform worldPoseOf(const Collider& c) {
    const Transform& t = c.transform();
    const Quat q = t.rotation();
    return toBt(t.position() + q * (c.center() * t.lossyScale()), q * c.shapeRotation());
}

// Pose of a part in its body object's frame.
btTransform poseInBody(const Rigidbody& rb, const Collider& part) {
    // The body's frame is its position and rotation without scale, because the part's offset is
    // already in world units. An unrotated body at (5, 0, 0) with a part at (5, 2, 0) gives (0, 2,
    // 0).
    const Transform& b = rb.transform();
    const Quat inv = glm::inverse(b.rotation());
    const btTransform world = worldPoseOf(part);
    return toBt(inv * (toVec3(world.getOrigin()) - b.position()),
                inv * toQuat(world.getRotation()));
}

// A vector no longer than 1e-8 comes back as zero instead of being divided by its length; the
// queries test for that and report no hit.
btVector3 normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-8f ? toBt(v / len) : btVector3(0, 0, 0);
}

// Keeps the order of what remains, which matters for bodies_, sorted by depth. A value that is not
// in the list changes nothing.
template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// Bullet's world gets its helpers as raw pointers, so they are made before it and have to outlive
// it. The filter only stores a reference to this object, so it can be made while the constructor
// is still running.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>(*this)),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(toBt(gravity_));
    // Each part of a body meets others by its own layer.
    gCompoundChildShapePairCallback = &PhysicsWorld::partsMayTouch;
    // These callbacks are global variables in Bullet, shared by all worlds in the process. That is
    // why the target is a static function that finds its world through the colliders.
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::partsMayTouch;
    // Static objects are refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    // Set before anything is added, as the filter is asked only when a pair is formed.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // These lists are cleared and refilled rather than freed, so room taken here once spares
    // allocations during play until a scene outgrows it.
    touches_.reserve(1024);
    pairs_.reserve(512);
    nextPairs_.reserve(512);
    events_.reserve(256);
    contacts_.reserve(256);
    collision_.contacts.reserve(16);
    rescaled_.reserve(16);
    sweepStartOverlaps_.reserve(16);
}

// Constraints go before the bodies they refer to, and Bullet's objects leave the world before they
// are freed. The components live on with a null world_, so a later remove call from one of them
// returns at once.
PhysicsWorld::~PhysicsWorld() {
    for (Joint* j : joints_) {
        releaseJoint(*j);
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (c->object_) world_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        if (rb->body_->isInWorld()) world_->removeRigidBody(rb->body_.get());
        rb->body_.reset();
        rb->compound_.reset();
        rb->parts_.clear();
        rb->triggers_.clear();
        rb->world_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() {
    return Engine::hasCurrent() ? Engine::current().module<PhysicsWorld>() : nullptr;
}

// Bullet passes the new value on to awake bodies only. applyGravity is then called for each body,
// asleep or not.
void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (Rigidbody* rb : bodies_) rb->applyGravity();
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    // Nothing to do when the pair already has the wanted state: asking to ignore layers that do
    // not collide ends here.
    if (layers_.collides(a, b) == !ignore) return;
    layers_.setIgnore(a, b, ignore);
    if (ignore) {
        // Newly ignored pairs are dropped in one pass at the start of the next step, however many
        // calls came before it.
        layersChanged_ = true;
        return;
    }
    // Pairs the filter turned away are only found again when objects re-enter the
    // broadphase.
    a &= 31;
    b &= 31;
    for (Rigidbody* rb : bodies_) {
        const int l = rb->sceneObject().layer();
        if (l == a || l == b) refilter(*rb);
    }
    for (Collider* c : colliders_) {
        const int l = c->layer();
        if (c->object_ && (l == a || l == b)) refilter(*c);
    }
}

// Takes the body out of the broadphase and puts it back, so that mayTouch decides all its pairs
// afresh. partLayers_ is refreshed beforehand, since that is what the filter reads.
void PhysicsWorld::refilter(Rigidbody& rb) {
    btRigidBody* body = rb.body_.get();
    rb.partLayers_ = partLayersOf(rb);
    rb.layerSeen_ = rb.sceneObject().layer();
    // Done while the body still has its broadphase box; after the removal there would be nothing
    // to search around.
    wakeAround(*body);
    world_->removeRigidBody(body);
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Adding a body makes Bullet give it the world's gravity, so the body's own setting has to be
    // applied after that.
    rb.applyGravity();
    if (!rb.isKinematic_) body->activate(true);
}

void PhysicsWorld::refilter(Collider& c) {
    btCollisionObject* object = c.object_.get();
    // A trigger holds nothing up, so only a solid collider wakes its neighbours.
    if (!c.isTrigger_) wakeAround(*object);
    world_->removeCollisionObject(object);
    world_->addCollisionObject(object, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    if (!c.isTrigger_) wakeAround(*object);
    c.layerSeen_ = c.layer();
}

// physicsStep calls this before it simulates, so layers ignored since the last step give no
// contacts in this one.
void PhysicsWorld::refreshPairFilter() {
    layersChanged_ = false;
    PairPurge purge(*this);
    world_->getPairCache()->processAllOverlappingPairs(&purge, dispatcher_.get());
}

// Leads from a Bullet object back to the component. A single part needs no index, as its shape may
// be used directly, without a compound. With several, partIndex is the place in parts_, the order
// in which rebuildBody adds children: of three parts, 2 gives the last, while -1 or 3 gives null.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int partIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kTagCollider)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kTagBody) {
        const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
        if (rb->parts_.size() == 1) return rb->parts_[0];
        if (partIndex >= 0 && size_t(partIndex) < rb->parts_.size()) return rb->parts_[partIndex];
    }
    return nullptr;
}

// Reduces each object to its layers, body and two flags, then applies the rules in turn until one
// refuses. Both forming a pair and purging stored ones ask here, so the two agree.
bool PhysicsWorld::mayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        uint32_t layers = 0;  // a body meets others by the layers of its parts
        const Rigidbody* body = nullptr;
        bool trigger = false;
        // Set only for a body that is not kinematic; a collider with its own object never has it.
        bool dynamic = false;
    };
    auto sideOf = [](const btCollisionObject* o, Side& s) {
        if (o->getUserIndex() == kTagBody) {
            const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
            s = Side{rb->partLayers_, rb, false, !rb->isKinematic()};
            return true;
        }
        if (o->getUserIndex() == kTagCollider) {
            const auto* c = static_cast<const Collider*>(o->getUserPointer());
            s = Side{1u << (c->layer() & 31), c->attachedRigidbody(), c->isTrigger(), false};
            return true;
        }
        return false;
    };
    Side sa, sb;
    // An object without a tag has no layer to ask about, so it is left to collide.
    if (!sideOf(a, sa) || !sideOf(b, sb)) return true;
    // One meeting pair of layers is enough to let whole bodies through; partsMayTouch then sorts
    // out the single parts.
    if (!layersMeet(sa.layers, sb.layers)) return false;
    // A body's triggers carry the same body as its parts, so a body does not set off its own
    // triggers.
    if (sa.body && sa.body == sb.body) return false;
    // Nothing reports between colliders of which neither moves with a body.
    if (!sa.body && !sb.body) return false;
    // Two solids touch only when one of them is pushed around by the solver.
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    // What gets here includes a trigger carried by a body against a static collider, although the
    // solver pushes neither.
    return true;
}

// rest &= rest - 1 clears the lowest set bit, so the loop runs once per layer in a. With a =
// 0b1010 it tries the masks of layers 1 and 3. An empty mask meets nothing.
bool PhysicsWorld::layersMeet(uint32_t a, uint32_t b) const {
    for (uint32_t rest = a; rest; rest &= rest - 1)
        if (layers_.maskOf(std::countr_zero(rest)) & b) return true;
    return false;
}

// Bullet asks this for pairs of child shapes once a compound is involved. The user pointer that
// attach put on each shape leads to its collider, whose layer decides.
bool PhysicsWorld::partsMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    // Query probes and foreign shapes carry no collider.
    if (!c0 || !c1 || !c0->world_ || c0->world_ != c1->world_) return true;
    return c0->world_->layers_.collides(c0->layer(), c1->layer());
}

// ---- Membership --------------------------------------------------------------------------

Rigidbody* PhysicsWorld::findBody(const Collider& c) const {
    // Climbs from the collider's own object, so the nearest body wins and a nested body keeps its
    // own subtree. A body that is not in this world is passed over; addBody claims its colliders
    // when it joins.
    if (!c.canJoinBody()) return nullptr;
    for (const SceneObject* o = &c.sceneObject(); o; o = o->parent()) {
        Rigidbody* rb = o->getComponent<Rigidbody>();
        if (rb && rb->world_ == this && rb->body_) return rb;
    }
    return nullptr;
}

// However often a body is marked in one change, it is listed and rebuilt once.
void PhysicsWorld::markDirty(Rigidbody& rb) {
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &rb) == dirtyBodies_.end())
        dirtyBodies_.push_back(&rb);
}

// The list holds plain pointers, which stay valid because removeBody takes its body out of it
// before letting go.
void PhysicsWorld::rebuildDirtyBodies() {
    while (!dirtyBodies_.empty()) {
        Rigidbody* rb = dirtyBodies_.back();
        dirtyBodies_.pop_back();
        if (rb->world_ == this && rb->body_) rebuildBody(*rb);
    }
}

// serial_ grows with each joining collider and orders the touching pairs, which gives callbacks a
// repeatable order. slot_ is the place in colliders_, so that removal needs no search.
void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.serial_ = nextSerial_++;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    attach(c);
    rebuildDirtyBodies();
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.world_ != this) return;
    detach(c);
    rebuildDirtyBodies();
    // The last entry fills the gap and learns its new place: of five colliders with slot 1
    // leaving, the one in slot 4 moves to 1. If the leaving collider is the last itself, the two
    // writes change nothing.
    Collider* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    // Freed only after the rebuild above has taken the shape out of the body.
    c.shape_.reset();
    c.world_ = nullptr;
    // Exits go out last, when the lists and the body are consistent again, because listeners may
    // change physics in turn.
    sendExitsOf(c);
}

// A full detach and attach, since the change may move the collider between a body's parts and an
// object of its own, for example when its trigger flag is switched.
void PhysicsWorld::colliderChanged(Collider& c) {
    detach(c);
    // The body may still hold the old shape until it is rebuilt with the new one.
    const std::unique_ptr<btCollisionShape> old = std::move(c.shape_);
    // The emptied shape_ is what makes attach build a new one at the present scale.
    attach(c);
    rebuildDirtyBodies();
}

// Chooses one of three places: a solid under a body joins its parts, a trigger gets its own object
// and remembers the body, and a solid without a body becomes a static object. If makeShape gives
// null, the collider stays a member of the world but touches nothing.
void PhysicsWorld::attach(Collider& c) {
    Rigidbody* rb = findBody(c);
    // detach leaves the shape alone, so a collider that merely changes its body keeps the one it
    // has.
    if (!c.shape_) {
        c.shapeScale_ = c.transform().lossyScale();
        c.shape_ = c.makeShape(c.shapeScale_);
        if (c.shape_) c.shape_->setUserPointer(&c);
    }
    c.scaleVersion_ = c.transform().version();
    // The present pose counts as seen, so the next step does not place the collider again unless
    // it moves.
    c.seenVersion_ = c.transform().version();
    c.body_ = nullptr;
    if (!c.shape_) return;
    if (!c.isTrigger_ && rb) {
        // A part gets no object of its own. body_ set with object_ null therefore marks a part,
        // while both set marks a body's trigger; detach relies on this.
        c.body_ = rb;
        rb->parts_.push_back(&c);
        markDirty(*rb);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    // The pose comes before the object enters the world, as the broadphase box is worked out on
    // entry.
    object->setWorldTransform(worldPoseOf(c));
    object->setUserPointer(&c);
    object->setUserIndex(kTagCollider);
    if (c.isTrigger_) {
        // Kinematic and always awake, so a trigger notices bodies that have gone to sleep.
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        object->forceActivationState(DISABLE_DEACTIVATION);
        if (rb) {
            c.body_ = rb;
            rb->triggers_.push_back(&c);
        }
    } else {
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_STATIC_OBJECT);
        // Bullet's dispatcher works on a pair when either side is awake. Marked as sleeping, a
        // wall does not keep its pairs with sleeping bodies busy.
        object->forceActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    c.layerSeen_ = c.layer();
    // A wall switched on where a body sleeps pushes it out rather than letting it sleep inside.
    if (!c.isTrigger_) wakeAround(*object);
    // Moving the pointer leaves the object at the address Bullet has stored, and from here on the
    // collider owns it.
    c.object_ = std::move(object);
}

void PhysicsWorld::wakeAround(const btCollisionObject& object) {
    // The broadphase's own box, so that a shape being replaced is never read.
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // Without a broadphase handle there is no box to search around, so callers that remove an
    // object must wake first and remove afterwards.
    if (!proxy) return;
    // Bodies at rest can sit a hair's breadth away from the box; the margin reaches them too.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    WakeNeighbours wake(object);
    broadphase_->aabbTest(proxy->m_aabbMin - pad, proxy->m_aabbMax + pad, wake);
}

// Undoes attach but keeps the shape and the place in colliders_. A part merely leaves the list and
// marks its body: until that body is rebuilt or removed, Bullet still refers to the part's shape,
// so the shape must not be freed before then.
void PhysicsWorld::detach(Collider& c) {
    if (c.object_) {
        // Judged by the object, as the trigger flag may have just been switched.
        if (!(c.object_->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            wakeAround(*c.object_);
        world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
        if (c.body_) eraseValue(c.body_->triggers_, &c);
    } else if (c.body_) {
        eraseValue(c.body_->parts_, &c);
        markDirty(*c.body_);
    }
    c.body_ = nullptr;
    c.childIndex_ = -1;
}

// Creates Bullet's body with an empty compound. The rebuild at the end gives it its shape, mass
// and pose and only then adds it to the simulation.
void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    rb.compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.compound_.get());
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(&rb);
    rb.body_->setUserIndex(kTagBody);
    rb.body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Brings back the velocities that removeBody saved, so a body taken out and put back goes on
    // moving.
    rb.body_->setLinearVelocity(toBt(rb.velocity_));
    rb.body_->setAngularVelocity(toBt(rb.angularVelocity_));
    // Starts out equal, or the rebuild would take the body for one just switched and clear the
    // velocities set above.
    rb.wasKinematic_ = rb.isKinematic_;
    rb.depth_ = 0;
    for (const SceneObject* o = rb.sceneObject().parent(); o; o = o->parent()) ++rb.depth_;
    // bodies_ is sorted by the number of ancestors. The upper bound puts a new body behind its
    // equals: adding depth 1 to 0, 1, 1, 2 makes it the fourth entry.
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), rb.depth_,
                               [](int d, const Rigidbody* other) { return d < other->depth_; });
    bodies_.insert(at, &rb);

    // Colliders that joined the world earlier are static or belong to a body further up. Those for
    // which this body is now the nearest are handed over, and the former owner is marked for a
    // rebuild as well.
    std::vector<Collider*> below;
    rb.sceneObject().getComponentsInChildren<Collider>(below);
    for (Collider* c : below)
        if (c->world_ == this && c->body_ != &rb && findBody(*c) == &rb) {
            detach(*c);
            attach(*c);
        }
    markDirty(rb);
    rebuildDirtyBodies();
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (rb.world_ != this) return;
    // Joints first, as a constraint must not outlive the body it refers to.
    releaseJointsOf(rb, true);
    if (rb.body_->isInWorld()) wakeAround(*rb.body_);
    // Copied, because detach edits the very lists that would be walked.
    std::vector<Collider*> moved = rb.parts_;
    moved.insert(moved.end(), rb.triggers_.begin(), rb.triggers_.end());
    for (Collider* c : moved) detach(*c);
    // The detach calls have just marked this body dirty; the rebuild at the end must not find it
    // any more.
    eraseValue(dirtyBodies_, &rb);
    if (rb.body_->isInWorld()) world_->removeRigidBody(rb.body_.get());
    // Read back while Bullet's body still exists, for the day the component joins again.
    rb.velocity_ = toVec3(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = toVec3(rb.body_->getAngularVelocity());
    rb.body_.reset();
    rb.compound_.reset();
    rb.world_ = nullptr;
    eraseValue(bodies_, &rb);
    // Only now, with world_ null, does findBody pass this body by, so the colliders go to a body
    // further up or become objects of their own.
    for (Collider* c : moved) attach(*c);
    rebuildDirtyBodies();
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    markDirty(rb);
    rebuildDirtyBodies();
}

// Remakes shape, centre of mass, mass, flags, pose and sweep settings from the current parts. The
// body is out of Bullet's world meanwhile, since its broadphase entry depends on them. Its
// velocity survives unless the kinematic flag has changed; frozen rotation clears the angular
// part.
void PhysicsWorld::rebuildBody(Rigidbody& rb) {
    btRigidBody* body = rb.body_.get();
    // The centre of mass may move: the joints' frames are made again before the next step.
    releaseJointsOf(rb, false);
    if (body->isInWorld()) {
        wakeAround(*body);
        world_->removeRigidBody(body);
    }

    // The centre of mass sits at the volume-weighted middle of the parts.
    const size_t n = rb.parts_.size();
    std::vector<btTransform> poses(n);
    btVector3 weighted(0, 0, 0);
    btScalar total = 0;
    rb.partsOnOtherObjects_ = false;
    for (size_t i = 0; i < n; ++i) {
        Collider& part = *rb.parts_[i];
        poses[i] = poseInBody(rb, part);
        part.seenVersion_ = part.transform().version();
        if (&part.sceneObject() != &rb.sceneObject()) rb.partsOnOtherObjects_ = true;
        btVector3 lo, hi;
        part.shape_->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // The volume is that of the shape's bounding box. The tiny minimum keeps a flat shape from
        // adding nothing and the total from being zero.
        const btScalar volume = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
        weighted += poses[i].getOrigin() * volume;
        total += volume;
    }
    // A volume of 1 at x = 0 and one of 3 at x = 4 give (0 * 1 + 4 * 3) / 4 = 3. Without parts the
    // object's own origin serves.
    const btVector3 com = total > 0 ? weighted / total : btVector3(0, 0, 0);
    rb.centerOfMass_ = toVec3(com);

    // The body's pose takes the object's rotation only, so a shape with a rotation of its own
    // needs a compound child to carry it.
    const bool turned = n == 1 && rb.parts_[0]->shapeRotation() != Quat(1, 0, 0, 0);
    if (n == 1 && !rb.partsOnOtherObjects_ && !turned) {
        // One part on the body's own object: Bullet simulates the shape itself.
        rb.parts_[0]->childIndex_ = 0;
        // This works because the middle of a single part is that part's own position, so the
        // body's origin and the shape's centre coincide.
        body->setCollisionShape(rb.parts_[0]->shape_.get());
    } else {
        // A body without parts comes here too and gets an empty compound, so it can still move
        // without touching anything.
        auto compound = std::make_unique<btCompoundShape>(true, int(n));
        for (size_t i = 0; i < n; ++i) {
            btTransform local = poses[i];
            // Bullet takes a body's origin for its centre of mass, so children are placed around
            // it: a part at (0, 2, 0) with the centre at (0, 0.5, 0) goes to (0, 1.5, 0).
            local.setOrigin(local.getOrigin() - com);
            compound->addChildShape(local, rb.parts_[i]->shape_.get());
            rb.parts_[i]->childIndex_ = int(i);
        }
        body->setCollisionShape(compound.get());
        // The body already points at the new compound when this assignment frees the former one.
        rb.compound_ = std::move(compound);
    }

    const bool kinematic = rb.isKinematic_;
    const btScalar mass = kinematic ? 0 : btScalar(rb.mass_);
    btVector3 inertia(0, 0, 0);
    if (!kinematic && n > 0) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    // Read only now, as setMassProps has just set or cleared the static flag according to the
    // mass.
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Forced, because the plain setter does not leave DISABLE_DEACTIVATION: a body that was once
    // kinematic could never sleep again.
    body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0);
    if (kinematic != rb.wasKinematic_) {
        // A body let go starts from rest rather than with the speed of its scripted motion.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        rb.wasKinematic_ = kinematic;
    }
    const Transform& t = rb.transform();
    // The object's pose shifted to the centre of mass: an unrotated object at (0, 5, 0) with its
    // centre at (0, 1, 0) puts Bullet's body at (0, 6, 0).
    const btTransform pose =
        toBt(t.position(), t.rotation()) * btTransform(btMatrix3x3::getIdentity(), com);
    body->setWorldTransform(pose);
    // Both poses are set alike, so Bullet does not read the jump from the old place as motion.
    body->setInterpolationWorldTransform(pose);
    rb.seenVersion_ = t.version();
    rb.placedAt_ = t.position();
    body->setAngularFactor(rb.freezeRotation_ ? 0 : 1);
    if (rb.freezeRotation_) body->setAngularVelocity(btVector3(0, 0, 0));
    // A body that moves further in one step than its own thickness (an arrow, a shuriken) is
    // swept, so that it meets a thin wall or a guard instead of passing through.
    btScalar thinnest = 0;
    if (n > 0) {
        btVector3 lo, hi;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        thinnest = std::max(btScalar(0), std::min(half.x(), std::min(half.y(), half.z())));
    }
    // A box of 1 by 0.2 by 2 has a thinnest half of 0.1, so it is swept once it moves more than
    // that in a step, with a sphere of radius 0.09 that stays inside it. A threshold of 0 switches
    // the sweep off, as for kinematic bodies and those without parts.
    body->setCcdMotionThreshold(kinematic ? 0 : thinnest);
    body->setCcdSweptSphereRadius(thinnest * 0.9f);
    rb.applyDamping();
    // Layers first: adding the body to the broadphase pairs it at once.
    rb.layerSeen_ = rb.sceneObject().layer();
    rb.partLayers_ = partLayersOf(rb);
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb.applyGravity();
}

// Parts on layers 0 and 3 give 0b1001; a body without parts goes by its own object's layer. Each
// part's layer is noted on the way, so that refreshChangedColliders does not take it for a new
// change.
uint32_t PhysicsWorld::partLayersOf(Rigidbody& rb) {
    if (rb.parts_.empty()) return 1u << (rb.sceneObject().layer() & 31);
    uint32_t layers = 0;
    for (Collider* part : rb.parts_) {
        part->layerSeen_ = part->layer();
        layers |= 1u << (part->layerSeen_ & 31);
    }
    return layers;
}

// ---- Joints ------------------------------------------------------------------------------

void PhysicsWorld::addJoint(Joint& j) {
    if (j.world_) return;
    j.world_ = this;
    // Taken as already seen, so that buildJoints does not mistake the first connected body for a
    // change.
    j.connectedSeen_ = j.connectedBody.get();
    joints_.push_back(&j);
    // The joint is only queued; its constraint is made during a step, once its bodies have joined
    // the world.
    jointsPending_ = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
    if (j.world_ != this) return;
    releaseJoint(j);
    eraseValue(joints_, &j);
    j.world_ = nullptr;
}

// With restToo the recorded frames are dropped and taken anew from where the bodies stand at the
// next build. Otherwise the new constraint holds them as before.
void PhysicsWorld::jointChanged(Joint& j, bool restToo) {
    releaseJoint(j);
    if (restToo) j.restKnown_ = false;
    jointsPending_ = true;
}

// Frees the constraint but keeps the recorded rest frames, so that a rebuilt one holds the same
// relation. Both bodies must still exist, as they are reached through the constraint to be woken.
// The static test also leaves out the fixed body that stands for the world.
void PhysicsWorld::releaseJoint(Joint& j) {
    if (!j.constraint_) return;
    world_->removeConstraint(j.constraint_.get());
    // The bodies it held may have been resting on it.
    for (btRigidBody* b : {&j.constraint_->getRigidBodyA(), &j.constraint_->getRigidBodyB()})
        if (!b->isStaticObject()) b->activate(true);
    j.constraint_.reset();
}

// Joints are matched by the bodies noted when their rest was recorded, since connectedBody may
// already name another one or nothing.
void PhysicsWorld::releaseJointsOf(const Rigidbody& rb, bool leaving) {
    for (Joint* j : joints_) {
        if (j->restBody_ != &rb && j->restConnected_ != &rb) continue;
        releaseJoint(*j);
        // A body that leaves the world takes the rest with it.
        if (leaving) j->restKnown_ = false;
        jointsPending_ = true;
    }
}

// Joints that are broken or still wait for a moving body have no constraint and are not counted.
size_t PhysicsWorld::activeJointCount() const {
    return size_t(std::count_if(joints_.begin(), joints_.end(),
                                [](const Joint* j) { return j->constraint_ != nullptr; }));
}

void PhysicsWorld::buildJoints() {
    // A connected body set or gone since the last step is noticed here.
    for (Joint* j : joints_) {
        Rigidbody* now = j->connectedBody.get();
        if (now == j->connectedSeen_) continue;
        releaseJoint(*j);
        j->restKnown_ = false;
        // What it held on to has gone: it lets go rather than hold to the world.
        j->broken_ = now == nullptr;
        // A later connected body differs from this one again, which clears broken_ and lets the
        // joint be built. A joint that never had one does not get here and is held to the world.
        j->connectedSeen_ = now;
        jointsPending_ = true;
    }
    if (!jointsPending_) return;
    // Cleared before the loop, because buildJoint sets it again for a joint whose bodies are not
    // ready, which brings another try in the next step.
    jointsPending_ = false;
    for (Joint* j : joints_)
        if (!j->constraint_ && !j->broken_) buildJoint(*j);
}

// Records the joint's frame once in each body's own frame and reuses it on later builds, so that a
// rebuild does not adopt a pose in which the bodies have drifted or sagged.
void PhysicsWorld::buildJoint(Joint& j) {
    Rigidbody* own = j.sceneObject().getComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.get();
    auto ready = [this](const Rigidbody* rb) { return rb && rb->world_ == this && rb->body_; };
    // Waits for its bodies to join the world.
    if (!ready(own) || (other && !ready(other)) || own == other) {
        jointsPending_ = true;
        return;
    }
    auto pose = [](const Rigidbody& rb) {
        const Transform& t = rb.transform();
        return toBt(t.position(), t.rotation());
    };
    if (!j.restKnown_ || j.restBody_ != own || j.restConnected_ != other) {
        const btTransform frame = j.frameInWorld();
        j.restA_ = pose(*own).inverse() * frame;
        // Without a second body the frame stays in world space. For an unrotated body at (0, 5, 0)
        // and a joint at (0, 6, 0), restA_ is (0, 1, 0) and restB_ is (0, 6, 0).
        j.restB_ = other ? pose(*other).inverse() * frame : frame;
        // Noted even if no constraint is made below: releaseJointsOf finds the joint by these two
        // and queues it again when either body is rebuilt.
        j.restBody_ = own;
        j.restConnected_ = other;
        j.restKnown_ = true;
    }
    // Nothing to hold while neither body moves by itself; made once one does.
    if (own->isKinematic_ && (!other || other->isKinematic_)) return;
    // Rest frames count from the object's origin, Bullet's from the centre of mass. Taking the
    // offset off only here lets the rest outlive a shift of the centre: (0, 1, 0) with the centre
    // at (0, 0.25, 0) becomes (0, 0.75, 0).
    auto inBody = [](const Rigidbody& rb, const btTransform& rest) {
        return btTransform(btMatrix3x3::getIdentity(), toBt(-rb.centerOfMass_)) * rest;
    };
    btRigidBody& b = other ? *other->body_ : btTypedConstraint::getFixedBody();
    const btTransform frameB = other ? inBody(*other, j.restB_) : j.restB_;
    j.constraint_ = j.makeConstraint(*own->body_, b, inBody(*own, j.restA_), frameB);
    j.applyLimits(*j.constraint_);
    // Bullet's flag says whether to disable collisions between the linked bodies, hence the
    // negation.
    world_->addConstraint(j.constraint_.get(), !j.enableCollision_);
    own->body_->activate(true);
    if (other) other->body_->activate(true);
}

// ---- Stepping ----------------------------------------------------------------------------

void PhysicsWorld::refreshChangedColliders() {
    // An object moved to another layer meets a different set of others.
    for (Rigidbody* rb : bodies_) {
        // Either the body's own object or one of its parts may have changed layer; a single
        // refilter covers them all.
        bool changed = rb->sceneObject().layer() != rb->layerSeen_;
        for (const Collider* part : rb->parts_)
            changed = changed || part->layer() != part->layerSeen_;
        if (changed) refilter(*rb);
    }
    for (Collider* c : colliders_) {
        if (c->object_ && c->layer() != c->layerSeen_) refilter(*c);
        const uint32_t v = c->transform().version();
        if (v == c->scaleVersion_) continue;
        c->scaleVersion_ = v;
        // The world's own write of a body's pose after a step never rescales it.
        if (c->body_ && &c->body_->sceneObject() == &c->sceneObject() &&
            c->body_->seenVersion_ == v)
            continue;
        // The version rises for moves as well, so the scale itself is compared before a new shape
        // is paid for. The rebuilds wait until the walk over the colliders is done.
        if (c->shape_ && !c->shapeMatchesScale()) rescaled_.push_back(c);
    }
    for (Collider* c : rescaled_) colliderChanged(*c);
    rescaled_.clear();
}

// Code that lifts a falling body (a navigation agent keeping it on its mesh, a teleport up)
// holds it up like a floor would: the speed of the fall goes, so that it does not pile up
// frame after frame while the body is put back each time.
void PhysicsWorld::holdUp(Rigidbody& rb, const Vec3& moved) {
    constexpr float kLeast = 1e-4f;  // above rounding of a position written back unchanged
    if (!rb.useGravity_ || glm::length(gravity_) <= 0) return;
    const Vec3 down = glm::normalize(gravity_);
    // Only a move against gravity counts as a lift; sideways and downward moves leave the velocity
    // alone.
    if (glm::dot(moved, down) > -kLeast) return;
    btRigidBody& body = *rb.body_;
    const Vec3 v = toVec3(body.getLinearVelocity());
    const float falling = glm::dot(v, down);
    // Removes just the falling part: with gravity along -Y, a velocity of (3, -4, 0) has falling =
    // 4 and becomes (3, 0, 0). A body already rising has a negative value and is not touched.
    if (falling > 0) body.setLinearVelocity(toBt(v - down * falling));
}

// Carries changes made by scene code into Bullet. Layers and scales come first because they may
// rebuild bodies, then the bodies' poses, then the colliders with their own objects. Matching
// versions are skipped, so what syncAfterStep wrote is not sent back.
void PhysicsWorld::syncBeforeStep() {
    refreshChangedColliders();
    for (Rigidbody* rb : bodies_) {
        btRigidBody* body = rb->body_.get();
        const Transform& t = rb->transform();
        const btTransform com(btMatrix3x3::getIdentity(), toBt(rb->centerOfMass_));
        if (t.version() != rb->seenVersion_) {
            const Vec3 placed = t.position();
            const btTransform pose = toBt(placed, t.rotation()) * com;
            body->setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose: Bullet derives its velocity from
            // the distance between the two, and with it pushes what stands in the way.
            if (!rb->isKinematic_) {
                body->setInterpolationWorldTransform(pose);
                body->activate(true);
                // The lift is measured from where the body was last placed, so this has to come
                // before placedAt_ is updated.
                holdUp(*rb, placed - rb->placedAt_);
            }
            rb->seenVersion_ = t.version();
            rb->placedAt_ = placed;
        }
        // Parts on child objects can move against the body. Their child poses are updated in
        // place, without a rebuild, and the centre of mass and inertia stay as they were.
        if (rb->partsOnOtherObjects_ && rb->compound_) {
            bool moved = false;
            for (size_t i = 0; i < rb->parts_.size(); ++i) {
                Collider& part = *rb->parts_[i];
                if (part.transform().version() == part.seenVersion_) continue;
                part.seenVersion_ = part.transform().version();
                btTransform local = poseInBody(*rb, part);
                local.setOrigin(local.getOrigin() - com.getOrigin());
                // The last argument holds back the recalculation of the compound's box, which is
                // done once after all the parts.
                rb->compound_->updateChildTransform(int(i), local, false);
                moved = true;
            }
            if (moved) rb->compound_->recalculateLocalAabb();
        }
        if (!rb->isKinematic_) {
            if (rb->constantLocalForce_ != Vec3(0)) {
                // The force is given in the body's axes and turned into world space. Bullet clears
                // forces after a step, so it is applied anew each time.
                body->applyCentralForce(body->getWorldTransform().getBasis() *
                                        toBt(rb->constantLocalForce_));
                body->activate(true);
            }
        }
        // Taken before the solver acts, as afterwards the speed of approach has been used up by
        // the contact; collision events are given this one.
        rb->stepStartVelocity_ = toVec3(body->getLinearVelocity());
    }
    for (Collider* c : colliders_) {
        if (!c->object_) continue;
        const uint32_t v = c->transform().version();
        if (v == c->seenVersion_) continue;
        c->seenVersion_ = v;
        const bool solid = !c->isTrigger_;
        // Woken at the old place and again at the new one: what rested on the collider has to
        // fall, and what it moved into has to be pushed out.
        if (solid) wakeAround(*c->object_);
        c->object_->setWorldTransform(worldPoseOf(*c));
        // The step does not refresh the boxes of static objects, so this one would stay behind at
        // the old place.
        world_->updateSingleAabb(c->object_.get());
        if (solid) wakeAround(*c->object_);
    }
}

void PhysicsWorld::syncAfterStep() {
    // Bodies further up come first in this list, so a nested body gets its own world pose after
    // its parent's write.
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic_) continue;
        const btRigidBody* body = rb->body_.get();
        // Bullet does not move a sleeping body, so its transform and version are left as they are.
        if (!body->isActive()) continue;
        // Takes the centre of mass off again: an unrotated body at (0, 6, 0) with its centre at
        // (0, 1, 0) gives an object at (0, 5, 0).
        const btTransform pose = body->getWorldTransform() *
                                 btTransform(btMatrix3x3::getIdentity(), toBt(-rb->centerOfMass_));
        Transform& t = rb->transform();
        const Vec3 placed = toVec3(pose.getOrigin());
        t.setPositionAndRotation(placed, toQuat(pose.getRotation()));
        // Read after the write, so the next sync does not take the world's own move for one made
        // by a script.
        rb->seenVersion_ = t.version();
        rb->placedAt_ = placed;
    }
}

// Remembered until the next beginFrame, so that exits caused by the teardown are not sent to
// objects of the scene being unloaded.
void PhysicsWorld::sceneUnloading(Engine&, const Scene& scene) {
    unloading_ = &scene;
}

void PhysicsWorld::beginFrame(Engine&) {
    // Scene loads are carried out just before this; their teardown is over.
    unloading_ = nullptr;
}

// Joints are built after the sync, because a rebuild there releases them. Callbacks come last,
// when the transforms hold the new poses and Bullet is not in the middle of a step, so that
// listeners may add or remove objects.
void PhysicsWorld::physicsStep(Engine&, float dt) {
    if (layersChanged_) refreshPairFilter();
    syncBeforeStep();
    buildJoints();
    // With zero sub-steps Bullet makes one step of exactly dt and keeps no leftover time of its
    // own; the caller sets the pace.
    world_->stepSimulation(dt, 0, dt);
    syncAfterStep();
    collectContacts();
    dispatchEvents();
}

// ---- Contacts and callbacks --------------------------------------------------------------

void PhysicsWorld::collectContacts() {
    // Turns Bullet's manifolds into touches, each a run of points of one collider pair, and sorts
    // them by pair. They are then merged with the sorted pairs_ of the step before: a pair in both
    // lists goes on, one only among the touches is new, and one only in pairs_ has ended. The
    // results are events for dispatchEvents and the pair list for the next step.
    touches_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // A manifold can exist without points while only the boxes overlap; it then adds no touch.
        const int n = m->getNumContacts();
        // A manifold's points normally all belong to one pair of colliders; runs of points
        // are kept apart in case they do not.
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = colliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = colliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The collider with the lower serial is a, so a pair has one key whichever way round
            // Bullet stored it. flipped is kept for turning the normal later.
            const bool flipped = c1->serial_ < c0->serial_;
            Collider* a = flipped ? c1 : c0;
            Collider* b = flipped ? c0 : c1;
            if (!touches_.empty()) {
                Touch& last = touches_.back();
                if (last.manifold == m && last.a == a && last.b == b &&
                    last.firstPoint + last.pointCount == j) {
                    ++last.pointCount;
                    continue;
                }
            }
            touches_.push_back(Touch{a, b, m, j, 1, flipped, uint32_t(touches_.size())});
        }
    }
    // Stable order: by pair, then by Bullet's own manifold and point order.
    auto key = [](const Touch& t) { return std::pair(t.a->serial_, t.b->serial_); };
    std::sort(touches_.begin(), touches_.end(), [&](const Touch& x, const Touch& y) {
        return key(x) != key(y) ? key(x) < key(y) : x.order < y.order;
    });

    nextPairs_.clear();
    events_.clear();
    contacts_.clear();
    auto velocityOf = [](const Collider* c) {
        // Triggers and colliders without a body count as standing still.
        return c->body_ && !c->isTrigger_ ? c->body_->stepStartVelocity_ : Vec3(0);
    };
    size_t i = 0, p = 0;
    while (i < touches_.size() || p < pairs_.size()) {
        // The smaller key goes first. Touches (1,2) and (3,4) against old pairs (1,2) and (2,5):
        // (1,2) goes on, (2,5) has ended, then (3,4) is new.
        const bool takeTouch =
            i < touches_.size() &&
            (p == pairs_.size() ||
             key(touches_[i]) <= std::pair(pairs_[p].a->serial_, pairs_[p].b->serial_));
        if (!takeTouch) {
            const Pair& gone = pairs_[p++];
            // Only a trigger pair whose enter reached a side gets an exit; solid contacts end
            // without a callback.
            if (gone.trigger && gone.heard)
                events_.push_back(Event{EventKind::TriggerExit, gone.a, gone.b});
            continue;
        }
        size_t end = i + 1;
        while (end < touches_.size() && key(touches_[end]) == key(touches_[i])) ++end;
        Collider* a = touches_[i].a;
        Collider* b = touches_[i].b;
        const bool trigger = a->isTrigger_ || b->isTrigger_;
        uint8_t heard = 0;
        if (p < pairs_.size() && pairs_[p].a == a && pairs_[p].b == b) {
            const Pair& before = pairs_[p++];
            // If a trigger flag was switched since the last step, the pair starts over: heard
            // stays 0, and a trigger pair that had been heard gets its exit before the collision
            // enter.
            if (before.trigger == trigger) {
                heard = before.heard;
            } else if (before.trigger && before.heard) {
                events_.push_back(Event{EventKind::TriggerExit, a, b});
            }
        }
        if (trigger) {
            events_.push_back(
                Event{heard ? EventKind::TriggerStay : EventKind::TriggerEnter, a, b});
        } else if (!heard) {
            Event e{EventKind::CollisionEnter, a, b,
                    contacts_.size(),          0, velocityOf(a) - velocityOf(b)};
            // Contact points are copied out now, because a callback that removes an object also
            // frees its manifolds.
            for (size_t k = i; k < end; ++k) {
                const Touch& t = touches_[k];
                for (int j = t.firstPoint; j < t.firstPoint + t.pointCount; ++j) {
                    const btManifoldPoint& mp = t.manifold->getContactPoint(j);
                    const btVector3 mid =
                        (mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f;
                    // Bullet's normal points from its second body to its first. Turned for flipped
                    // pairs, it points towards a in each sample.
                    const btVector3 n = t.flipped ? -mp.m_normalWorldOnB : mp.m_normalWorldOnB;
                    contacts_.push_back(ContactSample{toVec3(mid), toVec3(n)});
                }
            }
            e.contactCount = contacts_.size() - e.firstContact;
            events_.push_back(e);
        }
        // A new pair is stored with heard at 0; dispatchEvents marks the sides as they are told.
        nextPairs_.push_back(Pair{a, b, trigger, heard});
        i = end;
    }
    // Swapped before any callback runs, so that markHeard and sendExitsOf work on this step's
    // pairs.
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::dispatchEvents() {
    for (size_t i = 0; i < events_.size(); ++i) {
        // Copied, and its references are asked again before each side, as a callback may destroy
        // either collider.
        const Event e = events_[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        const bool exit = e.kind == EventKind::TriggerExit;
        auto bothThere = [&] {
            Collider* x = e.a.get();
            Collider* y = e.b.get();
            // An exit only needs both colliders to exist, since leaving the world may be its very
            // cause. Enter and stay also need both to be in this world still.
            return x && y && (exit || (x->world_ == this && y->world_ == this));
        };
        if (!bothThere()) continue;
        // Each side is marked before it hears the enter, so that a collider leaving from
        // inside a callback sends its exit to exactly the sides that heard the enter.
        const bool enter = e.kind == EventKind::TriggerEnter || e.kind == EventKind::CollisionEnter;
        if (enter) markHeard(*a, *b, kHeardA);
        if (e.kind == EventKind::CollisionEnter)
            sendCollision(e, true);
        else
            sendTrigger(e.kind, *a, *b);
        if (!bothThere()) continue;
        if (enter) markHeard(*a, *b, kHeardB);
        if (e.kind == EventKind::CollisionEnter)
            sendCollision(e, false);
        else
            sendTrigger(e.kind, *b, *a);
    }
}

// pairs_ is sorted by serials, which allows a binary search.
void PhysicsWorld::markHeard(const Collider& a, const Collider& b, uint8_t side) {
    const auto key = std::pair(a.serial_, b.serial_);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, auto k) {
        return std::pair(p.a->serial_, p.b->serial_) < k;
    });
    // The search stops at the first pair not below the key, which may be a different one if a
    // callback has taken this pair out; then nothing is marked.
    if (it != pairs_.end() && it->a == &a && it->b == &b) it->heard |= side;
}

namespace {
// Being deactivated, destroyed or unloaded with its scene: told nothing more.
bool goingAway(const SceneObject& o, const Scene* unloading) {
    if (!o.activeInHierarchy() || o.scene() == unloading) return true;
    // Destroying an object takes its children along, so the whole chain of parents is asked.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->pendingDestroy()) return true;
    return false;
}

// Calls the listeners on the collider's own object, then those on its body's object if that is
// another one. The moments() test comes before the dynamic_cast and spares it for components that
// do not listen.
template <class Call>
void forEachListener(Collider& self, uint32_t moment, const Scene* unloading, bool removal,
                     Call&& call) {
    auto visit = [&](SceneObject& o) {
        if (removal && goingAway(o, unloading)) return;
        const auto& list = o.components();
        // Walked by index with the size read anew, since a callback may add components and so
        // invalidate an iterator.
        for (size_t k = 0; k < list.size(); ++k) {
            Component* c = list[k].get();
            if (!(c->moments() & moment) || !c->isActiveAndEnabled()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) call(*b);
        }
    };
    SceneObject& own = self.sceneObject();
    visit(own);
    // The body is looked up after the first callbacks, which may have changed it.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->sceneObject() != &own)
        visit(rb->sceneObject());
}
}  // namespace

// Tells self's listeners about other. removal is set for exits sent by sendExitsOf and silences
// objects that are themselves going away.
void PhysicsWorld::sendTrigger(EventKind kind, Collider& self, Collider& other, bool removal) {
    forEachListener(self, kMomentTrigger, unloading_, removal, [&](Behaviour& b) {
        switch (kind) {
            case EventKind::TriggerEnter:
                b.onTriggerEnter(other);
                break;
            case EventKind::TriggerStay:
                b.onTriggerStay(other);
                break;
            // Only TriggerExit is left here, as dispatchEvents sends collision enters elsewhere.
            default:
                b.onTriggerExit(other);
                break;
        }
    });
}

// Fills one shared Collision for each call, so its contents last only for the callback; a listener
// that wants to keep the contacts has to copy them.
void PhysicsWorld::sendCollision(const Event& e, bool sideA) {
    Collider* self = sideA ? e.a.get() : e.b.get();
    Collider* other = sideA ? e.b.get() : e.a.get();
    if (!self || !other) return;
    Collision& c = collision_;
    c.collider = other;
    // For a body's collider this is the body's object, not the child object the collider sits on.
    c.sceneObject = other->body_ ? &other->body_->sceneObject() : &other->sceneObject();
    // Stored as a's velocity minus b's, so b's side gets the opposite sign. The normals below are
    // turned likewise and point towards self on both sides.
    c.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    c.contacts.clear();
    for (size_t k = 0; k < e.contactCount; ++k) {
        const ContactSample& s = contacts_[e.firstContact + k];
        c.contacts.push_back(ContactPoint{self, other, s.point, sideA ? s.normal : -s.normal});
    }
    forEachListener(*self, kMomentCollision, unloading_, false,
                    [&](Behaviour& b) { b.onCollisionEnter(c); });
}

void PhysicsWorld::sendExitsOf(Collider& c) {
    struct Gone {
        Ref<Collider> first;  // the pair's order, as in a step
        Ref<Collider> second;
        uint8_t heard;
    };
    // Collected with references before the first callback, which may change pairs_ or destroy a
    // collider; that is also why both are tested again between the two sides.
    std::vector<Gone> gone;
    for (const Pair& p : pairs_)
        if ((p.a == &c || p.b == &c) && p.trigger && p.heard)
            gone.push_back(Gone{Ref<Collider>(p.a), Ref<Collider>(p.b), p.heard});
    // Taken out before anyone is told, so the next step does not send these exits again and no
    // plain pointer to the leaving collider stays behind. The order of the rest is kept for the
    // binary search.
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
    for (const Gone& g : gone) {
        if (!g.first || !g.second) continue;
        if (g.heard & kHeardA) sendTrigger(EventKind::TriggerExit, *g.first, *g.second, true);
        if (!g.first || !g.second) continue;
        if (g.heard & kHeardB) sendTrigger(EventKind::TriggerExit, *g.second, *g.first, true);
    }
}

// ---- Queries -----------------------------------------------------------------------------

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
    // The direction may have any length above the tiny limit; distances are in world units all the
    // same.
    const btVector3 dir = normalized(direction);
    if (dir.isZero()) return false;
    // An infinite reach is cut to a finite end point, and a negative one becomes 0.
    maxDistance = std::clamp(maxDistance, 0.0f, kMaxQueryDistance);
    const btVector3 from = toBt(origin);
    const btVector3 to = from + dir * maxDistance;
    RayQuery q(from, to, layerMask, triggers);
    world_->rayTest(from, to, q);
    // On a miss hit keeps whatever the caller had in it.
    if (!q.collider) return false;
    hit.collider = q.collider;
    // The fraction is a share of the clamped reach: 0.25 of 40 units is a distance of 10.
    hit.distance = float(q.m_closestHitFraction) * maxDistance;
    hit.point = toVec3(from.lerp(to, q.m_closestHitFraction));
    hit.normal = toVec3(q.normal.normalized());
    return true;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) const {
    RaycastHit hit;
    return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, uint32_t layerMask,
                            QueryTriggers triggers) const {
    const float length = glm::length(to - from);
    // Two equal points give no direction and hit nothing. Otherwise the length is the reach, so
    // nothing beyond to is found.
    if (length <= 0) return false;
    return raycast(from, to - from, hit, length, layerMask, triggers);
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, uint32_t layerMask,
                            QueryTriggers triggers) const {
    RaycastHit hit;
    return linecast(from, to, hit, layerMask, triggers);
}

// Shared by the sphere and capsule casts: moves the shape along the direction without turning it
// and reports the first collider it meets.
bool PhysicsWorld::sweep(const btConvexShape& shape, const btQuaternion& rotation,
                         const Vec3& origin, const Vec3& direction, float maxDistance,
                         uint32_t layerMask, QueryTriggers triggers, RaycastHit& hit) const {
    const btVector3 dir = normalized(direction);
    if (dir.isZero()) return false;
    maxDistance = std::clamp(maxDistance, 0.0f, kMaxQueryDistance);
    const btTransform from(rotation, toBt(origin));
    const btTransform to(rotation, toBt(origin) + dir * maxDistance);
    // What the shape already overlaps where it starts is not a hit: a probe held against a
    // wall looks past that wall, and one starting inside a collider does not stop at once.
    sweepStartOverlaps_.clear();
    // The list is a member reused to spare allocations, so although the method is const, two
    // sweeps must not run at once on the same world.
    overlap(shape, from, layerMask, triggers, sweepStartOverlaps_);
    SweepQuery q(layerMask, triggers, sweepStartOverlaps_);
    world_->convexSweepTest(&shape, from, to, q);
    if (!q.collider) return false;
    hit.collider = q.collider;
    hit.distance = float(q.m_closestHitFraction) * maxDistance;
    hit.point = toVec3(q.point);
    hit.normal = toVec3(q.normal.normalized());
    return true;
}

size_t PhysicsWorld::overlap(const btCollisionShape& shape, const btTransform& pose,
                             uint32_t layerMask, QueryTriggers triggers,
                             std::vector<Collider*>& out) const {
    // A local object that is never added to the world. It carries no tag, and its address is how
    // OverlapQuery tells it from the other side.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    // Results are appended, so the count returned covers only what this call added.
    const size_t before = out.size();
    OverlapQuery q(probe, layerMask, triggers, out);
    world_->contactTest(&probe, q);
    return out.size() - before;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              RaycastHit& hit, float maxDistance, uint32_t layerMask,
                              QueryTriggers triggers) const {
    // The minimum keeps a zero or negative radius from making a shape without size.
    btSphereShape shape(std::max(radius, 1e-4f));
    return sweep(shape, btQuaternion::getIdentity(), origin, direction, maxDistance, layerMask,
                 triggers, hit);
}

bool PhysicsWorld::capsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                               const Vec3& direction, RaycastHit& hit, float maxDistance,
                               uint32_t layerMask, QueryTriggers triggers) const {
    radius = std::max(radius, 1e-4f);
    const Vec3 axis = point2 - point1;
    const float length = glm::length(axis);
    // Bullet's capsule height runs between the cap centres, without the caps: points 2 apart with
    // radius 0.5 make a capsule 3 long in all.
    btCapsuleShape shape(radius, length);
    // Bullet's capsule stands on Y; turn it onto the line between the two cap centres.
    btQuaternion rotation = btQuaternion::getIdentity();
    // Two points that coincide have no axis; the capsule is then practically a sphere and needs no
    // turning.
    if (length > 1e-6f) rotation = shortestArcQuat(btVector3(0, 1, 0), toBt(axis / length));
    return sweep(shape, rotation, (point1 + point2) * 0.5f, direction, maxDistance, layerMask,
                 triggers, hit);
}

size_t PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                   uint32_t layerMask, QueryTriggers triggers) const {
    btSphereShape shape(std::max(radius, 1e-4f));
    return overlap(shape, btTransform(btQuaternion::getIdentity(), toBt(center)), layerMask,
                   triggers, out);
}

const std::vector<DebugLine>& PhysicsWorld::debugLines() {
    debugLines_.clear();
    DebugLineCollector collector(debugLines_);
    world_->setDebugDrawer(&collector);
    world_->debugDrawWorld();
    // The collector lives only in this call, so Bullet must not keep its address. The list
    // returned is refilled by the next call.
    world_->setDebugDrawer(nullptr);
    return debugLines_;
}

}  // namespace yk
