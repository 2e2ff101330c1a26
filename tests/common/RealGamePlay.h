#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameApp.h"
#include "PlatformSetup.h"
#include "TestDirs.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "hud/CutSceneController.h"
#include "hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

// The game's own engine set-up over the real assets, without a window (or with one), with the
// level scene loaded for a chosen level.
class RealGamePlay : public ::testing::Test {
protected:
    void SetUp() override { setUpEngine(true); }
    // Headless, or in a window of its own (the windowed tests run under Xvfb).
    void setUpEngine(bool headless) {
        game::GameConstants::restoreStartValues();
        dir = testrun::freshTestDir("real-gameplay");
        options.headless = headless;
        options.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
        engine = std::make_unique<yk::Engine>(yk::EngineConfig{
            .headless = headless, .dataDir = options.dataDir, .saveDir = (dir / "save").string()});
        game::registerPlatform(*engine, options);
        game::registerGameTypes(engine->types());
        game::addPlatformModules(*engine, options, nullptr);
    }
    void TearDown() override {
        engine.reset();
        game::GameConstants::restoreStartValues();
    }

    void loadLevel(int level) {
        game::GameConstants::currentLevel = level;
        std::string error;
        ASSERT_TRUE(engine->scenes().loadNow("GamePlay", error)) << error;
        run(0.1);
    }
    void run(double seconds, double frame = 0.02) {
        for (double t = 0; t < seconds - 1e-9; t += frame) engine->runFrame(frame);
    }
    game::HUD& hud() { return *engine->find("HUD")->getComponent<game::HUD>(); }
    // The opening cut scene skipped as the player does, then the objective closed.
    void startPlay() {
        run(2.1);
        engine->find("CutSceneController")
            ->getComponent<game::CutSceneController>()
            ->SkipCutScene();
        run(0.5);
        hud().HideLevelObjective();
        run(0.1);
    }
    // Dialog `index` of the HUD's dialog container (its child 1).
    yk::SceneObject& dialog(size_t index) {
        return engine->find("HUD")->transform().childObject(1).transform().childObject(index);
    }

    std::filesystem::path dir;
    game::AppOptions options;
    std::unique_ptr<yk::Engine> engine;
};
