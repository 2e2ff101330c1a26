// Root motion, blend trees, layers and culling of the Animator on the generated ninja.

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "modelgen/GltfFileBuilder.h"
#include "platform/core/MathUtil.h"

namespace yk {
namespace {

using nlohmann::json;
using test::AnimationWorld;

// Builds the smallest controller: one layer with one state that plays the clip, and no
// transitions. In a nlohmann initializer list, a list of string-keyed pairs becomes an object, so
// the extra braces around the layer and around the state are what make "layers" and "states"
// arrays.
json oneClip(const std::string& clip) {
    return {{"parameters", json::array()},
            {"layers",
             {{{"name", "Base"},
               {"stateMachine",
                {{"name", "Base"},
                 {"defaultState", "Move"},
                 {"states", {{{"name", "Move"}, {"clip", clip}}}}}}}}}};
}

// The on-foot locomotion blend: stick axes place the blend on the plane.
json moveTree(bool withArmsLayer = false) {
    // Positions are stick values. Half a stick gives a walk in each of the four directions, while
    // a full stick has a clip of its own only forwards, where it is the run.
    json c = json::parse(R"({
      "parameters": [{"name": "AxisX", "type": "float"}, {"name": "AxisY", "type": "float"}],
      "layers": [{"name": "Base", "stateMachine": {"name": "Base", "defaultState": "MoveTree",
        "states": [{"name": "MoveTree", "tag": "MoveTree", "blendTree": {
          "type": "2D", "parameterX": "AxisX", "parameterY": "AxisY",
          "children": [
            {"clip": "idle", "position": [0, 0]},
            {"clip": "walking", "position": [0, 0.5]},
            {"clip": "run", "position": [0, 1]},
            {"clip": "walking_back", "position": [0, -0.5]},
            {"clip": "walking_left", "position": [-0.5, 0]},
            {"clip": "walking_right", "position": [0.5, 0]}
          ]}}]}}]
    })");
    // The arms layer comes after Base and so gets index 1. It starts at weight 0, which leaves the
    // base pose as it is until a test raises the weight.
    if (withArmsLayer)
        c["layers"].push_back(json::parse(R"({"name": "Arms", "weight": 0.0,
          "stateMachine": {"name": "Arms", "defaultState": "Cheer",
            "states": [{"name": "Cheer", "clip": "Victory"}]}})"));
    return c;
}

// Takes the root motion itself, as the player does in its on-foot modes.
class RootMotionTaker : public Behaviour {
public:
    Vec3 moved{0, 0, 0};
    // Sum of the turns in degrees. The angle carries no direction, so a turn to the left and one
    // to the right add up instead of cancelling out.
    float turned = 0;
    int calls = 0;
    // Having this hook on the character hands the motion over: the Animator then leaves the object
    // where it is. The deltas cover one frame each, so they are summed to get the whole path.
    void onAnimatorMove() override {
        auto* a = sceneObject().getComponent<Animator>();
        moved += a->deltaPosition();
        turned += glm::degrees(glm::angle(a->deltaRotation()));
        ++calls;
    }
};

TEST(RootMotion, WalkingForOneSecondCoversItsSpeedInTheFacingDirection) {
    struct Case {
        float yaw;
        Vec3 direction;
    };
    for (const Case c : {Case{0, {0, 0, 1}}, Case{90, {1, 0, 0}}, Case{180, {0, 0, -1}}}) {
        AnimationWorld world;
        world.spawn(test::ninja(), test::controller(oneClip("walking")));
        // The turn is set before the first frame, so the whole path is walked in the new
        // direction.
        world.character->transform().setRotation(math::euler(0, c.yaw, 0));
        const Vec3 start = world.character->transform().position();
        // 50 frames of 0.02 s make the one second, in which the walk covers 1.5 units.
        world.frames(50);
        const Vec3 moved = world.character->transform().position() - start;
        // The dot product is the distance along the facing direction; the next check takes that
        // part away and measures what is left as drift. At yaw 90, a move of (1.5, 0, 0.005) gives
        // 1.5 along X and a drift of 0.005.
        EXPECT_NEAR(glm::dot(moved, c.direction), 1.5f, 0.03f) << "yaw " << c.yaw;
        EXPECT_NEAR(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0.0f, 0.01f)
            << "yaw " << c.yaw;
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    }
}

TEST(RootMotion, ClipsTravelAtTheirSpeeds) {
    struct Case {
        const char* clip;
        Vec3 velocity;
    };
    for (const Case c : {Case{"run", {0, 0, 4}}, Case{"walking_back", {0, 0, -1.5f}},
                         Case{"walking_left", {-1.5f, 0, 0}}, Case{"run_right", {3.5f, 0, 0}},
                         Case{"idle", {0, 0, 0}}, Case{"punch01", {0, 0, 0}}}) {
        AnimationWorld world;
        world.spawn(test::ninja(), test::controller(oneClip(c.clip)));
        auto* taker = world.character->addComponent<RootMotionTaker>();
        world.frames(25);  // half a second
        // Half of the velocity is due after 25 frames, so the run's 4 units a second must give 2.
        // Taking the length of the difference checks all three axes at once.
        EXPECT_NEAR(glm::length(taker->moved - c.velocity * 0.5f), 0.0f, 0.03f) << c.clip;
        // Moving backwards or sideways must not turn the character; it keeps facing forward.
        EXPECT_NEAR(taker->turned, 0.0f, 0.01f) << c.clip;
    }
}

TEST(RootMotion, ABehaviourThatTakesItLeavesTheObjectWhereItIs) {
    AnimationWorld world;
    world.spawn(test::ninja(), test::controller(oneClip("run")));
    auto* taker = world.character->addComponent<RootMotionTaker>();
    world.frames(50);
    // The hook runs once per frame, so no motion is reported twice or left out.
    EXPECT_EQ(taker->calls, 50);
    EXPECT_NEAR(taker->moved.z, 4.0f, 0.05f);
    EXPECT_EQ(world.character->transform().position(), Vec3(0));
}

TEST(RootMotion, ThePoseStaysInPlaceWhileTheRootTravels) {
    AnimationWorld world;
    Animator& a = world.spawn(test::ninja(), test::controller(oneClip("run")));
    world.character->addComponent<RootMotionTaker>();
    Transform* hips = a.boneTransform("hips");
    ASSERT_TRUE(hips);
    for (int i = 0; i < 40; ++i) {
        world.frames(1);
        // The hips are checked relative to their parent after every frame. In these 40 frames, or
        // 0.8 s, the run travels about 3.2 units, which would show up in z if the travel were left
        // in the pose as well.
        EXPECT_NEAR(hips->localPosition().x, 0.0f, 1e-4f);
        EXPECT_NEAR(hips->localPosition().z, 0.0f, 1e-4f);
        // The bob stays in the pose (the run's hips sink up to a dozen centimetres as a foot
        // lands).
        EXPECT_NEAR(hips->localPosition().y, 0.98f, 0.13f);
    }
}

TEST(BlendTree2D, StickAxesChooseTheLocomotion) {
    struct Case {
        float x, y;
        Vec3 velocity;
    };
    // Each pair of axes lies exactly on a child of the tree, so the result must match that clip
    // alone. The run lasts one second, which lets the distance be compared with the velocity
    // directly.
    for (const Case c : {Case{0, 0, {0, 0, 0}}, Case{0, 1, {0, 0, 4}}, Case{0, 0.5f, {0, 0, 1.5f}},
                         Case{0, -0.5f, {0, 0, -1.5f}}, Case{0.5f, 0, {1.5f, 0, 0}},
                         Case{-0.5f, 0, {-1.5f, 0, 0}}}) {
        AnimationWorld world;
        Animator& a = world.spawn(test::ninja(), test::controller(moveTree()));
        auto* taker = world.character->addComponent<RootMotionTaker>();
        a.setFloat("AxisX", c.x);
        a.setFloat("AxisY", c.y);
        world.frames(50);
        EXPECT_NEAR(glm::length(taker->moved - c.velocity), 0.0f, 0.05f)
            << "axes " << c.x << ", " << c.y;
        EXPECT_TRUE(a.currentStateInfo(0).isTag("MoveTree"));
    }
}

TEST(BlendTree2D, SpeedRisesSteadilyWithTheStick) {
    // Starts below zero so that the idle clip, which travels nowhere, passes the first strict
    // comparison.
    float previous = -1;
    // 0.25 and 0.75 lie between two clips, idle and walking or walking and run, so they test real
    // blends and not only the clips themselves.
    for (float y : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        AnimationWorld world;
        Animator& a = world.spawn(test::ninja(), test::controller(moveTree()));
        auto* taker = world.character->addComponent<RootMotionTaker>();
        a.setFloat("AxisY", y);
        world.frames(50);
        EXPECT_GT(taker->moved.z, previous) << y;
        previous = taker->moved.z;
    }
}

TEST(Layers, AnUpperLayerBlendsOverTheBaseByItsWeight) {
    AnimationWorld world;
    Animator& a = world.spawn(test::ninja(), test::controller(moveTree(true)));
    ASSERT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.layerIndex("Arms"), 1);
    EXPECT_FLOAT_EQ(a.layerWeight(1), 0.0f);
    Transform* arm = a.boneTransform("upperArm_R");
    ASSERT_TRUE(arm);
    // With the arms layer at weight 0, these frames give the arm's rotation from the base layer
    // alone, which the later poses are compared with.
    world.frames(10);
    const Quat base = arm->localRotation();

    a.setLayerWeight(1, 1.0f);
    // A new weight shows in the bones only after a frame has posed them again.
    world.frames(1);
    const Quat full = arm->localRotation();
    // The cheering arm is raised far from the idle arm.
    EXPECT_GT(math::angle(base, full), 90.0f);

    a.setLayerWeight(1, 0.5f);
    world.frames(1);
    const Quat half = arm->localRotation();
    // At half weight the arm must be clearly away from both ends, which rules out a layer that
    // merely switches on or off.
    EXPECT_GT(math::angle(base, half), 20.0f);
    EXPECT_GT(math::angle(full, half), 20.0f);

    // The base layer always has full weight.
    a.setLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(a.layerWeight(0), 1.0f);
}

TEST(Culling, AnUnseenCharacterSkipsWhatItsModeSays) {
    struct Case {
        // The flags tell what goes on while unseen: root motion on the object, rotation of the
        // bones, and the clip's time.
        Animator::CullingMode mode;
        bool moves, poses, advances;
    };
    for (const Case c : {Case{Animator::CullingMode::AlwaysAnimate, true, true, true},
                         Case{Animator::CullingMode::CullUpdateTransforms, true, false, true},
                         Case{Animator::CullingMode::CullCompletely, false, false, false}}) {
        AnimationWorld world;
        Animator& a = world.spawn(test::ninja(), test::controller(oneClip("walking")));
        a.cullingMode = c.mode;
        // One frame while still visible gives the character a pose and a clip time to compare
        // with.
        world.frames(1);
        a.setVisible(false);
        Transform* knee = a.boneTransform("lowerLeg_L");
        const Quat kneeBefore = knee->localRotation();
        const float timeBefore = a.currentStateInfo(0).normalizedTime;
        const Vec3 before = world.character->transform().position();
        world.frames(12);
        // Comparing the outcome with the flag checks both ways: what should go on must change, and
        // what is culled must stay exactly equal. In CullUpdateTransforms the object travels on
        // although its knee holds still.
        EXPECT_EQ(world.character->transform().position() != before, c.moves) << int(c.mode);
        EXPECT_EQ(knee->localRotation() != kneeBefore, c.poses) << int(c.mode);
        EXPECT_EQ(a.currentStateInfo(0).normalizedTime > timeBefore, c.advances) << int(c.mode);
    }
}

TEST(Animator, ADisabledAnimatorHoldsStill) {
    AnimationWorld world;
    Animator& a = world.spawn(test::ninja(), test::controller(oneClip("run")));
    world.frames(2);
    a.setEnabled(false);
    const Vec3 before = world.character->transform().position();
    const float t = a.currentStateInfo(0).normalizedTime;
    world.frames(10);
    // Exact equality is meant here: neither the position nor the clip time may creep while the
    // component is disabled.
    EXPECT_EQ(world.character->transform().position(), before);
    EXPECT_EQ(a.currentStateInfo(0).normalizedTime, t);
    a.setEnabled(true);
    world.frames(10);
    // Ten frames are 0.2 s, or about 0.8 units at the run's 4 units a second, well over the 0.5
    // asked for.
    EXPECT_GT(world.character->transform().position().z, before.z + 0.5f);
}

}  // namespace
}  // namespace yk

namespace yk {
namespace {

// As many tools export: bones in centimetres and Z up, under a turned and scaled armature.
TEST(RootMotion, IsMeasuredInModelAxesUnderAnExportersArmature) {
    test::TempDir dir("armature");
    modelgen::GltfFileBuilder file;
    // The turn by -90 degrees about X takes the file's Z to the model's Y, and its -Y to the
    // model's Z. With the scale of 0.01, hips at (0, 0, 98) stand at (0, 0.98, 0) in the model.
    const int armature = file.addNode("Armature", -1, Vec3(0), math::euler(-90, 0, 0));
    file.setScale(armature, Vec3(0.01f));
    const int hips = file.addNode("hips", armature, {0, 0, 98});
    file.setSkin({hips}, {Mat4(1.0f)});
    modelgen::GltfFileBuilder::Channel ch;
    ch.node = hips;
    // 150 along -Y in one second become 1.5 units along Z once the armature's turn and scale are
    // applied.
    ch.translations = {{0, 0, 98}, {0, -150, 98}};  // forward is -Y under this armature
    file.addAnimation("walk", true, false, {0.0f, 1.0f}, {ch}, {});
    std::string error;
    ASSERT_TRUE(file.write(dir.file("armature.glb"), error)) << error;
    auto model = Model::loadFile(dir.file("armature.glb"), error);
    ASSERT_TRUE(model) << error;

    AnimationWorld world;
    Animator& a = world.spawn(model, test::controller(oneClip("walk")));
    world.frames(25);
    const Vec3 moved = world.character->transform().position();
    // 25 frames are half of the one-second clip, so half of the 1.5 units is due.
    EXPECT_NEAR(moved.z, 0.75f, 0.01f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    // The hips keep their height in the pose and do not run off.
    const Vec3 hipsInModel = a.boneTransform("hips")->position() - moved;
    // The object's own travel was subtracted above, so this is the pose alone: 98 times 0.01 is
    // the height.
    EXPECT_NEAR(hipsInModel.y, 0.98f, 1e-3f);
    EXPECT_NEAR(hipsInModel.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace yk

namespace yk {
namespace {

TEST(BlendTree1D, ThresholdsBlendNeighboursAndClampAtTheEnds) {
    // The children are listed with the higher threshold first, so the blend must not depend on
    // thresholds rising in file order.
    const json c = json::parse(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Rate", "type": "float",
                      "default": 1}],
      "layers": [{"name": "Base", "stateMachine": {"name": "Base", "defaultState": "Move",
        "states": [{"name": "Move", "speedParameter": "Rate", "blendTree": {
          "type": "1D", "parameter": "Speed",
          "children": [{"clip": "run", "threshold": 1}, {"clip": "walking", "threshold": 0}]}}]}}]
    })");
    struct Case {
        float speed, rate, metres;  // over one second
    };
    // Speeds of -1 and 3 lie outside the thresholds 0 and 1 and give the plain walk and run. The
    // rate scales the travel: 2 turns the walk's 1.5 into 3, and 0 stops the run.
    for (const Case k : {Case{-1, 1, 1.5f}, Case{0, 1, 1.5f}, Case{1, 1, 4.0f}, Case{3, 1, 4.0f},
                         Case{0, 2, 3.0f}, Case{1, 0, 0.0f}}) {
        AnimationWorld world;
        Animator& a = world.spawn(test::ninja(), test::controller(c));
        auto* taker = world.character->addComponent<RootMotionTaker>();
        a.setFloat("Speed", k.speed);
        a.setFloat("Rate", k.rate);
        world.frames(50);
        EXPECT_NEAR(taker->moved.z, k.metres, 0.05f) << k.speed << " at rate " << k.rate;
    }
    // Half-way: both clips share one normalized time, so the travel lies between theirs.
    AnimationWorld world;
    Animator& a = world.spawn(test::ninja(), test::controller(c));
    auto* taker = world.character->addComponent<RootMotionTaker>();
    // Rate is not set in this world, so its default of 1 from the controller applies.
    a.setFloat("Speed", 0.5f);
    world.frames(50);
    // The bounds lie 0.1 inside the walk's 1.5 and the run's 4, so playing either clip alone would
    // fail.
    EXPECT_GT(taker->moved.z, 1.6f);
    EXPECT_LT(taker->moved.z, 3.9f);
}

}  // namespace
}  // namespace yk
