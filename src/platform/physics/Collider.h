#pragma once

#include <btBulletDynamicsCommon.h>
#include <cstdint>

#include <memory>

#include "Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/MathTypes.h"
#include "platform/core/TypeInfo.h"
#include "platform/navigation/NavGeometryProvider.h"

namespace yk {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. A solid collider joins the body of its nearest ancestor with a
// Rigidbody (as one part of that body's compound shape); without one it is static. A trigger
// is always a volume of its own that follows its object. Either way it answers queries and
// callbacks as itself: its own object, tag, layer and enabled flag.
// Static solid colliders are the level's walkable geometry: a navigation surface above them
// bakes their shapes into its mesh.
class Collider : public Component, public NavGeometryProvider {
public:
    ~Collider() override;
    static void reflect(FieldList<Collider>& f);

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local frame.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    int layer() const;
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_; }
    // World-space box around the shape (empty at the object's position when it has none).
    Bounds bounds() const;

    // Solid, enabled, on an active object, and not moving with a body: level geometry.
    bool isStaticSolid() const;
    // Adds the shape's triangles, in world space, when the collider is static and solid.
    void appendNavGeometry(NavGeometry& out) const override;

    void onEnable() override;
    void onDisable() override;

    // The shape at the given world scale, centred on the collider's origin; null when the
    // collider's data cannot make one.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    // Bullet cannot move concave triangle meshes as part of a body; those stay static.
    virtual bool canJoinBody() const { return true; }
    // How the shape made by makeShape is turned in the object's frame.
    virtual Quat shapeRotation() const { return Quat(1, 0, 0, 0); }

protected:
    // A size changed: the Bullet shape is rebuilt.
    void shapeChanged();
    // The shape's triangles in world space, faces pointing outward. By default the hull of
    // the Bullet shape; exact shapes override it.
    virtual void appendShapeTriangles(NavGeometry& out) const;
    // Where the shape sits in the world: the object's pose moved by the centre offset. The
    // object's scale is already part of the shape.
    Mat4 shapeToWorld() const;
    // The built shape was made at the object's current scale.
    bool shapeMatchesScale() const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool isTrigger_ = false;
    Vec3 center_{0};

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 shapeScale_{1};  // the object's scale when shape_ was made
    uint32_t scaleVersion_ = 0;
    int layerSeen_ = 0;
    // Set for a static collider or a trigger: the collider's own Bullet object.
    std::unique_ptr<btCollisionObject> object_;
    int childIndex_ = -1;
    uint64_t serial_ = 0;
    uint32_t seenVersion_ = 0;
    size_t slot_ = 0;
};

}  // namespace yk
