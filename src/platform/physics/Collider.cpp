/*
 * Holds the collider's side of its link with PhysicsWorld and answers geometry questions about it.
 * Enabling offers the collider to the world; while world_ is set, each setter that really changes
 * a value reports it there, and otherwise the value is just stored. The bounds and navigation
 * methods read the transform at the moment of the call, so they do not depend on a physics step
 * having run.
 */
#include "Collider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletDynamicsCommon.h>

#include "BulletMath.h"
#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace yk {

Collider::~Collider() {
    // Needed when the collider is destroyed while still registered, as the world would otherwise
    // keep working with a dead object.
    if (world_) world_->removeCollider(*this);
}

void Collider::reflect(FieldList<Collider>& f) {
    f.property<bool>(
        "isTrigger", [](const Collider& c) { return c.isTrigger(); },
        [](Collider& c, const bool& on) { c.setTrigger(on); });
    f.property<Vec3>(
        "center", [](const Collider& c) { return c.center(); },
        [](Collider& c, const Vec3& v) { c.setCenter(v); });
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_) world_->colliderChanged(*this);
}

void Collider::setCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    if (world_) world_->colliderChanged(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

int Collider::layer() const {
    return sceneObject().layer();
}

namespace {
bool sameScale(const Vec3& a, const Vec3& b) {
    const Vec3 d = glm::abs(a - b);
    // The tolerance grows with the scale: at (100, 100, 100) the length is about 173, so each axis
    // may differ by about 0.017. Below length 1 it stays at 0.0001.
    const float tolerance = 1e-4f * std::max(1.0f, glm::length(b));
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}
}  // namespace

bool Collider::shapeMatchesScale() const {
    return shape_ && sameScale(transform().lossyScale(), shapeScale_);
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    const Vec3 position = t.position();
    std::unique_ptr<btCollisionShape> own;
    const btCollisionShape* shape = shape_.get();
    // Between steps the object may have been rescaled; the box follows it at once.
    if (!shapeMatchesScale()) {
        // Made for this call only and freed on return; shape_ is left as it was. For a mesh
        // collider this copies the mesh and builds its tree again, so repeated calls in this state
        // are costly.
        own = makeShape(t.lossyScale());
        shape = own.get();
    }
    if (!shape) return Bounds{position, position};
    const Quat rotation = t.rotation();
    // The offset is scaled before it is turned: centre (1, 0, 0) at scale 2 lies 2 units along the
    // object's rotated x axis.
    const Vec3 origin = position + rotation * (center_ * t.lossyScale());
    btVector3 lo, hi;
    shape->getAabb(bullet::toBt(origin, rotation * shapeRotation()), lo, hi);
    return Bounds{bullet::toVec3(lo), bullet::toVec3(hi)};
}

Mat4 Collider::shapeToWorld() const {
    const Transform& t = transform();
    const Quat q = t.rotation();
    return glm::translate(Mat4(1.0f), t.position() + q * (center_ * t.lossyScale())) *
           glm::mat4_cast(q * shapeRotation());
}

bool Collider::isStaticSolid() const {
    if (isTrigger_ || !enabled() || !sceneObject().activeInHierarchy()) return false;
    // A collider that cannot join a body counts as static even below a Rigidbody, so the walk up
    // the parents is skipped.
    if (!canJoinBody()) return true;
    // The walk starts at the collider's own object. A disabled Rigidbody does not end it; an
    // enabled one further up still makes the collider part of a moving body.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (const Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return false;
    return true;
}

void Collider::appendNavGeometry(NavGeometry& out) const {
    if (isStaticSolid()) appendShapeTriangles(out);
}

void Collider::appendShapeTriangles(NavGeometry& out) const {
    const std::unique_ptr<btCollisionShape> shape = makeShape(transform().lossyScale());
    // The cast below is valid only for convex shapes. A concave shape adds nothing here, which is
    // why MeshCollider overrides this method.
    if (!shape || !shape->isConvex()) return;
    const auto* convex = static_cast<const btConvexShape*>(shape.get());
    btShapeHull hull(convex);
    if (!hull.buildHull(convex->getMargin())) return;
    const Mat4 toWorld = shapeToWorld();
    const btVector3* vertices = hull.getVertexPointer();
    const unsigned int* indices = hull.getIndexPointer();
    // Three indices make one face. In the test below, a + b + c is three times the face's centre
    // and only the sign of the product counts: negative means the face looks inward, and swapping
    // b and c reverses it.
    for (int i = 0; i + 2 < hull.numIndices(); i += 3) {
        Vec3 a = bullet::toVec3(vertices[indices[i]]);
        Vec3 b = bullet::toVec3(vertices[indices[i + 1]]);
        Vec3 c = bullet::toVec3(vertices[indices[i + 2]]);
        // The hull is convex around the shape's origin: turn each face to look away from it.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) std::swap(b, c);
        out.addTriangle(Vec3(toWorld * Vec4(a, 1)), Vec3(toWorld * Vec4(b, 1)),
                        Vec3(toWorld * Vec4(c, 1)));
    }
}

void Collider::onEnable() {
    if (auto* world = engine().module<PhysicsWorld>()) world->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace yk
