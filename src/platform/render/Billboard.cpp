/*
 * Gives the object the main camera's rotation, or just its heading, in the late update; without a
 * main camera the last rotation stays.
 */
#include "Billboard.h"

#include <cmath>

#include "../core/MathUtil.h"
#include "../core/SceneObject.h"
#include "Camera.h"

namespace yk {

void Billboard::onLateUpdate() {
    const Camera* camera = Camera::main(engine());
    if (!camera) return;
    const Quat view = camera->transform().rotation();
    if (!upright) {
        transform().setRotation(view);
        return;
    }
    const Vec3 forward = view * axis::kForward;
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return;  // straight down or up
    // Yaw from the flattened view: forward (0.7, -0.7, 0) gives 90 degrees.
    transform().setRotation(math::euler(0, std::atan2(forward.x, forward.z) * math::kRadToDeg, 0));
}

void Billboard::reflect(FieldList<Billboard>& f) {
    f.field("upright", &Billboard::upright);
}

}  // namespace yk
