/*
 * Builds a complete level scene for the cut-scene tests and gives them short ways to step it and
 * look into it. start() creates the engine, registers the component types, assembles the scene as
 * JSON and loads it, then looks up the HUD, the controller and the camera. After that a test
 * advances game time with frame(), runFor() or timeUntil() and reads dialogs, texts and recorded
 * sounds through the helpers. Anything the scene depends on, such as GameConstants::currentLevel,
 * has to be set before start(), because loading and the first frame happen inside it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/TestDirs.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "hud/CutSceneController.h"
#include "hud/CutSceneText.h"
#include "hud/CutSceneTypes.h"
#include "hud/HUD.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace cutscenetest {

using nlohmann::json;

// Log lines written while it lives.
class LogCapture {
public:
    // The listener holds this, so the object must stay where it was made. The destructor takes the
    // listener out before lines is destroyed.
    LogCapture() {
        id_ = yk::Log::addListener(
            [this](yk::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { yk::Log::removeListener(id_); }
    // Counts lines, not occurrences: a line that contains the part twice adds one.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;

private:
    int id_ = -1;
};

// A level scene with the game's HUD and sound manager, the cut-scene controller template and
// a cut-scene camera below an enemy-wave controller. Objects are built from JSON the tests
// adjust; clips are stood in for by calling the operations their events name.
class CutSceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 50;
    // Frame length; typing tests use shorter frames so that 0.05 s waits fall on frame ends.
    double frameTime = kFrame;

    void SetUp() override {
        saveDir = testrun::freshTestDir("cutscene");
        // The constants are static and outlive a test, so they are reset before it as well as
        // after it.
        game::GameConstants::restoreStartValues();
    }
    void TearDown() override {
        // The engine goes first, so nothing its objects do while being destroyed can change the
        // constants after their reset. The raw pointers below are invalid from here on.
        engine.reset();
        game::GameConstants::restoreStartValues();
    }

    // `cutSceneLevels`: the levels whose `cutScenes` entry is set. Without `withClips` the
    // controller has no flights and the tests call what the clips' events would.
    void start(const std::vector<int>& cutSceneLevels = {}, bool withCamera = true,
               bool withClips = false) {
        engine = std::make_unique<yk::Engine>(
            yk::EngineConfig{.headless = true,
                             .dataDir = std::string(YK_SOURCE_DIR) + "/assets",
                             .saveDir = saveDir.string()});
        // Without this nothing would be recorded and plays() would have no events to count.
        engine->events().setEnabled(true);
        // The scene names its components by type, so all types have to be registered before the
        // JSON is loaded further down.
        yk::registerPhysicsTypes(engine->types());
        yk::registerAudioTypes(engine->types());
        yk::registerAnimationTypes(engine->types());
        // The flights' cameras.
        yk::registerRenderTypes(engine->types());
        yk::setUpAnimation(*engine);
        game::registerGameTypes(engine->types());
        yk::setUpUi(*engine);
        engine->addModule(std::make_unique<yk::PhysicsWorld>());
        engine->addModule(std::make_unique<yk::AudioSystem>(*engine));

        // One entry for each of the ten levels, null where a level has no cut scene. start({0})
        // gives a reference followed by nine nulls; the level numbers must lie between 0 and 9.
        json entries = json::array();
        for (int i = 0; i < 10; ++i) entries.push_back(nullptr);
        for (int level : cutSceneLevels) entries[size_t(level)] = {{"ref", "LevelCutScenes"}};
        // Brace depth matters here: the JSON library makes an object of a list whose items are all
        // pairs starting with a string, and an array of any other list. The double braces around
        // each "ref" are what make it an object.
        json controllerFields = {{"CutSceneController.mHUD", {{"ref", "HUD"}}},
                                 {"CutSceneController.cutScenes", entries},
                                 {"CutSceneController.otherControls",
                                  {{{"ref", "HUD/Controls"}}, {{"ref", "MapToggle"}}}}};
        // Without a model no clip event can fire, so the texts and the skip come only from the
        // test.
        if (!withClips) controllerFields["Animator.model"] = nullptr;
        json objects = {
            {{"template", "templates/SoundManager.json"}},
            // The player's camera, which nothing here moves.
            {{"name", "Main Camera"},
             {"position", {1, 2.5, -27}},
             {"rotation", {10, 12, 0}},
             {"components", {{{"type", "Camera"}, {"isMain", true}, {"fieldOfView", 70}}}}},
            {{"template", "templates/HUD.json"}},
            {{"name", "LevelCutScenes"}},
            {{"name", "MapToggle"}},
            {{"template", "templates/CutSceneController.json"}, {"set", controllerFields}}};
        json cameraJson = {{"name", "CutSceneCamera"},
                           {"tag", "CutSceneCamera"},
                           {"components",
                            {{{"type", "Animator"},
                              {"controller", "templates/CutSceneCameraFlight.json"},
                              {"applyRootMotion", false}},
                             {{"type", "CutSceneText"}}}}};
        // Replaces the plain camera above with the template and the flight of the current level,
        // so currentLevel also decides which model file is loaded.
        if (withClips)
            cameraJson = {{"template", "templates/CutSceneCamera.json"},
                          {"set",
                           {{"Animator.model",
                             "templates/CutSceneCameraLevel" +
                                 std::to_string(game::GameConstants::currentLevel) + ".json"}}}};
        // The camera is placed below the wave controller, since its place in the hierarchy is part
        // of the setup. Without it, cameraObject and camera stay null.
        if (withCamera)
            objects.push_back({{"name", "Waves"},
                               {"components", {{{"type", "EnemyWaveController"}}}},
                               {"children", {cameraJson}}});
        std::string error;
        // A failed assertion returns from start() alone, before the lookups below, and needs a
        // function that returns void.
        ASSERT_TRUE(engine->scenes().loadFromJson("Level", json{{"objects", objects}}, error))
            << error;
        hud = engine->find("HUD")->getComponent<game::HUD>();
        controllerObject = engine->find("CutSceneController");
        controller = controllerObject->getComponent<game::CutSceneController>();
        if (withCamera) {
            cameraObject = engine->find("CutSceneCamera");
            camera = cameraObject->getComponent<game::CutSceneText>();
        }
        // Drops what was recorded during loading, so plays() counts from the first frame on.
        engine->events().clear();
        frame();
    }

    // The frame length is read at each step, so a test may change frameTime even after start().
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine->runFrame(frameTime);
    }
    void runFor(double gameSeconds) {
        // The small margin absorbs rounding: fifty frames of 0.02 can add up to slightly less than
        // 1, which would otherwise cost an extra frame.
        const double end = engine->time().time() + gameSeconds - 1e-6;
        while (engine->time().time() < end) frame();
    }
    double now() const { return engine->time().time(); }
    // Game time until `done`, at most `limit` frames.
    template <class F>
    double timeUntil(F done, int limit = 2000) {
        // The condition is tested before each frame, so one that already holds gives 0. At the
        // limit, 40 s at the usual frame length, the elapsed time is returned all the same, and
        // callers have to check the outcome themselves.
        const double begin = now();
        for (int i = 0; i < limit && !done(); ++i) frame();
        return now() - begin;
    }

    yk::SceneObject& hudChild(const std::string& path) {
        yk::Transform* t = engine->find("HUD")->transform().find(path);
        // Throwing names the missing path in the test's output, and lets callers use the reference
        // without a null check.
        if (!t) throw std::runtime_error("no HUD child " + path);
        return t->sceneObject();
    }
    yk::SceneObject& controllerChild(const std::string& path) {
        yk::Transform* t = controllerObject->transform().find(path);
        if (!t) throw std::runtime_error("no controller child " + path);
        return t->sceneObject();
    }
    bool objectiveShown() {
        const yk::SceneObject* d = hud->dialog(game::GP_Menus::LevelObjective);
        // Asks for the whole hierarchy, so a dialog that is active itself below a hidden parent
        // does not count as shown.
        return d && d->activeInHierarchy();
    }
    bool controlsShown() { return hud->controlsLayer()->activeSelf(); }
    // One of the controller's other controls that the HUD leaves alone.
    bool mapToggleShown() { return engine->find("MapToggle") != nullptr; }
    yk::SceneObject& dialog() { return controllerChild("CutSceneCanvas/CutSceneDialog"); }
    yk::SceneObject& skipButton() { return controllerChild("CutSceneCanvas/SkipButton"); }
    // The controller's own dialog text; overlayText() reads a separate one that belongs to the
    // HUD.
    std::string dialogText() { return controller->cutSceneTxt->getText(); }
    std::string overlayText() { return hud->cutSceneTxt->getText(); }
    yk::SceneObject& overlay() { return *hud->messageOverlay(); }
    yk::SceneObject& textPanel() { return *hud->cutSceneTxt->sceneObject().parent(); }

    // Plays of the clip whose file name contains `clip` since the recorder was last cleared.
    int plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : engine->events().events())
            if (e.value("kind", "") == "audio" && e.value("action", "") == "play" &&
                e.value("clip", "").find(clip) != std::string::npos)
                ++n;
        return n;
    }

    std::filesystem::path saveDir;
    // Owns the scene; the plain pointers after it refer into it and are filled in by start().
    std::unique_ptr<yk::Engine> engine;
    game::HUD* hud = nullptr;
    yk::SceneObject* controllerObject = nullptr;
    game::CutSceneController* controller = nullptr;
    yk::SceneObject* cameraObject = nullptr;
    game::CutSceneText* camera = nullptr;
};

}  // namespace cutscenetest
