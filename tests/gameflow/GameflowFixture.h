/*
 * Gives each test a headless engine over its own data folder, so scenes written as text can be
 * loaded and stepped frame by frame. SetUp builds the folder and starts the engine; a test then
 * typically writes a scene, loads it, runs frames and inspects objects or recorded events. The
 * game's constants live outside the engine, so they are reset around every test. Calling
 * startEngine again mid-test keeps those constants and the save folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "../common/InputInjector.h"
#include "../common/TestDirs.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiTypes.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VideoTypes.h"

namespace gameflow_test {

using testrun::InputInjector;

// An engine over a data folder of its own, with the game's and the interface's types.
class GameflowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testrun::freshTestDir("gameflow");
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "video");
        std::filesystem::copy_file(std::filesystem::path(YK_SOURCE_DIR) / "assets/video/Tolva.mp4",
                                   dir / "video/Tolva.mp4");
        game::GameConstants::restoreStartValues();
        startEngine();
    }
    void TearDown() override {
        engine.reset();
        game::GameConstants::restoreStartValues();
    }
    // A new engine over the same folders: the next launch of the game.
    void startEngine() {
        // The old engine must be gone before its successor opens the same folders. This also
        // leaves injector dangling until it is set again below.
        engine.reset();
        engine = std::make_unique<yk::Engine>(yk::EngineConfig{
            .headless = true, .dataDir = dir.string(), .saveDir = (dir / "save").string()});
        engine->events().setEnabled(true);
        // Background loads finish on the next frame instead of whenever the reading thread does.
        engine->scenes().setDeterministic(true);
        yk::registerVideoTypes(engine->types());
        yk::registerUiTypes(engine->types());
        yk::setUpAnimation(*engine);
        game::registerGameTypes(engine->types());
        injector = &engine->addModule(std::make_unique<InputInjector>());
        engine->addModule(std::make_unique<yk::VideoSystem>());
    }
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // following load reads it.
        std::ofstream(dir / rel) << text;
    }
    void load(const std::string& name) {
        std::string error;
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(engine->scenes().loadNow(name, error)) << error;
    }
    void frame() { engine->runFrame(1.0 / 60); }
    void runFor(double seconds) {
        // Rounds to the nearest whole frame: 0.99 s is 59.4 frames, so 59 run.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) frame();
    }
    // Runs frames of 1/60 s until `done` or `seconds` pass; returns the game time taken.
    template <class F>
    double runUntil(F done, double seconds) {
        const double start = engine->time().time();
        // The condition is checked before each frame, so one that already holds costs no frames
        // and returns 0. A timeout is not reported; callers must check the condition again.
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) frame();
        return engine->time().time() - start;
    }
    // "Root/Child/..." from an active root, through inactive children too.
    yk::SceneObject& object(const std::string& path) {
        const size_t slash = path.find('/');
        yk::SceneObject* root = engine->find(path.substr(0, slash));
        if (root && slash != std::string::npos) {
            yk::Transform* t = root->transform().find(path.substr(slash + 1));
            root = t ? &t->sceneObject() : nullptr;
        }
        if (!root) throw std::runtime_error("no object " + path);
        return *root;
    }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    int countEvents(const std::string& kind) const {
        int n = 0;
        for (const auto& e : engine->events().events())
            if (e.value("kind", "") == kind) ++n;
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<yk::Engine> engine;
    // Borrowed: the engine owns the module, and startEngine replaces this pointer.
    InputInjector* injector = nullptr;
};

}  // namespace gameflow_test
