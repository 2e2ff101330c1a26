#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {

class Animator;
class Rigidbody;

// A ragdoll for the humanoid skeleton of the Animator on the same object, made from the
// shared bone names: bodies on the hips, spine, head, upper and lower arms and legs, each
// with a collider along its bone and a joint to the nearest body above it (ball joints with
// cone limits at the spine, neck, shoulders and hips; hinges at the elbows and knees). Sizes
// come from the skeleton's rest pose, so any model with these bone names gets a ragdoll that
// fits it; a missing bone leaves its body out.
//
// The bodies start kinematic with trigger colliders, on `layer`, so that they follow the
// animation; whoever wakes the ragdoll makes them dynamic and solid. Components already on a
// bone are kept (the data may give a body its own mass or shape).
class Ragdoll : public Component {
public:
    float mass = 60;  // of the whole figure, shared out among the parts
    int layer = 8;
    // Turning drag of each part, so that a body lying on the ground comes to rest.
    float angularDrag = 2;

    static void reflect(FieldList<Ragdoll>& f);

    // Makes the bodies, once the Animator has its model; true once they exist.
    bool build();
    bool built() const { return built_; }
    // The parts' bodies, the root's first.
    const std::vector<Ref<Rigidbody>>& bodies() const { return bodies_; }
    // Where a direction of the figure at rest (+z: the way it faces, +y: up) points now, by
    // the root bone's pose.
    Vec3 rootDirection(const Vec3& restDirection) const;

    void onStart() override { build(); }

private:
    Animator* animator() const;

    bool built_ = false;
    std::vector<Ref<Rigidbody>> bodies_;
    // The root bone's rest rotation in the character's frame.
    Quat rootRest_{1, 0, 0, 0};
};

}  // namespace yk
