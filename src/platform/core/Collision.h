#pragma once

#include <vector>

#include "MathTypes.h"

namespace yk {

class Collider;
class SceneObject;

struct ContactPoint {
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
};

// What a behaviour is told when its body starts touching another one.
struct Collision {
    Collider* collider = nullptr;  // the other side
    SceneObject* sceneObject = nullptr;  // the other side's object
    Vec3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;
};

}  // namespace yk
