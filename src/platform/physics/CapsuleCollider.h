#pragma once

#include "Collider.h"

namespace yk {

// A capsule standing on the object's Y axis; `height` counts both caps.
class CapsuleCollider : public Collider {
public:
    static void reflect(FieldList<CapsuleCollider>& f);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace yk
