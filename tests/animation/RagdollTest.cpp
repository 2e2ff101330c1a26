// The humanoid ragdoll made from the bone names of the generated ninja: which bodies, shapes
// and joints it makes, and how the woken figure falls, lies and holds together.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AnimationTestSupport.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace yk;

namespace {

// Each part's bone and the bone of the body its joint hangs on.
const std::map<std::string, std::string> kParts = {
    {"hips", ""},
    {"spine", "hips"},
    {"head", "spine"},
    {"upperArm_L", "spine"},
    {"lowerArm_L", "upperArm_L"},
    {"upperArm_R", "spine"},
    {"lowerArm_R", "upperArm_R"},
    {"upperLeg_L", "hips"},
    {"lowerLeg_L", "upperLeg_L"},
    {"upperLeg_R", "hips"},
    {"lowerLeg_R", "upperLeg_R"},
};

struct RagdollWorld : test::AnimationWorld {
    PhysicsWorld* physics = nullptr;
    Ragdoll* ragdoll = nullptr;

    RagdollWorld() {
        registerPhysicsTypes(engine.types());
        physics = &engine.addModule(std::make_unique<PhysicsWorld>());
        SceneObject& floor = engine.persistentScene().createObject("Floor");
        floor.transform().setPosition(Vec3(0, -0.5f, 0));
        floor.addComponent<BoxCollider>()->setSize(Vec3(40, 1, 40));
        spawn(test::ninja(), nullptr);
        ragdoll = character->addComponent<Ragdoll>();
    }
    Transform& bone(const std::string& name) { return *animator->boneTransform(name); }
    Rigidbody* body(const std::string& name) {
        return bone(name).sceneObject().getComponent<Rigidbody>();
    }
    // As the player controller wakes it: bodies dynamic, shapes solid, parts passing through
    // each other.
    void wake(const Vec3& velocity = Vec3(0)) {
        physics->ignoreLayerCollision(8, 8);
        for (const Ref<Rigidbody>& b : ragdoll->bodies()) {
            b->setKinematic(false);
            b->sceneObject().getComponent<Collider>()->setTrigger(false);
            b->setVelocity(velocity);
        }
    }
};

TEST(Ragdoll, MakesABodyShapeAndJointOnEachNamedBone) {
    RagdollWorld w;
    ASSERT_TRUE(w.ragdoll->build());
    EXPECT_TRUE(w.ragdoll->build()) << "a second build changes nothing";
    ASSERT_EQ(w.ragdoll->bodies().size(), kParts.size());
    EXPECT_EQ(&w.ragdoll->bodies().front()->sceneObject(), &w.bone("hips").sceneObject());
    float mass = 0;
    for (const auto& [name, parent] : kParts) {
        SCOPED_TRACE(name);
        Rigidbody* rb = w.body(name);
        ASSERT_NE(rb, nullptr);
        mass += rb->mass();
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_EQ(rb->sceneObject().layer(), 8);
        const Collider* shape = rb->sceneObject().getComponent<Collider>();
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(shape->isTrigger());
        const Joint* joint = rb->sceneObject().getComponent<Joint>();
        if (parent.empty()) {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->connectedBody.get(), w.body(parent));
        const bool hinge = name.starts_with("lower");
        EXPECT_EQ(dynamic_cast<const HingeJoint*>(joint) != nullptr, hinge);
        EXPECT_EQ(dynamic_cast<const ConeTwistJoint*>(joint) != nullptr, !hinge);
    }
    EXPECT_NEAR(mass, w.ragdoll->mass, 1e-3f);
    // Bones without a part of their own ride on the body above them.
    EXPECT_EQ(w.bone("chest").sceneObject().getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(w.bone("foot_L").sceneObject().getComponent<Rigidbody>(), nullptr);
    EXPECT_NE(w.bone("head").sceneObject().getComponent<SphereCollider>(), nullptr);
}

// The shapes follow the skeleton: a limb's capsule runs from its joint to the next one, the
// pelvis spans the hips, the head's ball sits above the neck.
TEST(Ragdoll, ShapesSpanTheirBones) {
    RagdollWorld w;
    ASSERT_TRUE(w.ragdoll->build());
    w.frames(1);
    auto inside = [](const Bounds& b, const Vec3& p, float slack) {
        return glm::all(glm::greaterThanEqual(p, b.min - slack)) &&
               glm::all(glm::lessThanEqual(p, b.max + slack));
    };
    const struct {
        const char* bone;
        const char* next;
    } limbs[] = {{"upperLeg_L", "lowerLeg_L"},
                 {"lowerLeg_R", "foot_R"},
                 {"upperArm_R", "lowerArm_R"},
                 {"lowerArm_L", "hand_L"},
                 {"spine", "neck"}};
    for (const auto& limb : limbs) {
        SCOPED_TRACE(limb.bone);
        const Bounds b = w.bone(limb.bone).sceneObject().getComponent<Collider>()->bounds();
        EXPECT_TRUE(inside(b, w.bone(limb.bone).position(), 0.01f));
        EXPECT_TRUE(inside(b, w.bone(limb.next).position(), 0.01f));
        // Thin across: no wider than a limb.
        const Vec3 size = b.max - b.min;
        EXPECT_LT(std::min(size.x, size.z), 0.3f);
    }
    const Bounds pelvis = w.bone("hips").sceneObject().getComponent<Collider>()->bounds();
    EXPECT_TRUE(inside(pelvis, w.bone("upperLeg_L").position(), 0.01f));
    EXPECT_TRUE(inside(pelvis, w.bone("upperLeg_R").position(), 0.01f));
    const Bounds head = w.bone("head").sceneObject().getComponent<Collider>()->bounds();
    EXPECT_GT(head.min.y, w.bone("neck").position().y);
}

// Woken a metre above the floor, the figure drops, lies on the floor without sinking into it,
// holds together at every joint, keeps its knees and elbows bending the natural way, and comes
// to rest.
TEST(Ragdoll, AWokenFigureFallsLiesStillAndHoldsTogether) {
    RagdollWorld w;
    ASSERT_TRUE(w.ragdoll->build());
    w.character->transform().setPosition(Vec3(0, 1, 0));
    w.frames(1);
    std::map<std::string, float> restLength;
    for (const auto& [name, parent] : kParts)
        if (!parent.empty())
            restLength[name] = glm::distance(w.bone(name).position(), w.bone(parent).position());
    const Vec3 headAtRest = w.bone("head").position();
    w.wake(Vec3(1.5f, 0, 0.5f));
    float worstStretch = 0;
    for (int i = 0; i < 200; ++i) {
        w.frames(1);
        for (const auto& [name, parent] : kParts) {
            ASSERT_GT(w.bone(name).position().y, -0.05f) << name << " in the floor at frame " << i;
            if (parent.empty()) continue;
            // The joint holds: bones keep their distance to the bone they hang on.
            const float stretch =
                std::abs(glm::distance(w.bone(name).position(), w.bone(parent).position()) -
                         restLength[name]);
            worstStretch = std::max(worstStretch, stretch);
        }
        for (const char* hinge : {"lowerLeg_L", "lowerLeg_R", "lowerArm_L", "lowerArm_R"}) {
            const float angle = w.bone(hinge).sceneObject().getComponent<HingeJoint>()->angle();
            // Knees bend back, elbows forward; a blow against the limit gives a little.
            const bool knee = std::string(hinge).starts_with("lowerLeg");
            ASSERT_GE(angle, knee ? -3 - 15 : -140 - 15) << hinge << " at frame " << i;
            ASSERT_LE(angle, knee ? 140 + 15 : 5 + 15) << hinge << " at frame " << i;
        }
    }
    // A hard landing stretches a joint by a few centimetres for a step or two, no more.
    EXPECT_LT(worstStretch, 0.06f);
    EXPECT_LT(w.bone("head").position().y, headAtRest.y - 1.2f) << "the figure lies down";
    EXPECT_LT(w.bone("hips").position().y, 0.35f);
    EXPECT_LT(glm::length(w.body("hips")->velocity()), 0.1f);
    EXPECT_LT(glm::length(w.body("lowerLeg_L")->velocity()), 0.15f);
}

// A direction of the standing figure follows the root bone: lying on its back, the figure's
// front faces up.
TEST(Ragdoll, RootDirectionFollowsTheRootBone) {
    RagdollWorld w;
    ASSERT_TRUE(w.ragdoll->build());
    w.frames(1);
    EXPECT_LT(math::angle(w.ragdoll->rootDirection(axis::kForward), axis::kForward), 0.5f);
    w.character->transform().setRotation(glm::angleAxis(-glm::half_pi<float>(), axis::kRight));
    EXPECT_LT(math::angle(w.ragdoll->rootDirection(axis::kForward), axis::kUp), 0.5f);
    EXPECT_LT(math::angle(w.ragdoll->rootDirection(axis::kUp), -axis::kForward), 0.5f);
}

}  // namespace
