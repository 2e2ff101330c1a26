#pragma once

#include "Collider.h"

namespace yk {

// A capsule along `direction` in the object's frame (its Y axis unless set otherwise);
// `height` counts both caps. The object's scale along the direction stretches the height, the
// largest of the others the radius.
class CapsuleCollider : public Collider {
public:
    static void reflect(FieldList<CapsuleCollider>& f);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    const Vec3& direction() const { return direction_; }
    void setDirection(const Vec3& direction);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Quat shapeRotation() const override { return shapeRotation_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 direction_{0, 1, 0};
    Quat shapeRotation_{1, 0, 0, 0};
};

}  // namespace yk
