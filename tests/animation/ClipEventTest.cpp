// Clip events: a clip's (time, operation, argument) calls the operation on its object.

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "modelgen/GltfFileBuilder.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace yk {
namespace {

using nlohmann::json;
using test::AnimationWorld;

// A one-bone model with a looping 1 s clip "wave" carrying three events, and a clip "cue"
// that animates nothing and only calls operations.
std::string writeEventModel(const test::TempDir& dir) {
    modelgen::GltfFileBuilder file;
    const int hips = file.addNode("hips", -1, {0, 1, 0});
    file.setSkin({hips}, {glm::translate(Mat4(1.0f), Vec3(0, -1, 0))});
    modelgen::GltfFileBuilder::Channel ch;
    ch.node = hips;
    ch.rotations = {Quat(1, 0, 0, 0), glm::angleAxis(0.5f, axis::kRight), Quat(1, 0, 0, 0)};
    file.addAnimation(
        "wave", true, false, {0.0f, 0.5f, 1.0f}, {ch},
        {{0.25f, "onStep", "left"}, {0.5f, "onMark", ""}, {0.75f, "onStep", "right"}});
    const int other = file.addNode("cameraPath", -1, {0, 0, 0});
    modelgen::GltfFileBuilder::Channel path;
    path.node = other;
    path.translations = {Vec3(0), Vec3(0, 0, 1)};
    file.addAnimation("cue", false, false, {0.0f, 0.4f}, {path},
                      {{0.2f, "onMark", ""}, {1.5f, "onStep", "end"}});
    const std::string out = dir.file("events.glb");
    std::string error;
    if (!file.write(out, error)) throw std::runtime_error(error);
    return out;
}

class EventReceiver : public Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<int> frames;
    int frame = 0;
    void onStep(std::string foot) {
        calls.push_back("step " + foot);
        frames.push_back(frame);
    }
    void onMark() {
        calls.push_back("mark");
        frames.push_back(frame);
    }
    void onUpdate() override { ++frame; }
    static void reflect(FieldList<EventReceiver>& f) {
        f.operation("onStep", &EventReceiver::onStep).operation("onMark", &EventReceiver::onMark);
    }
};

struct ClipEvents : ::testing::Test {
    test::TempDir dir{"events"};
    AnimationWorld world;
    std::shared_ptr<Model> model;
    void SetUp() override {
        world.engine.types().add<EventReceiver>("EventReceiver");
        std::string error;
        model = Model::loadFile(writeEventModel(dir), error);
        ASSERT_TRUE(model) << error;
    }
    json stateWith(const std::string& clip) {
        return {{"layers",
                 {{{"name", "Base"},
                   {"stateMachine",
                    {{"name", "Base"},
                     {"defaultState", "S"},
                     {"states", {{{"name", "S"}, {"clip", clip}}}}}}}}}};
    }
};

TEST_F(ClipEvents, ClipKeepsItsEventsInTimeOrder) {
    const AnimationClip* wave = model->findClip("wave");
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->events.size(), 3u);
    EXPECT_FLOAT_EQ(wave->events[0].time, 0.25f);
    EXPECT_EQ(wave->events[0].operation, "onStep");
    EXPECT_EQ(wave->events[0].argument, "left");
    EXPECT_TRUE(wave->events[1].argument.is_null());
    EXPECT_TRUE(wave->loop);
    // A clip of only a non-bone channel and events lasts until its last event.
    const AnimationClip* cue = model->findClip("cue");
    ASSERT_TRUE(cue);
    EXPECT_FLOAT_EQ(cue->duration, 1.5f);
}

TEST_F(ClipEvents, AnAnimatorCallsTheOperationsOncePerPass) {
    world.spawn(model, test::controller(stateWith("wave")));
    auto* receiver = world.character->addComponent<EventReceiver>();
    world.frames(100);  // two loops of 1 s
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"step left", "mark", "step right",
                                                         "step left", "mark", "step right"}));
    // At 0.02 s a frame, the event at 0.25 s falls in the frame that reaches 0.26 s.
    ASSERT_FALSE(receiver->frames.empty());
    EXPECT_EQ(receiver->frames[0], 13);
}

TEST_F(ClipEvents, ANonLoopingClipFiresItsLastEventAtItsEnd) {
    world.spawn(model, test::controller(stateWith("cue")));
    auto* receiver = world.character->addComponent<EventReceiver>();
    world.frames(150);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"mark", "step end"}));
}

TEST_F(ClipEvents, TheClipPlayerCallsThemToo) {
    SceneObject& o = world.engine.persistentScene().createObject("Bystander");
    auto* receiver = o.addComponent<EventReceiver>();
    auto* player = o.addComponent<ClipPlayer>();
    player->setModel(model);
    ASSERT_TRUE(player->play("wave"));
    world.frames(50);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"step left", "mark", "step right"}));
}

TEST_F(ClipEvents, AnEventNobodyTakesIsLoggedAndSkipped) {
    std::vector<std::string> lines;
    const int id = Log::addListener([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    world.spawn(model, test::controller(stateWith("wave")));
    world.frames(150);  // three loops, six unanswered steps
    Log::removeListener(id);
    int named = 0;
    for (const std::string& l : lines)
        named += l.find("onStep") != std::string::npos && l.find("Ninja") != std::string::npos;
    EXPECT_EQ(named, 1) << "one line, not one per loop";
}

}  // namespace
}  // namespace yk

namespace yk {
namespace {

// A cut scene's kind of file: no skeleton, a camera flying along a path, and events.
TEST(NodeAnimation, ClipsMoveTheNodesOfAModelWithoutASkin) {
    test::TempDir dir("nodes");
    modelgen::GltfFileBuilder file;
    const int rig = file.addNode("Rig", -1, {0, 2, 0});
    const int camera = file.addNode("CameraPath", rig, {0, 0, 0});
    file.addNode("Still", -1, {5, 0, 0});
    modelgen::GltfFileBuilder::Channel ch;
    ch.node = camera;
    ch.translations = {Vec3(0), Vec3(0, 0, 10)};
    ch.rotations = {Quat(1, 0, 0, 0), glm::angleAxis(glm::radians(90.0f), axis::kUp)};
    file.addAnimation("fly", false, false, {0.0f, 2.0f}, {ch}, {{1.0f, "onMark", ""}});
    std::string error;
    ASSERT_TRUE(file.write(dir.file("cutscene.glb"), error)) << error;
    auto model = Model::loadFile(dir.file("cutscene.glb"), error);
    ASSERT_TRUE(model) << error;
    // The moving node and its parent are bones; the still node is not.
    ASSERT_EQ(model->skeleton.size(), 2);
    EXPECT_EQ(model->skeleton.bones[0].name, "Rig");
    EXPECT_EQ(model->skeleton.bones[1].name, "CameraPath");
    EXPECT_FALSE(model->skeleton.skinned);

    AnimationWorld world;
    world.engine.types().add<EventReceiver>("EventReceiver");
    SceneObject& scene = world.engine.persistentScene().createObject("CutScene");
    // The level's camera already sits where the path's node goes: it is found by name.
    SceneObject& rigObject = world.engine.persistentScene().createObject("Rig");
    rigObject.transform().setParent(&scene.transform(), false);
    SceneObject& cam = world.engine.persistentScene().createObject("CameraPath");
    cam.transform().setParent(&rigObject.transform(), false);
    auto* receiver = scene.addComponent<EventReceiver>();
    auto* a = scene.addComponent<Animator>();
    a->setModel(model);
    a->setController(test::controller(json::parse(R"({"layers": [{"name": "Base",
        "stateMachine": {"name": "Base", "defaultState": "Fly",
          "states": [{"name": "Fly", "clip": "fly"}]}}]})")));
    world.frames(50);  // one second: half-way
    EXPECT_NEAR(cam.transform().localPosition().z, 5.0f, 0.05f);
    EXPECT_NEAR(cam.transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(math::angle(cam.transform().localRotation(),
                            glm::angleAxis(glm::radians(45.0f), axis::kUp)),
                0.0f, 1.0f);
    // Node animation is not root motion: the animated object itself stays.
    EXPECT_EQ(scene.transform().position(), Vec3(0));
    world.frames(60);
    EXPECT_NEAR(cam.transform().localPosition().z, 10.0f, 1e-3f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"mark"}));
}

}  // namespace
}  // namespace yk

namespace yk {
namespace {

// An event handler that switches animators off, its own and another's, in the middle of the
// animation pass.
class Switcher : public Behaviour {
public:
    Animator* other = nullptr;
    int calls = 0;
    void onStep(std::string) {
        ++calls;
        if (other) other->setEnabled(false);
        sceneObject().getComponent<Animator>()->setEnabled(false);
    }
    void onMark() {}
    static void reflect(FieldList<Switcher>& f) {
        f.operation("onStep", &Switcher::onStep).operation("onMark", &Switcher::onMark);
    }
};

TEST_F(ClipEvents, HandlersMaySwitchAnimatorsOffDuringThePass) {
    world.engine.types().add<Switcher>("Switcher");
    auto controller = test::controller(stateWith("wave"));
    std::vector<Animator*> animators;
    std::vector<Switcher*> switchers;
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = world.engine.persistentScene().createObject("C" + std::to_string(i));
        switchers.push_back(o.addComponent<Switcher>());
        animators.push_back(o.addComponent<Animator>());
        animators.back()->setModel(model);
        animators.back()->setController(controller);
    }
    switchers[0]->other = animators[3];
    switchers[1]->other = animators[0];
    world.frames(100);
    // The first to hear its event switches itself and the last off; the others each once.
    EXPECT_EQ(switchers[0]->calls, 1);
    EXPECT_EQ(switchers[1]->calls, 1);
    EXPECT_EQ(switchers[2]->calls, 1);
    for (Animator* a : animators) EXPECT_FALSE(a->enabled());
    // Switched back on, they carry on from where they were.
    for (Animator* a : animators) a->setEnabled(true);
    for (Switcher* s : switchers) s->other = nullptr;
    world.frames(30);
    EXPECT_EQ(switchers[2]->calls, 2);
}

}  // namespace
}  // namespace yk
