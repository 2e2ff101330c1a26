/*
 * Builds the small world in which the player controller is tested: a JSON scene, a JSON animation
 * controller without clips, and a headless engine that runs them. HeroYard resets the static game
 * state, loads the scene, attaches the controller and runs one step, in that order; if loading
 * fails it stops early, which ok() and error report. After that its helpers feed input through the
 * engine, advance whole physics steps and read results back from the animator and the hero's
 * fields.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../common/CharacterWorld.h"
#include "gameflow/GameConstants.h"
#include "hud/HUD.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/HeroCtrl.h"
#include "sound/SoundManager.h"

namespace herotest {

using nlohmann::json;

// A controller without clips: just the parameters the player writes and one state for each
// tag and name the on-foot step looks at. Tests put the layer in a state with play().
inline json testController() {
    json params = json::array();
    for (const char* f : {"AxisY", "AxisX", "MouseX"})
        params.push_back({{"name", f}, {"type", "float"}});
    for (const char* b :
         {"Grounded", "Jump",    "CanLand",  "Balancing", "Walking",   "Attack1",  "Attack2",
          "Throw",    "StandUp", "WallRunL", "WallRunR",  "WallRunUp", "Blend",    "Sword",
          "Bow",      "Rifle",   "Pistol",   "defend",    "isDied01",  "isDied02", "isRealive"})
        params.push_back({{"name", b}, {"type", "bool"}});
    for (const char* t : {"gotHit", "defendTig"})
        params.push_back({{"name", t}, {"type", "trigger"}});
    params.push_back({{"name", "RandomM"}, {"type", "int"}});
    // An empty tag is left out of the JSON instead of being written as an empty string, so Shot in
    // BowMove has only a name.
    auto state = [](const char* name, const char* tag) {
        json s = {{"name", name}};
        if (*tag) s["tag"] = tag;
        return s;
    };
    // Layer order matters because tests address layers by index: 0 is Base, which holds the
    // states, and 1 is FeetPlacement, whose weight starts at 0 so that a raised weight shows.
    // State paths are machine and state joined by a dot, as in MoveTree.Tree, and play() is given
    // the same paths.
    return {{"parameters", params},
            {"layers",
             {{{"name", "Base"},
               {"stateMachine",
                {{"name", "Base"},
                 {"defaultState", "MoveTree.Tree"},
                 {"machines",
                  {{{"name", "MoveTree"},
                    {"defaultState", "Tree"},
                    {"states", {state("Tree", "MoveTree")}}},
                   {{"name", "WalkTree"},
                    {"defaultState", "TreeW"},
                    {"states", {state("TreeW", "WalkTree")}}},
                   {{"name", "Air"},
                    {"defaultState", "Jump"},
                    {"states",
                     {state("Jump", "Jump"), state("Land", "Land"), state("LedgeJump", "LedgeJump"),
                      state("Fall", "Fall")}}},
                   {{"name", "PunchCombo"},
                    {"defaultState", "Punch1"},
                    {"states", {state("Punch1", "Attack1"), state("Punch2", "Attack1")}}},
                   {{"name", "KickCombo"},
                    {"defaultState", "Kick1"},
                    {"states", {state("Kick1", "Attack2"), state("Kick2", "Attack2")}}},
                   {{"name", "SwordCombo_L"},
                    {"defaultState", "slash1"},
                    {"states",
                     {state("slash1", "Attack1"), state("slash2", "Attack1"),
                      state("slash2.5", "Attack1")}}},
                   {{"name", "SwordCombo_R"},
                    {"defaultState", "slash3"},
                    {"states",
                     {state("slash3", "Attack2"), state("slash4", "Attack2"),
                      state("slash5", "Attack2")}}},
                   {{"name", "BowMove"},
                    {"defaultState", "Draw"},
                    {"states", {state("Draw", "Shoot"), state("Shot", "")}}},
                   {{"name", "Actions"},
                    {"defaultState", "Throw"},
                    {"states",
                     {state("Throw", "Action"), state("StandUp", "StandUp"),
                      state("WallRun", "WallRun")}}}}},
                 // A slow blend out of the jump, for steps taken during a transition.
                 {"transitions",
                  {{{"from", "Air.Jump"},
                    {"to", "MoveTree.Tree"},
                    {"duration", 1.0},
                    {"conditions", {{{"parameter", "Blend"}, {"mode", "if"}}}}}}}}}},
              {{"name", "FeetPlacement"}, {"weight", 0}, {"ikPass", true}},
              {{"name", "AimLook"}, {"ikPass", true}}}}};
}

// A flat yard with a layer-9 beam, the ninja (body, capsule, animator, agent, HeroCtrl, a
// ragdoll bone) and a sound manager with its footstep source. `ninjaChildren` are added below
// the ninja and `extraObjects` as further roots.
inline json testScene(const json& heroFields, const json& extraComponents,
                      const json& ninjaChildren = json::array(),
                      const json& extraObjects = json::array()) {
    json hero = {{"type", "HeroCtrl"},
                 {"groundedDistance", 1.1},
                 {"mHUD", {{"ref", "HUD"}}},
                 {"rootBone", {{"ref", "Ninja/Hips"}}}};
    // Assignment by key replaces a default instead of adding to it, so a test can pass rootBone as
    // null to take the link away.
    for (auto& [k, v] : heroFields.items()) hero[k] = v;
    // The capsule is 1.8 high around a centre at 0.9, so its bottom is at the ninja's own position
    // and y 0 means standing on the ground. Set-up is expected to change the mass of 1.
    json components = {
        {{"type", "Rigidbody"}, {"mass", 1}},
        {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"height", 1.8}, {"radius", 0.3}},
        {{"type", "Animator"}},
        {{"type", "NavMeshAgent"}},
        hero};
    for (const json& c : extraComponents) components.push_back(c);
    // The bone starts as an ordinary body with a solid collider; making it kinematic and a trigger
    // is left to the set-up under test.
    json children = {
        {{"name", "Hips"},
         {"layer", 8},
         {"position", {0, 1, 0}},
         {"components", {{{"type", "Rigidbody"}}, {{"type", "SphereCollider"}, {"radius", 0.2}}}}}};
    for (const json& c : ninjaChildren) children.push_back(c);
    // The ground is 1 high around y -0.5, so its top is at 0; the beam's top is at 0.5 and it
    // spans x 9 to 11. A ref names its target by the path from a root object, such as
    // SoundManager/ExtraAudioSource.
    json scene = {
        {"objects",
         {{{"name", "Ground"},
           {"position", {0, -0.5, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}},
          {{"name", "Beam"},
           {"layer", 9},
           {"position", {10, 0.25, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {2, 0.5, 2}}}}}},
          {{"name", "Stick"}, {"components", {{{"type", "Joystick"}}}}},
          {{"name", "MiniMap"}},
          {{"name", "HUD"},
           {"tag", "HUD"},
           {"components",
            {{{"type", "HUD"},
              {"leftStick", {{"ref", "Stick"}}},
              {"mMap", {{"ref", "MiniMap"}}}}}}},
          {{"name", "Ninja"},
           {"tag", "Player"},
           {"components", components},
           {"children", children}},
          {{"name", "SoundManager"},
           {"components",
            {{{"type", "SoundManager"},
              {"ExtraAudioSource", {{"ref", "SoundManager/ExtraAudioSource"}}}}}},
           {"children",
            {{{"name", "ExtraAudioSource"}, {"components", {{{"type", "AudioSource"}}}}}}}}}}};
    for (const json& o : extraObjects) scene["objects"].push_back(o);
    return scene;
}

// One yard with its own engine; a test makes a fresh one per case.
class HeroYard {
public:
    // The pointers below lead into this engine's scene and are borrowed, so they must not be used
    // after the yard is gone.
    yk::Engine engine;
    game::HeroCtrl* hero = nullptr;
    yk::Animator* anim = nullptr;
    yk::Rigidbody* body = nullptr;
    yk::NavMeshAgent* agent = nullptr;
    yk::AudioSource* footsteps = nullptr;
    std::string error;

    explicit HeroYard(const json& heroFields = json::object(), bool withController = true,
                      const json& extraComponents = json::array(),
                      const json& ninjaChildren = json::array(),
                      const json& extraObjects = json::array())
        : engine({.headless = true,
                  .saveDir = ::testing::TempDir() + "/hero-" + testrun::uniqueTestName()}) {
        // These values are static and outlive a yard, and tests change the game state, so each
        // yard puts them back first. GamePlay is set after the reset so that the reset cannot undo
        // it.
        game::GameConstants::restoreStartValues();
        game::GameConstants::currentGameState = game::GameState::GamePlay;
        testrun::setUpCharacterWorld(engine);
        // After a failed load the pointers stay null. A constructor cannot end the test, so tests
        // assert ok() before they use them.
        if (!engine.scenes().loadFromJson(
                "Yard", testScene(heroFields, extraComponents, ninjaChildren, extraObjects), error))
            return;
        yk::SceneObject* ninja = engine.find("Ninja");
        hero = ninja->getComponent<game::HeroCtrl>();
        anim = ninja->getComponent<yk::Animator>();
        body = ninja->getComponent<yk::Rigidbody>();
        agent = ninja->getComponent<yk::NavMeshAgent>();
        if (withController) {
            auto controller = yk::AnimationController::fromJson(testController(), error);
            if (!controller) return;
            // The controller goes in before the first step, because the set-up done in that step
            // already works on the animator's layers.
            anim->setController(controller);
        }
        footsteps = object("SoundManager/ExtraAudioSource")->getComponent<yk::AudioSource>();
        step();  // set-up and the first physics step
    }
    // Both parts are needed: after a failed load hero is null, while after a failed controller
    // hero is set and only error tells.
    bool ok() const { return hero && error.empty(); }

    // An object by its path from the scene's roots.
    yk::SceneObject* object(const std::string& path) const {
        // Only the first slash splits the path: Ninja/Hips looks up the root Ninja and then passes
        // Hips to Transform::find. Without a slash, substr(0, npos) is the whole path and the root
        // is returned.
        const size_t slash = path.find('/');
        yk::SceneObject* root = engine.find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        yk::Transform* t = root->transform().find(path.substr(slash + 1));
        return t ? &t->sceneObject() : nullptr;
    }

    // Frames of exactly one physics step each.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.runFrame(yk::Time::kFixedStep);
    }
    void setStick(float horizontal, float vertical) {
        engine.virtualInput().overrideAxis("Horizontal", horizontal);
        engine.virtualInput().overrideAxis("Vertical", vertical);
    }
    // A button pressed for one physics step.
    void tap(const char* button) {
        engine.virtualInput().pressButton(button);
        step();
        // The release comes after the step, so that step sees the press and the next one finds the
        // button up.
        engine.virtualInput().releaseButton(button);
    }
    void tapKey(yk::Key key) {
        engine.input().pressKey(key);
        step();
        engine.input().releaseKey(key);
    }
    // Kinematic, so the test alone decides whether the ninja stands or hangs in the air.
    void holdAt(const yk::Vec3& position) {
        // No helper turns kinematic off again, so gravity and pushes stop moving the ninja from
        // here on. A test that needs a free body has to set the position directly.
        body->setKinematic(true);
        body->setPosition(position);
    }
    bool param(const char* name) const { return anim->getBool(name); }
    // The lookup goes through the engine's type registry, so the name must be a registered
    // HeroCtrl field, and hero must not be null.
    json field(const char* name) {
        return engine.types().find("HeroCtrl")->findField(name)->get(hero);
    }
};

}  // namespace herotest
