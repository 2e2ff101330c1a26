/*
 * Runs the HUD in a headless engine, one fixed frame at a time, so that tests can measure game
 * time exactly. start() builds the engine, registers the types and modules, stores the
 * preferences, loads a small scene and fetches the HUD and the player; the other helpers need it
 * to have run. Tests then advance frames, press keys or click buttons, and read the result from
 * the scene objects or from the engine's event recorder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../common/InputInjector.h"
#include "../common/TestDirs.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "hud/CutSceneTypes.h"
#include "hud/HUD.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Preferences.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTypes.h"
#include "player/HeroCtrl.h"

namespace hudtest {

using nlohmann::json;

using testrun::InputInjector;

// A level scene with the game's HUD template, the sound manager and a bare player (no
// animation controller, no ground: the HUD only reads and freezes it).
class HudFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 50;

    void SetUp() override {
        saveDir = testrun::freshTestDir("hud");
        // GameConstants is shared by all tests in the process, so each one begins from the start
        // values whatever ran before it.
        game::GameConstants::restoreStartValues();
    }
    void TearDown() override {
        // The engine goes first, so nothing its components do while being destroyed can change the
        // restored values.
        engine.reset();
        game::GameConstants::restoreStartValues();
    }

    // Builds the level; `prefs` are stored before it starts.
    void start(const json& heroFields = json::object(), const json& prefs = json::object(),
               const json& extraObjects = json::array()) {
        // A second start() in the same test drops the old engine before building the new one, but
        // keeps the same save folder.
        engine.reset();
        engine = std::make_unique<yk::Engine>(
            yk::EngineConfig{.headless = true,
                             .dataDir = std::string(YK_SOURCE_DIR) + "/assets",
                             .saveDir = saveDir.string()});
        // plays() and sceneLoads() read this recorder, so it is on before the scene loads.
        engine->events().setEnabled(true);
        yk::registerPhysicsTypes(engine->types());
        yk::registerAudioTypes(engine->types());
        yk::registerAnimationTypes(engine->types());
        game::registerGameTypes(engine->types());
        // Registered only if the game's own registration has not already brought these types in.
        if (!engine->types().find("CutSceneText")) game::registerCutSceneTypes(engine->types());
        yk::setUpUi(*engine);
        engine->addModule(std::make_unique<yk::PhysicsWorld>());
        engine->addModule(std::make_unique<yk::AudioSystem>(*engine));
        injector = &engine->addModule(std::make_unique<InputInjector>());
        // Values are stored as whole numbers; a preference of another kind needs its own call.
        for (auto& [key, value] : prefs.items()) engine->prefs().setInt(key, value.get<int>());

        json hero = {{"type", "HeroCtrl"}, {"mHUD", {{"ref", "HUD"}}}};
        // The caller's fields are merged last, so they can add to the hero's fields or replace the
        // link to the HUD.
        hero.update(heroFields);
        // The HUD and the player refer to each other by name. Gravity is off because the scene has
        // no ground to stop a fall.
        json scene = {
            {"objects",
             {{{"template", "templates/SoundManager.json"}},
              {{"template", "templates/HUD.json"}, {"set", {{"HUD.ninja", {{"ref", "Ninja"}}}}}},
              {{"name", "Ninja"},
               {"tag", "Player"},
               {"components", {{{"type", "Rigidbody"}, {"useGravity", false}}, hero}}}}}};
        for (const json& o : extraObjects) scene["objects"].push_back(o);
        std::string error;
        ASSERT_TRUE(engine->scenes().loadFromJson("Level", scene, error)) << error;
        hud = engine->find("HUD")->getComponent<game::HUD>();
        hero_ = engine->find("Ninja")->getComponent<game::HeroCtrl>();
        body = engine->find("Ninja")->getComponent<yk::Rigidbody>();
        frame();  // start-up
        frame();  // the HUD takes the player
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine->runFrame(kFrame);
    }
    void runFor(double gameSeconds) {
        // The small margin keeps rounding from adding a frame: 1 s is 50 frames of 0.02 s, and a
        // sum just under 1 would otherwise run a 51st.
        const double end = engine->time().time() + gameSeconds - 1e-6;
        while (engine->time().time() < end) frame();
    }
    // Game time until `done`, at most `limit` frames.
    template <class F>
    double timeUntil(F done, int limit = 1000) {
        const double start = engine->time().time();
        // The condition is tested before each frame, so one that already holds gives 0. At the
        // default limit the wait ends after 20 s of game time without any failure, so callers
        // check the condition again.
        for (int i = 0; i < limit && !done(); ++i) frame();
        return engine->time().time() - start;
    }
    void pressBack() {
        // The press is handed to the injector and takes place during the next frame. The key then
        // stays down until releaseBack().
        injector->next = [](yk::Engine& e) { e.input().pressKey(yk::Key::Escape); };
        frame();
    }
    void releaseBack() {
        injector->next = [](yk::Engine& e) { e.input().releaseKey(yk::Key::Escape); };
        frame();
    }

    yk::SceneObject& object(const std::string& pathFromHud) {
        yk::Transform* t = engine->find("HUD")->transform().find(pathFromHud);
        // A wrong path throws with its name, which fails the test at once instead of using a null
        // pointer.
        if (!t) throw std::runtime_error("no HUD child " + pathFromHud);
        return t->sceneObject();
    }
    // Looks only at the object's own flag, while dialogShown() also needs every parent to be
    // active.
    bool shown(const std::string& pathFromHud) { return object(pathFromHud).activeSelf(); }
    bool dialogShown(game::GP_Menus menu) {
        const yk::SceneObject* d = hud->dialog(menu);
        return d && d->activeInHierarchy();
    }
    void click(const std::string& pathFromHud) {
        yk::Button* b = object(pathFromHud).getComponent<yk::Button>();
        ASSERT_NE(b, nullptr) << pathFromHud;
        b->click();
    }
    // Plays of `clip` (a file stem such as "levelFail") since the recorder was last cleared.
    int plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : engine->events().events())
            if (e.value("kind", "") == "audio" && e.value("action", "") == "play" &&
                e.value("clip", "").find(clip) != std::string::npos)
                ++n;
        return n;
    }
    int sceneLoads(const std::string& name) const {
        int n = 0;
        for (const auto& e : engine->events().events())
            if (e.value("kind", "") == "scene" && e.value("name", "") == name) ++n;
        return n;
    }

    std::filesystem::path saveDir;
    std::unique_ptr<yk::Engine> engine;
    // This and the pointers below belong to the engine: start() sets them anew, and they are
    // invalid once the engine is reset.
    InputInjector* injector = nullptr;
    game::HUD* hud = nullptr;
    game::HeroCtrl* hero_ = nullptr;
    yk::Rigidbody* body = nullptr;
};

}  // namespace hudtest
