#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/SceneObject.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VideoTypes.h"

using namespace yk;
using game::GameConstants;

namespace {

// Puts a finger on the screen in the input phase of the next frame, as the window would.
class TouchNextFrame : public EngineModule {
public:
    bool armed = false;
    const char* name() const override { return "touch"; }
    void input(Engine& e) override {
        if (!armed) return;
        armed = false;
        e.input().touchBegin(0, {640, 360});
    }
};

// A data folder of its own holding the real splash video and small scenes for the flow.
class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("flow-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "video");
        std::filesystem::copy_file(std::filesystem::path(YK_SOURCE_DIR) / "assets/video/Tolva.mp4",
                                   dir / "video/Tolva.mp4");
        write("scenes/MainMenu.json", R"({ "objects": [ { "name": "Menu" } ] })");
        GameConstants::restoreStartValues();
        engine = std::make_unique<Engine>(EngineConfig{
            .headless = true, .dataDir = dir.string(), .saveDir = (dir / "save").string()});
        registerVideoTypes(engine->types());
        game::registerGameTypes(engine->types());
        touch = &engine->addModule(std::make_unique<TouchNextFrame>());
        engine->addModule(std::make_unique<VideoSystem>());
    }
    void TearDown() override {
        engine.reset();
        GameConstants::restoreStartValues();
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    }
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine->scenes().loadNow(name, error)) << error;
    }
    // Runs frames of 1/60 s until `done` or `seconds` of game time pass; returns the time taken.
    template <class F>
    double runUntil(F done, double seconds) {
        const double start = engine->time().time();
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) engine->runFrame(1.0 / 60);
        return engine->time().time() - start;
    }
    bool onMenu() const { return engine->scenes().activeName() == "MainMenu"; }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    TouchNextFrame* touch = nullptr;
};

TEST_F(SceneFlow, SplashOpensTheMenuAfterTheWholeVideo) {
    write("scenes/Splash.json",
          R"({ "objects": [ { "name": "S", "components": [ { "type": "GameSplash" } ] } ] })");
    load("Splash");
    const double took = runUntil([&] { return onMenu(); }, 10);
    ASSERT_TRUE(onMenu());
    EXPECT_NEAR(took, 3.0, 0.1);  // the video's own length
}

TEST_F(SceneFlow, ATouchCutsTheVideoShortAndTheMenuFollowsAtOnce) {
    write("scenes/Splash.json",
          R"({ "objects": [ { "name": "S", "components": [ { "type": "GameSplash" } ] } ] })");
    load("Splash");
    runUntil([] { return false; }, 0.5);
    touch->armed = true;
    const double took = runUntil([&] { return onMenu(); }, 1);
    ASSERT_TRUE(onMenu());
    EXPECT_LT(took, 0.1);
}

TEST_F(SceneFlow, SplashWithoutOrWithABrokenVideoStillReachesTheMenu) {
    for (const char* video : {"", "Missing.mp4"}) {
        SCOPED_TRACE(video);
        write("scenes/Splash.json",
              std::string(R"({ "objects": [ { "name": "S", "components": [)") +
                  R"( { "type": "GameSplash", "videoName": ")" + video + R"(" } ] } ] })");
        load("Splash");
        const double took = runUntil([&] { return onMenu(); }, 2);
        EXPECT_TRUE(onMenu());
        EXPECT_LT(took, 0.1);
    }
}

TEST_F(SceneFlow, SplashOpensWhateverSceneIsCurrent) {
    write("scenes/Other.json", R"({ "objects": [ { "name": "O" } ] })");
    write(
        "scenes/Splash.json",
        R"({ "objects": [ { "name": "S", "components": [ { "type": "GameSplash", "videoName": "" } ] } ] })");
    GameConstants::currentScene = "Other";
    load("Splash");
    runUntil([&] { return engine->scenes().activeName() == "Other"; }, 1);
    EXPECT_EQ(engine->scenes().activeName(), "Other");
}

}  // namespace
