/*
 * Builds small self-contained levels for the guard and civilian tests. Free functions turn names,
 * positions and component fields into scene JSON, and a fixture loads that JSON into a headless
 * engine of its own. A test hands its objects to the fixture, checks that loading worked, then
 * advances time in fixed frames and inspects or moves the live objects between them. The game
 * constants are static and outlive an engine, so the fixture resets them at both ends of its life.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/CharacterWorld.h"
#include "characters/EnemyAI.h"
#include "characters/EnemyWaveController.h"
#include "gameflow/GameConstants.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/HeroCtrl.h"

namespace guardtest {

using nlohmann::json;
using yk::Vec3;

// Three bare numbers become a JSON array; the library makes an object only when every element is a
// pair that starts with a string.
inline json vec(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// A guard object as a level would hold it: body, box, agent, clip player, EnemyAI.
inline json guardObject(const std::string& name, const Vec3& position, const json& fields,
                        bool armed = false) {
    json ai = {{"type", "EnemyAI"}, {"hasWeapon", armed}};
    // Written after the defaults, so a key in fields wins: hasWeapon = true there arms the AI even
    // with armed false, while the model below still follows armed.
    for (auto& [k, v] : fields.items()) ai[k] = v;
    return {{"name", name},
            {"tag", "Enemy"},
            {"position", vec(position)},
            {"components",
             {{{"type", "Rigidbody"}, {"mass", 60}, {"freezeRotation", true}},
              {{"type", "BoxCollider"}, {"center", {0, 0.9, 0}}, {"size", {0.6, 1.8, 0.4}}},
              {{"type", "NavMeshAgent"}, {"radius", 0.4}, {"acceleration", 20}},
              {{"type", "ClipPlayer"},
               {"model", armed ? "models/guard_armed.glb" : "models/guard_unarmed.glb"}},
              ai}}};
}

// A civilian: body, box, terror sphere, agent, clip player, CivillionAI.
inline json civilianObject(const std::string& name, const Vec3& position, const json& fields,
                           const char* model = "models/civilian_man.glb") {
    json ai = {{"type", "CivillionAI"}};
    // These keys add to or replace fields of the AI component only; the body, colliders and agent
    // keep the values below.
    for (auto& [k, v] : fields.items()) ai[k] = v;
    return {
        {"name", name},
        {"tag", "Civillion"},
        {"position", vec(position)},
        {"components",
         {{{"type", "Rigidbody"}, {"mass", 60}, {"freezeRotation", true}},
          {{"type", "BoxCollider"}, {"center", {0, 0.9, 0}}, {"size", {0.5, 1.8, 0.4}}},
          {{"type", "SphereCollider"}, {"isTrigger", true}, {"center", {0, 0.9, 0}}, {"radius", 2}},
          {{"type", "NavMeshAgent"}, {"radius", 0.4}, {"acceleration", 20}},
          {{"type", "ClipPlayer"}, {"model", model}},
          ai}}};
}

// A way-point group: an object whose children are the way-points.
inline json wayPointGroup(const std::string& name, const std::vector<Vec3>& points) {
    // Starts as an explicit array so that an empty list of points gives [] and not null. Children
    // are named P0, P1 and so on, in the order of the points.
    json children = json::array();
    for (size_t i = 0; i < points.size(); ++i)
        children.push_back({{"name", "P" + std::to_string(i)}, {"position", vec(points[i])}});
    return {{"name", name}, {"children", children}};
}

inline json wayPoint(const std::string& name, const Vec3& position) {
    return {{"name", name}, {"position", vec(position)}};
}

// A 30 x 30 m floor with its navigation mesh, the ninja (held kinematic, so the test places
// him) and the objects a test adds (guards, way-points, templates).
inline json yardScene(const std::vector<json>& objects) {
    // The ground box is 1 m thick and centred at y = -0.5, so its top lies at y = 0 and objects
    // placed at y = 0 have their feet on it. It reaches 15 m from the origin along x and z. The
    // refs and the fixture look objects up by the names given here, so a rename has to be made in
    // both places.
    json all = {
        {{"name", "Level"},
         {"components", {{{"type", "NavMeshSurface"}}}},
         {"children",
          {{{"name", "Ground"},
            {"position", {0, -0.5, 0}},
            {"components", {{{"type", "BoxCollider"}, {"size", {30, 1, 30}}}}}}}}},
        {{"name", "Stick"}, {"components", {{{"type", "Joystick"}}}}},
        {{"name", "HUD"},
         {"tag", "HUD"},
         {"components", {{{"type", "HUD"}, {"leftStick", {{"ref", "Stick"}}}}}}},
        {{"name", "Ninja"},
         {"tag", "Player"},
         {"position", {0, 0, -12}},
         {"components",
          {{{"type", "Rigidbody"}, {"isKinematic", true}},
           {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"height", 1.8}, {"radius", 0.3}},
           {{"type", "Animator"}},
           {{"type", "HeroCtrl"},
            {"mHUD", {{"ref", "HUD"}}},
            {"rootBone", {{"ref", "Ninja/Hips"}}},
            {"groundedDistance", 1.1}}}},
         {"children", {{{"name", "Hips"}, {"position", {0, 1, 0}}}}}}};
    for (const json& o : objects) all.push_back(o);
    return {{"objects", all}};
}

// One yard with its own engine; each test builds a fresh one.
class GuardYard {
public:
    static constexpr double kFrame = 0.02;  // one physics step a frame
    yk::Engine engine;
    // Points into the loaded scene and is not owned here; it stays null when loading fails.
    game::HeroCtrl* hero = nullptr;
    std::string error;

    explicit GuardYard(const std::vector<json>& objects)
        : engine({.headless = true,
                  .dataDir = std::string(YK_SOURCE_DIR) + "/assets",
                  .saveDir = ::testing::TempDir() + "/guards-" + testrun::uniqueTestName()}) {
        // The reset comes first because it would otherwise undo the game state set on the next
        // line. Both precede the load, so components already find the game in play when they are
        // created.
        game::GameConstants::restoreStartValues();
        game::GameConstants::currentGameState = game::GameState::GamePlay;
        testrun::setUpCharacterWorld(engine);
        // A failed load leaves the message in error and hero null, so a test has to check ok()
        // before it touches the scene.
        if (!engine.scenes().loadFromJson("Yard", yardScene(objects), error)) return;
        hero = engine.find("Ninja")->getComponent<game::HeroCtrl>();
    }
    ~GuardYard() { game::GameConstants::restoreStartValues(); }
    bool ok() const { return hero && error.empty(); }

    // Gives null both when no object has that name and when the object carries no EnemyAI.
    game::EnemyAI* guard(const std::string& name) const {
        yk::SceneObject* o = engine.find(name);
        return o ? o->getComponent<game::EnemyAI>() : nullptr;
    }
    // Dereferences without a check, so the guard must have a ClipPlayer, as those from guardObject
    // do; agent() relies on a NavMeshAgent in the same way.
    yk::ClipPlayer& clips(const game::EnemyAI& g) const {
        return *g.sceneObject().getComponent<yk::ClipPlayer>();
    }
    yk::NavMeshAgent& agent(const game::EnemyAI& g) const {
        return *g.sceneObject().getComponent<yk::NavMeshAgent>();
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.runFrame(kFrame);
    }
    // Adding 0.5 before the cut rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one: 0.5 s gives 25.5, cut to 25 frames.
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    // Frames until `done` holds; false when `limit` seconds pass first.
    template <class F>
    bool runUntil(double limit, F done) {
        // The condition is tested after each frame and not before the first. A limit of 2 s allows
        // 100 frames; one shorter than a frame returns false without calling done.
        for (int i = 0; i < int(limit / kFrame); ++i) {
            frames();
            if (done()) return true;
        }
        return false;
    }

    void placePlayer(const Vec3& at) {
        yk::SceneObject* ninja = engine.find("Ninja");
        // Both the body and the transform are set, so physics and code reading the transform get
        // the new place without waiting for a frame.
        ninja->getComponent<yk::Rigidbody>()->setPosition(at);
        ninja->transform().setPosition(at);
    }
    static float flatDistance(const Vec3& a, const Vec3& b) {
        // Height is left out: from (0, 0, 0) to (3, 2, 4) is 5.
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    // Makes the next integer draw from [0, 10000) of the game's random source satisfy `want`,
    // by spending the draws before it. Draws of other ranges come from the same source.
    template <class F>
    void arrangeNextDraw(F want) {
        for (int i = 0; i < 1000; ++i) {
            // A copy of the generator, so peeking does not advance the real one. If the coming
            // draws are 7000, 4200, 12 and want accepts values below 100, two are spent and the
            // game's next draw is 12. Any other draw made in between shifts the sequence, so call
            // this right before the code under test.
            yk::Random probe = engine.random();
            if (want(probe.range(0, 10000))) return;
            engine.random().range(0, 10000);
        }
        // Reached after 1000 rejected draws. It marks the test failed but does not stop it, and a
        // condition met by very few values can end here by chance.
        ADD_FAILURE() << "no such draw";
    }
};

}  // namespace guardtest
