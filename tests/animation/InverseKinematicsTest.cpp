// The inverse-kinematics pass: feet on goals by two-bone IK, body position, look-at.

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/core/MathUtil.h"

namespace yk {
namespace {

using nlohmann::json;
using test::AnimationWorld;

// Idle on the base layer, then a foot layer and a head layer that only run IK passes.
json ikController() {
    // The order of the layers fixes the indices the tests use: Base 0, Feet 1, NoIk 2, Head 3.
    // Base and NoIk leave out ikPass, so that the callback can be shown to skip them.
    return json::parse(R"({
      "layers": [
        {"name": "Base", "stateMachine": {"name": "Base", "defaultState": "Idle",
          "states": [{"name": "Idle", "clip": "idle"}]}},
        {"name": "Feet", "weight": 1, "ikPass": true},
        {"name": "NoIk"},
        {"name": "Head", "ikPass": true}
      ]
    })");
}

// Stands in for game code that steers IK. A test sets the fields between frames, and the callback
// hands them to the Animator during the next frame, so a change shows in the bones only after
// world.frames has run. Body and feet are handled in the pass of layer 1, the look in that of
// layer 3. A part whose switch is off is not set at all.
class IkDriver : public Behaviour {
public:
    // Grows by one entry per callback and is never cleared, so it records the order over all
    // frames so far.
    std::vector<int> layers;
    bool placeLeft = false, placeRight = false, moveBody = false, look = false;
    Vec3 leftGoal{0}, rightGoal{0}, bodyGoal{0}, lookTarget{0};
    float leftWeight = 1, lookWeight = 1, lookClamp = 0, lookBody = 0;

    void onAnimatorIK(int layer) override {
        layers.push_back(layer);
        // The driver has to sit on the same object as the Animator, as the pointer is used without
        // a check.
        auto* a = sceneObject().getComponent<Animator>();
        if (layer == 1) {
            if (moveBody) a->setBodyPosition(bodyGoal);
            if (placeLeft) {
                a->setFootGoal(Animator::Foot::Left, leftGoal);
                a->setFootGoalWeight(Animator::Foot::Left, leftWeight);
            }
            if (placeRight) {
                a->setFootGoal(Animator::Foot::Right, rightGoal);
                a->setFootGoalWeight(Animator::Foot::Right, 1);
            }
        }
        if (layer == 3 && look) {
            a->setLookAtPosition(lookTarget);
            // The third and fourth weights stay at 1 and 0; tests vary the overall weight, the
            // body's share and the clamp.
            a->setLookAtWeight(lookWeight, lookBody, 1, 0, lookClamp);
        }
    }
};

struct Ik : ::testing::Test {
    AnimationWorld world;
    Animator* a = nullptr;
    IkDriver* driver = nullptr;
    void SetUp() override {
        // Spawning comes first, since the next line attaches the driver to the character it leaves
        // in world.character.
        a = &world.spawn(test::ninja(), test::controller(ikController()));
        driver = world.character->addComponent<IkDriver>();
    }
    Vec3 boneAt(const char* name) { return a->boneTransform(name)->position(); }
};

TEST_F(Ik, EachLayerWithAPassCallsBackWithItsIndex) {
    world.frames(2);
    // Two frames, each calling layer 1 and then layer 3.
    EXPECT_EQ(driver->layers, (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(Ik, FootLandsOnItsGoalWithinACentimetre) {
    world.frames(1);
    // Measured with the driver still idle, so this is where the clip alone puts the foot.
    const Vec3 foot = boneAt("foot_L");
    struct Case {
        Vec3 offset;  // from the animated foot
    };
    // The goals are all offsets from that one measured position, and each replaces the last
    // without a reset, so the leg must also solve from one goal straight to the next.
    for (const Case c : {Case{{0, 0.2f, 0}}, Case{{0, 0.3f, 0.25f}}, Case{{0.1f, 0.1f, -0.2f}},
                         Case{{-0.15f, 0.05f, 0.1f}}, Case{{0, 0.45f, 0.35f}}}) {
        driver->placeLeft = true;
        driver->leftGoal = foot + c.offset;
        world.frames(1);
        EXPECT_LT(glm::length(boneAt("foot_L") - driver->leftGoal), 0.01f)
            << c.offset.x << " " << c.offset.y << " " << c.offset.z;
        // The knee bends forward, not backward.
        EXPECT_GT(boneAt("lowerLeg_L").z, boneAt("upperLeg_L").z - 0.01f);
    }
}

TEST_F(Ik, GoalsAreWorldPositionsWhereverTheCharacterStands) {
    // Off the origin and turned so that forward is +X: a goal wrongly read in the character's own
    // space would miss by far more than a centimetre.
    world.character->transform().setPositionAndRotation({3, 1, -2}, math::euler(0, 90, 0));
    world.frames(1);
    const Vec3 foot = boneAt("foot_R");
    driver->placeRight = true;
    driver->rightGoal = foot + Vec3(0.2f, 0.25f, 0);  // forward of a character facing +X
    world.frames(1);
    EXPECT_LT(glm::length(boneAt("foot_R") - driver->rightGoal), 0.01f);
    // The other foot stays where the clip put it.
    driver->placeRight = false;
    world.frames(1);
    // Once the driver stops setting the goal, the right foot is back at its animated place, so a
    // goal does not linger into later frames.
    EXPECT_LT(glm::length(boneAt("foot_R") - foot), 0.01f);
}

TEST_F(Ik, WeightBlendsTowardTheGoalAndAnOutOfReachGoalStretchesTheLeg) {
    world.frames(1);
    const Vec3 foot = boneAt("foot_L");
    driver->placeLeft = true;
    driver->leftGoal = foot + Vec3(0, 0.3f, 0.2f);
    driver->leftWeight = 0.5f;
    world.frames(1);
    // At weight 0.5 the foot covers half of the offset: (0, 0.3, 0.2) becomes (0, 0.15, 0.1).
    EXPECT_LT(glm::length(boneAt("foot_L") - (foot + Vec3(0, 0.15f, 0.1f))), 0.01f);

    driver->leftWeight = 1;
    // About 3.2 units from the hip, while the leg reaches roughly 0.85.
    driver->leftGoal = boneAt("upperLeg_L") + Vec3(0, -3, 1);
    world.frames(1);
    // Read again after the frame, so that direction and length are measured from the hip of the
    // same pose as the foot.
    const Vec3 hip = boneAt("upperLeg_L");
    const Vec3 toGoal = glm::normalize(driver->leftGoal - hip);
    const Vec3 toFoot = boneAt("foot_L") - hip;
    // A dot product of 0.999 allows about 2.6 degrees between the leg and the line to the goal.
    EXPECT_GT(glm::dot(glm::normalize(toFoot), toGoal), 0.999f);
    EXPECT_NEAR(glm::length(toFoot), 0.85f, 0.01f);  // thigh and shin, nearly straight
}

TEST_F(Ik, BodyPositionMovesTheHips) {
    world.frames(1);
    const Vec3 hips = boneAt("hips");
    driver->moveBody = true;
    driver->bodyGoal = hips + Vec3(0, -0.12f, 0.05f);
    world.frames(1);
    EXPECT_LT(glm::length(boneAt("hips") - driver->bodyGoal), 1e-3f);
    EXPECT_LT(glm::length(a->bodyPosition() - driver->bodyGoal), 1e-3f);
}

// Where the head looks: its forward axis (+Z at rest) in the world.
Vec3 headForward(Animator& a) {
    return a.boneTransform("head")->rotation() * axis::kForward;
}

TEST_F(Ik, LookAtTurnsTheHeadToTheTarget) {
    world.frames(1);
    const Vec3 head = boneAt("head");
    struct Case {
        Vec3 offset;
    };
    for (const Case c : {Case{{2, 0, 2}}, Case{{-1, 0.5f, 1}}, Case{{0, -0.8f, 1.5f}}}) {
        driver->look = true;
        driver->lookTarget = head + c.offset;
        world.frames(1);
        // Taken from the head's position after the pass, because that is where it is looking from
        // now.
        const Vec3 want = glm::normalize(driver->lookTarget - boneAt("head"));
        EXPECT_LT(math::angle(headForward(*a), want), 3.0f)
            << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    }
}

TEST_F(Ik, LookAtClampLimitsTheTurnAndWeightZeroLeavesTheHead) {
    world.frames(1);
    const Vec3 animated = headForward(*a);
    // Three units behind the head, with a sideways shift so that the target is not exactly
    // opposite the look, where no single direction of turn would be the shortest.
    const Vec3 behind = boneAt("head") - animated * 3.0f + Vec3(0.5f, 0, 0);
    driver->look = true;
    driver->lookTarget = behind;
    driver->lookClamp = 0.5f;  // at most 90 degrees from the animated look
    world.frames(1);
    const float turned = math::angle(headForward(*a), animated);
    EXPECT_LT(turned, 91.0f);
    // The lower bound shows that the head did turn up to the limit, rather than giving up on a
    // target it cannot face.
    EXPECT_GT(turned, 80.0f);

    // The target and the switch stay set, so the weight alone has to cancel the look.
    driver->lookWeight = 0;
    world.frames(1);
    EXPECT_LT(math::angle(headForward(*a), animated), 1.0f);
}

TEST_F(Ik, BodyWeightTurnsTheChestWithTheHead) {
    world.frames(1);
    const Quat chestBefore = a->boneTransform("chest")->rotation();
    driver->look = true;
    // About 76 degrees to the side, enough for a shared turn to show clearly in the chest.
    driver->lookTarget = boneAt("head") + Vec3(2, 0, 0.5f);
    world.frames(1);
    // With lookBody still 0 the chest should keep to the clip; the one degree allowed below leaves
    // room for the idle motion.
    const float headOnly = math::angle(chestBefore, a->boneTransform("chest")->rotation());
    driver->lookBody = 1;
    world.frames(1);
    const float withBody = math::angle(chestBefore, a->boneTransform("chest")->rotation());
    EXPECT_LT(headOnly, 1.0f);
    EXPECT_GT(withBody, 20.0f);
    // Turning the chest carries the head along, so the head's own turn has to make up just the
    // remainder and not overshoot.
    const Vec3 want = glm::normalize(driver->lookTarget - boneAt("head"));
    EXPECT_LT(math::angle(headForward(*a), want), 3.0f) << "the head still ends on the target";
}

}  // namespace
}  // namespace yk
