/*
 * Builds the hero yard again for movement such as climbing, with room for climbable slabs and a
 * second animation controller. MoveYard takes the scene from testScene(), appends the caller's
 * objects, loads it, fills the controller slots and runs one step, so set-up is done once the
 * constructor returns. Callers check ok() first, since a failed load leaves hero null; then they
 * set input, step the engine and read flags, curT or nextPoint.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../common/CharacterWorld.h"
#include "HeroFixture.h"
#include "platform/core/MathUtil.h"

namespace movetest {

using nlohmann::json;

// The climbing controller's stand-in: every parameter the movement code writes and one state
// per tag it reads. Tests put the layer in a state with play().
inline json climbController() {
    json params = json::array();
    for (const char* f : {"AxisY", "AxisX", "MouseX", "WaterLevel"})
        params.push_back({{"name", f}, {"type", "float"}});
    for (const char* b :
         {"Grounded",   "Jump",      "CanLand",        "Balancing", "Walking",  "StandUp",
          "WallRunL",   "WallRunR",  "WallRunUp",      "WallLow",   "WallHigh", "Climb",
          "ClimbShort", "ClimbDown", "ClimbDownShort", "Top",       "Overhang", "WallClimb",
          "HangL",      "HangR",     "CornerL",        "CornerR"})
        params.push_back({{"name", b}, {"type", "bool"}});
    params.push_back({{"name", "RandomM"}, {"type", "int"}});
    auto state = [](const char* name, const char* tag) {
        json s = {{"name", name}};
        if (*tag) s["tag"] = tag;
        return s;
    };
    // Idle, the default, has no tag, so a layer that has just entered this controller matches no
    // tag until play() picks another state.
    json hang = {
        {"name", "Hang"},
        {"defaultState", "Idle"},
        {"states",
         {state("Idle", ""), state("Prepare", "Pre"), state("Top", "Top"), state("Oh", "Oh"),
          state("Catch", "Jump"), state("Move", "MoveTree"), state("Shimmy", "")}}};
    json machine = {{"name", "Base"}, {"defaultState", "Hang.Idle"}, {"machines", {hang}}};
    // The three layers have the same names and order as in testController(), so a layer index
    // means the same after the controllers are swapped.
    json layers = json::array();
    layers.push_back({{"name", "Base"}, {"stateMachine", machine}});
    layers.push_back({{"name", "FeetPlacement"}, {"weight", 0}, {"ikPass", true}});
    layers.push_back({{"name", "AimLook"}, {"ikPass", true}});
    return {{"parameters", params}, {"layers", layers}};
}

// A climbable object as the levels lay them out: the pivot on the edge, x along the edge
// (scaled by `width`, so the edge spans local -0.5..0.5), z into the wall; the collider is a
// 0.1-thick, 0.3-deep slab behind and below the pivot.
inline json climbable(const std::string& name, const yk::Vec3& pivot, float width = 4,
                      float yaw = 0) {
    // With width 4 and no yaw the edge runs 2 units to each side of the pivot. The box is centred
    // at y -0.05 and z 0.15, so it reaches from 0.1 below the pivot up to its height and 0.3 into
    // the wall.
    return {{"name", name},
            {"layer", 9},
            {"position", {pivot.x, pivot.y, pivot.z}},
            {"rotation", {0, yaw, 0}},
            {"scale", {width, 1, 1}},
            {"components",
             {{{"type", "BoxCollider"}, {"size", {1, 0.1, 0.3}}, {"center", {0, -0.05, 0.15}}}}}};
}

// The hero yard of HeroFixture.h with further objects, and the climbing controller present.
class MoveYard {
public:
    yk::Engine engine;
    game::HeroCtrl* hero = nullptr;
    yk::Animator* anim = nullptr;
    yk::Rigidbody* body = nullptr;
    std::string error;

    explicit MoveYard(const json& objects, const json& heroFields = json::object())
        : engine({.headless = true,
                  .saveDir = ::testing::TempDir() + "/move-" + testrun::uniqueTestName()}) {
        game::GameConstants::restoreStartValues();
        game::GameConstants::currentGameState = game::GameState::GamePlay;
        testrun::setUpCharacterWorld(engine);
        json scene = herotest::testScene(heroFields, json::array());
        for (const json& o : objects) scene["objects"].push_back(o);
        if (!engine.scenes().loadFromJson("Yard", scene, error)) return;
        yk::SceneObject* ninja = engine.find("Ninja");
        hero = ninja->getComponent<game::HeroCtrl>();
        anim = ninja->getComponent<yk::Animator>();
        body = ninja->getComponent<yk::Rigidbody>();
        // The on-foot controller lacks some parameters that the movement code writes. They are
        // added to this copy, so the one HeroYard uses stays unchanged.
        json onFoot = herotest::testController();
        for (const char* b : {"WallLow", "WallHigh", "Top", "Overhang", "WallClimb"})
            onFoot["parameters"].push_back({{"name", b}, {"type", "bool"}});
        onFoot["parameters"].push_back({{"name", "WaterLevel"}, {"type", "float"}});
        auto base = yk::AnimationController::fromJson(onFoot, error);
        auto climb = yk::AnimationController::fromJson(climbController(), error);
        if (!base || !climb) return;
        anim->setController(base);
        // Climbing and swimming share one controller here. The slots are filled before step(),
        // whose first run does the set-up.
        hero->animCtrl.baseC = base;
        hero->animCtrl.climb = climb;
        hero->animCtrl.swim = climb;
        step();
    }
    bool ok() const { return hero && error.empty(); }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.runFrame(yk::Time::kFixedStep);
    }
    void setStick(float horizontal, float vertical) {
        engine.virtualInput().overrideAxis("Horizontal", horizontal);
        engine.virtualInput().overrideAxis("Vertical", vertical);
    }
    void tap(const char* button) {
        engine.virtualInput().pressButton(button);
        step();
        engine.virtualInput().releaseButton(button);
    }
    // "Climb" pressed with the stick held up (+1) or down (-1) for that step.
    void climb(float vertical) {
        // The stick is set before the press so that the same step reads both. It is centred only
        // after that step, so the direction does not carry into the next one.
        setStick(0, vertical);
        tap("Climb");
        setStick(0, 0);
    }
    yk::Transform& ninja() const { return hero->transform(); }
    // The name goes to the engine as it is; unlike HeroYard::object(), no path is split here.
    yk::SceneObject* object(const std::string& name) const { return engine.find(name); }
    bool param(const char* name) const { return anim->getBool(name); }
    json field(const char* name) {
        return engine.types().find("HeroCtrl")->findField(name)->get(hero);
    }
    std::string curT() { return field("curT").get<std::string>(); }
    // The field reads back as a JSON array in the order x, y, z.
    yk::Vec3 nextPoint() {
        const json p = field("nextPoint");
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
};

}  // namespace movetest
