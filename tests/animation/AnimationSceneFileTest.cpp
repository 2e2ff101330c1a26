// Animators and clip players set up from a scene file, as levels set them up.

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"

namespace yk {
namespace {

using nlohmann::json;

// Each test has its own data folder and engine. Members are destroyed in reverse order, so the
// engine goes first and the folder it reads and saves in is removed after it.
struct AnimationSceneFile : ::testing::Test {
    test::TempDir dir{"scene"};
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        std::filesystem::create_directories(dir.file("scenes"));
        std::filesystem::create_directories(dir.file("controllers"));
        engine = std::make_unique<Engine>(
            EngineConfig{.headless = true, .dataDir = dir.path(), .saveDir = dir.file("save")});
        setUpAnimation(*engine);
        // The shared controller must be on disk before a scene naming it loads. Its one transition
        // leads from Idle to Walk while Go is true; there is no way back.
        test::writeFile(dir.file("controllers/walk.json"), json::parse(R"({
          "parameters": [{"name": "Go", "type": "bool"}],
          "layers": [{"name": "Base", "stateMachine": {"name": "Base", "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walking"}],
            "transitions": [{"from": "Idle", "to": "Walk",
                             "conditions": [{"parameter": "Go", "mode": "if"}]}]}}]
        })")
                                                               .dump());
    }
    // Wraps the array of objects in a scene document under the name that loadScene("Yard") asks
    // for. It has to run before that call, and a second call replaces the first scene.
    void writeScene(const json& objects) {
        test::writeFile(dir.file("scenes/Yard.json"), json{{"objects", objects}}.dump());
    }
};

TEST_F(AnimationSceneFile, FieldsComeFromTheScene) {
    // The raw string is cut open around modelPath() and joined before parsing, so the path becomes
    // part of the JSON text and must need no escaping there.
    writeScene(json::parse(R"([
      {"name": "Ninja", "components": [{"type": "Animator",
        "model": ")" + test::modelPath("ninja.glb") +
                           R"(",
        "controller": "controllers/walk.json", "speed": 1.5, "applyRootMotion": false,
        "cullingMode": "CullCompletely"}]},
      {"name": "Guard", "components": [{"type": "ClipPlayer",
        "model": ")" + test::modelPath("guard_armed.glb") +
                           R"(",
        "defaultClip": "talking", "defaultFadeLength": 0.2}]}
    ])"));
    engine->scenes().loadScene("Yard");
    engine->runFrame(0.02);
    engine->runFrame(0.02);
    SceneObject* ninja = engine->find("Ninja");
    ASSERT_TRUE(ninja);
    auto* a = ninja->getComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_FALSE(a->applyRootMotion);
    EXPECT_EQ(a->cullingMode, Animator::CullingMode::CullCompletely);
    // The state is asked for by its layer name and its own name, joined with a dot.
    EXPECT_TRUE(a->currentStateInfo(0).isName("Base.Idle"));
    // The bones are objects below the character, found by their names.
    ASSERT_TRUE(a->boneTransform("head"));
    EXPECT_TRUE(engine->find("head"));
    // Setting the parameter does not switch the state by itself; the transition is taken when the
    // next frame runs.
    a->setBool("Go", true);
    engine->runFrame(0.02);
    EXPECT_TRUE(a->currentStateInfo(0).isName("Base.Walk"));
    // Root motion is off: the character stays put.
    engine->runFrame(0.5);
    // The comparison is exact: with root motion off, not even a small share of the walk may reach
    // the object.
    EXPECT_EQ(ninja->transform().position(), Vec3(0));

    SceneObject* guard = engine->find("Guard");
    ASSERT_TRUE(guard);
    auto* p = guard->getComponent<ClipPlayer>();
    ASSERT_TRUE(p);
    // Nothing here calls for a clip to be played; naming defaultClip in the scene is enough to
    // start it.
    EXPECT_TRUE(p->isPlaying("talking"));
    EXPECT_FLOAT_EQ(p->defaultFadeLength, 0.2f);
    // The sword and shield are objects on the guard's bones.
    EXPECT_TRUE(engine->find("sword"));
    EXPECT_TRUE(engine->find("shield"));
}

// The scene supplies hips and spine, and the model knows the whole skeleton. Declared objects must
// be taken over by name, while chest, which the scene leaves out, must be made below the declared
// spine.
TEST_F(AnimationSceneFile, BonesTheSceneDeclaresAreUsedAndTheRestAreMade) {
    // A level declares the bones it hangs things on (the ragdoll's bodies, the root bone link).
    writeScene(json::parse(R"([
      {"name": "Ninja", "components": [{"type": "Animator",
        "model": ")" + test::modelPath("ninja.glb") +
                           R"(", "controller": "controllers/walk.json"}],
       "children": [{"name": "hips", "children": [{"name": "spine"}]}]}
    ])"));
    engine->scenes().loadScene("Yard");
    engine->runFrame(0.02);
    SceneObject* ninja = engine->find("Ninja");
    ASSERT_TRUE(ninja);
    auto* a = ninja->getComponent<Animator>();
    ASSERT_TRUE(a);
    Transform* hips = a->boneTransform("hips");
    ASSERT_TRUE(hips);
    EXPECT_EQ(hips->parent(), &ninja->transform());
    EXPECT_EQ(ninja->transform().childCount(), 1u) << "no second hips";
    Transform* chest = a->boneTransform("chest");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->parent(), a->boneTransform("spine"));
    EXPECT_EQ(a->boneTransform("spine")->parent(), hips);
}

TEST_F(AnimationSceneFile, ABrokenControllerAssetFailsTheSceneWithItsReason) {
    // The default state is Missing, but the only state is A, so the controller cannot be built.
    test::writeFile(dir.file("controllers/bad.json"), R"({"layers": [{"name": "Base",
        "stateMachine": {"name": "Base", "defaultState": "Missing", "states": [{"name": "A"}]}}]})");
    writeScene(json::parse(R"([{"name": "Ninja", "components": [{"type": "Animator",
        "controller": "controllers/bad.json"}]}])"));
    std::vector<std::string> lines;
    const int id = Log::addListener([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    engine->scenes().loadScene("Yard");
    engine->runFrame(0.02);
    // The listener writes into a local vector, so it must be gone before the test returns.
    Log::removeListener(id);
    bool explained = false;
    // Both parts must stand in the same line: the file name says which asset failed, the state
    // name says why.
    for (const std::string& l : lines)
        explained = explained || (l.find("bad.json") != std::string::npos &&
                                  l.find("unknown state \"Missing\"") != std::string::npos);
    EXPECT_TRUE(explained);
}

}  // namespace
}  // namespace yk
