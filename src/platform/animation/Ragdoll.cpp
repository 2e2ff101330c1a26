/*
 * Turns a bound, animated skeleton into jointed physics parts. build puts the bone objects into
 * the rest pose, then walks the part table, measuring each part in model space and converting it
 * to the bone's own space before adding body, collider and joint. It can be called again until it
 * succeeds; after that it returns at once. It also stores the root's rest rotation, which
 * rootDirection needs to tell how far the figure has turned.
 */
#include "Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "Animator.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace yk {
namespace {

// AlongBone runs from the bone's origin to its tip bone, Across joins two other bones, and Ball
// sits above the bone and needs neither.
enum class Shape { AlongBone, Across, Ball };
enum class Link { None, Cone, Hinge };

// One part of the figure. Sizes are in hip heights (the hips' rest height above the feet),
// axes in the figure's frame at rest (+x right, +y up, +z the way it faces); an axis of zero
// means along the bone.
struct Part {
    const char* bone;
    Shape shape;
    const char* tip;   // where the bone's collider ends (or, across, its other end)
    const char* from;  // across: where it begins
    float extend;      // share of the bone's length added beyond the tip (hands, feet)
    float radius;
    float mass;  // share of the whole
    Link link;
    Vec3 axis;
    Vec3 secondary;
    float limit1, limit2, limit3;  // cone: swing 1, swing 2, twist; hinge: lower, upper
};

// A marker, not a direction: build swaps it for the bone's own direction. It must not reach
// localDirection, where normalizing a zero vector gives no valid result.
constexpr Vec3 kAlong{0};
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kForward{0, 0, 1};

// Parents before children. A bent knee turns the shin back (a positive turn about +x), a bent
// elbow the forearm forward.
const Part kParts[] = {
    {"hips", Shape::Across, "upperLeg_R", "upperLeg_L", 0, 0.12f, 0.15f, Link::None, kAlong, kAlong,
     0, 0, 0},
    {"spine", Shape::AlongBone, "neck", nullptr, 0, 0.13f, 0.25f, Link::Cone, kUp, kRight, 30, 20,
     20},
    {"head", Shape::Ball, nullptr, nullptr, 0, 0.11f, 0.08f, Link::Cone, kUp, kRight, 40, 25, 40},
    {"upperArm_L", Shape::AlongBone, "lowerArm_L", nullptr, 0, 0.05f, 0.035f, Link::Cone, kAlong,
     kForward, 80, 80, 30},
    {"lowerArm_L", Shape::AlongBone, "hand_L", nullptr, 0.35f, 0.045f, 0.03f, Link::Hinge, kRight,
     kForward, -140, 5, 0},
    {"upperArm_R", Shape::AlongBone, "lowerArm_R", nullptr, 0, 0.05f, 0.035f, Link::Cone, kAlong,
     kForward, 80, 80, 30},
    {"lowerArm_R", Shape::AlongBone, "hand_R", nullptr, 0.35f, 0.045f, 0.03f, Link::Hinge, kRight,
     kForward, -140, 5, 0},
    {"upperLeg_L", Shape::AlongBone, "lowerLeg_L", nullptr, 0, 0.075f, 0.11f, Link::Cone, kAlong,
     kRight, 70, 35, 15},
    {"lowerLeg_L", Shape::AlongBone, "foot_L", nullptr, 0.1f, 0.06f, 0.085f, Link::Hinge, kRight,
     kForward, -3, 140, 0},
    {"upperLeg_R", Shape::AlongBone, "lowerLeg_R", nullptr, 0, 0.075f, 0.11f, Link::Cone, kAlong,
     kRight, 70, 35, 15},
    {"lowerLeg_R", Shape::AlongBone, "foot_R", nullptr, 0.1f, 0.06f, 0.085f, Link::Hinge, kRight,
     kForward, -3, 140, 0},
};

// A ball sits this far above the head bone, in hip heights.
constexpr float kHeadLift = 0.09f;

// Each column is brought to unit length first, because quat_cast expects a pure rotation and scale
// in the matrix would distort the result.
Quat rotationOf(const Mat4& m) {
    return glm::normalize(glm::quat_cast(glm::mat3(
        glm::normalize(Vec3(m[0])), glm::normalize(Vec3(m[1])), glm::normalize(Vec3(m[2])))));
}

}  // namespace

// build reads these values while it makes the parts and does nothing on later calls, so a change
// after that does not reach the existing bodies.
void Ragdoll::reflect(FieldList<Ragdoll>& f) {
    f.field("mass", &Ragdoll::mass)
        .field("layer", &Ragdoll::layer)
        .field("angularDrag", &Ragdoll::angularDrag);
}

Animator* Ragdoll::animator() const {
    return sceneObject().getComponent<Animator>();
}

// Undoes the root's rest rotation, then applies its present one, so a root bone whose own axes are
// tilted at rest still gives directions of the figure. Without a bound root it falls back to the
// character's rotation.
Vec3 Ragdoll::rootDirection(const Vec3& restDirection) const {
    const Animator* a = animator();
    const Transform* root = a && a->pose().bound() ? a->pose().bone(0) : nullptr;
    if (!root) return transform().rotation() * restDirection;
    return root->rotation() * (glm::inverse(rootRest_) * restDirection);
}

bool Ragdoll::build() {
    if (built_) return true;
    Animator* a = animator();
    if (!a || !a->pose().bound()) return false;
    const SkeletonPose& pose = a->pose();
    const Skeleton& sk = pose.model()->skeleton;
    const int n = sk.size();
    if (n == 0) return false;

    std::vector<BonePose> rest(static_cast<size_t>(n));
    std::vector<Mat4> model(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rest[i] = sk.bones[i].rest;
    sk.modelSpace(rest.data(), model.data());
    rootRest_ = rotationOf(model[0]);
    // The joints take their rest from the bones' poses when they are first made: the rest pose.
    for (int i = 0; i < n; ++i)
        if (Transform* t = pose.bone(i)) {
            // Only the scene objects move here; the pose's own local array is untouched, so its
            // next writeBones replaces the rest pose again.
            t->setLocalPosition(rest[i].position);
            t->setLocalRotation(rest[i].rotation);
            t->setLocalScale(rest[i].scale);
        }

    const int hips = sk.find(bones::kHips);
    // Hips resting at 0.9 make the spine's radius 0.13 * 0.9 = 0.117. Missing hips, or hips at 0.1
    // or lower, give a unit of 1 so that the parts don't shrink to nothing.
    const float unit = hips >= 0 && model[hips][3].y > 0.1f ? model[hips][3].y : 1.0f;
    // Indexed by bone rather than by part, so that the joint step can look up bodies while
    // climbing the skeleton.
    std::vector<Rigidbody*> bodyOf(static_cast<size_t>(n), nullptr);
    bodies_.clear();

    for (const Part& part : kParts) {
        const int i = sk.find(part.bone);
        SceneObject* object = i >= 0 && pose.bone(i) ? &pose.bone(i)->sceneObject() : nullptr;
        if (!object) continue;
        const Mat4& m = model[i];
        const Mat4 toBone = glm::inverse(m);
        // Collider sizes are set in the bone's space, so model lengths are divided by the bone's
        // scale: 0.05 on a bone scaled by 0.01 becomes 5. The first column stands for all three,
        // which assumes uniform scale; the floor prevents a division by zero.
        const float scale = std::max(glm::length(Vec3(m[0])), 1e-6f);
        // Gives another bone's rest position in this bone's space, or false when the part names no
        // such bone or the skeleton lacks it.
        auto local = [&](const char* name, Vec3& out) {
            const int j = name ? sk.find(name) : -1;
            if (j < 0) return false;
            out = Vec3(toBone * model[j][3]);
            return true;
        };
        auto localDirection = [&](const Vec3& figure) {
            return glm::normalize(glm::inverse(glm::mat3(m)) * figure);
        };
        const float radius = part.radius * unit / scale;

        Vec3 start(0), end(0);
        // A part whose end bones are missing is dropped before anything is added to its object;
        // parts below it join to the next body further up.
        if (part.shape == Shape::AlongBone && !local(part.tip, end)) continue;
        if (part.shape == Shape::Across && (!local(part.from, start) || !local(part.tip, end)))
            continue;
        // A forearm of length 0.25 with extend 0.35 reaches 0.3375, which covers the hand. For a
        // ball both ends stay at zero.
        end = start + (end - start) * (1 + part.extend);

        object->setLayer(layer);
        auto* body = object->getComponent<Rigidbody>();
        // The table's shares add up to 1, so a mass of 60 gives the spine 15. A body that was
        // already there keeps its own mass and drag, but is still made kinematic below.
        if (!body) {
            body = object->addComponent<Rigidbody>();
            body->setMass(mass * part.mass);
            body->setAngularDrag(angularDrag);
        }
        body->setKinematic(true);
        if (!object->getComponent<Collider>()) {
            if (part.shape == Shape::Ball) {
                auto* ball = object->addComponent<SphereCollider>();
                ball->setRadius(radius);
                // Up is taken in the figure's frame and turned into the bone's axes, so the ball
                // sits above the head bone however that bone is oriented.
                ball->setCenter(localDirection(kUp) * (kHeadLift * unit / scale));
                ball->setTrigger(true);
            } else {
                auto* capsule = object->addComponent<CapsuleCollider>();
                const Vec3 span = end - start;
                capsule->setDirection(span);
                capsule->setRadius(radius);
                // Along a bone the capsule ends at both joints; across, its caps reach over.
                const float length = glm::length(span);
                // With hips at 0.9 the radius is 0.108, so thighs 0.2 apart give a height of 0.2 +
                // 0.216 = 0.416.
                capsule->setHeight(part.shape == Shape::Across ? length + 2 * radius : length);
                capsule->setCenter((start + end) * 0.5f);
                capsule->setTrigger(true);
            }
        }
        // Recorded before the joint step, so that the hips, which have no joint of their own, can
        // still be found as a parent.
        bodyOf[size_t(i)] = body;
        bodies_.emplace_back(body);

        if (part.link == Link::None) continue;
        Rigidbody* parentBody = nullptr;
        // Climbs past bones without a body, such as a chest between upper arm and spine. This
        // relies on the table listing parents first, since a body not made yet would be passed
        // over.
        for (int p = sk.bones[i].parent; p >= 0 && !parentBody; p = sk.bones[p].parent)
            parentBody = bodyOf[size_t(p)];
        // With no body above, the part stays unjointed; a joint already on the bone is kept as it
        // is.
        if (!parentBody || object->getComponent<Joint>()) continue;
        const Vec3 axis =
            part.axis == kAlong ? glm::normalize(end - start) : localDirection(part.axis);
        const Vec3 secondary = localDirection(part.secondary);
        Joint* joint = nullptr;
        if (part.link == Link::Cone) {
            auto* cone = object->addComponent<ConeTwistJoint>();
            cone->setLimits(part.limit1, part.limit2, part.limit3);
            joint = cone;
        } else {
            auto* hinge = object->addComponent<HingeJoint>();
            hinge->setUseLimits(true);
            hinge->setLimits(part.limit1, part.limit2);
            joint = hinge;
        }
        joint->setAxis(axis);
        joint->setSecondaryAxis(secondary);
        joint->setConnectedBody(parentBody);
    }
    // One body is enough to count as built. With none, a later call tries again.
    built_ = !bodies_.empty();
    return built_;
}

}  // namespace yk
