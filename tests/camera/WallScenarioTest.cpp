#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CameraFixture.h"
#include "camera/HeroCamera.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/packages/PackagesTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenario/ScenarioRunner.h"
#include "player/HeroCtrl.h"
#include "playtest/PlaytestSteps.h"

namespace game::test {
namespace {

// Stands in for the root motion that carries the ninja: walks him along a straight line
// while the player controller's stick is pushed, up to a stop line.
class RailWalker : public yk::Behaviour {
public:
    float speed = 3;
    yk::Vec3 direction{0, 0, 1};
    float stopZ = 1e9f;

    void onUpdate() override {
        const HeroCtrl* player = sceneObject().getComponent<HeroCtrl>();
        if (!player || GameConstants::currentGameState != GameState::GamePlay) return;
        yk::Vec3 p = transform().position() + direction * (player->v * speed * time().deltaTime());
        p.z = std::min(p.z, stopZ);
        transform().setPosition(p);
    }
    static void reflect(yk::FieldList<RailWalker>& f) {
        f.field("speed", &RailWalker::speed)
            .field("direction", &RailWalker::direction)
            .field("stopZ", &RailWalker::stopZ);
    }
};

// After the camera has moved each frame: does anything of the level lie between the look
// point and the lens, or around the lens?
class SightLineCheck : public yk::EngineModule {
public:
    // Level geometry: every layer but "Ignore Raycast" and the player's body.
    static constexpr uint32_t kLevelLayers =
        ~((1u << yk::layers::kIgnoreRaycast) | (1u << yk::layers::kRagdoll));

    struct Fault {
        uint64_t frame;
        HeroCamera::CameraState mode;
        yk::Vec3 camera;
        std::string what;
    };
    std::vector<Fault> faults;
    // In a fight a guard's head may cross the line from the look point without touching the
    // lens's own line of sight, which starts lower: there only the lens itself is checked.
    bool checkSightLine = true;
    int frames = 0;
    int framesIn[3] = {0, 0, 0};
    float nearest = 1e9f;  // the least third-person or orbit distance seen

    const char* name() const override { return "sight line check"; }
    void lateFrame(yk::Engine& e, float) override {
        yk::SceneObject* ninja = e.find("Ninja");
        HeroCamera* heroCam = ninja ? ninja->getComponent<HeroCamera>() : nullptr;
        const auto* physics = e.module<yk::PhysicsWorld>();
        if (!heroCam || !heroCam->cam || !physics) return;
        ++frames;
        ++framesIn[int(heroCam->camState)];
        if (heroCam->camState != HeroCamera::CameraState::FirstPerson)
            nearest = std::min(nearest, heroCam->curDist);
        const yk::Vec3 look = ninja->transform().position() + yk::Vec3(0, heroCam->heroHeight, 0);
        const yk::Vec3 lens = heroCam->cam->transform().position();
        yk::RaycastHit hit;
        if (checkSightLine && physics->linecast(look, lens, hit, kLevelLayers))
            faults.push_back({e.time().frameCount(), heroCam->camState, lens,
                              "crosses " + hit.collider->sceneObject().name()});
        // Never in the ninja's own head either (third person and orbit).
        const yk::Vec3 pivot =
            ninja->transform().position() + yk::Vec3(0, heroCam->heroHeight / 1.2f, 0);
        if (heroCam->camState != HeroCamera::CameraState::FirstPerson &&
            glm::distance(lens, pivot) < 0.5f)
            faults.push_back({e.time().frameCount(), heroCam->camState, lens, "in his head"});
        touching_.clear();
        physics->overlapSphere(lens, 0.005f, touching_, kLevelLayers);
        // A weapon swinging through the lens for a moment is no wall it was put into.
        for (const yk::Collider* c : touching_)
            if (!c->sceneObject().compareTag("Weapon"))
                faults.push_back({e.time().frameCount(), heroCam->camState, lens,
                                  "inside " + c->sceneObject().name()});
    }

private:
    std::vector<yk::Collider*> touching_;
};

std::string dataFile(const std::string& name) {
    return std::string(YK_SOURCE_DIR) + "/tests/camera/data/" + name;
}

struct RunResult {
    yk::ScenarioRunner::Outcome outcome;
    std::string failure;
    SightLineCheck check;
    float travelled = 0;
};

// Loads a scene of tests/camera/data and plays a scenario on it, headless, checking the sight
// line after every frame.
RunResult play(const std::string& sceneFile, const std::string& scenarioFile,
               bool checkSightLine = true) {
    GameConstants::restoreStartValues();
    yk::Engine engine({.headless = true,
                       .dataDir = std::string(YK_SOURCE_DIR) + "/assets",
                       .saveDir = testSaveDir("camera-scenario")});
    yk::registerPhysicsTypes(engine.types());
    yk::registerRenderTypes(engine.types());
    yk::registerRenderAssets(engine.assets());  // the guards' marker pictures
    yk::registerAnimationTypes(engine.types());
    yk::registerNavigationTypes(engine.types());
    yk::registerPackagesTypes(engine.types());
    registerGameTypes(engine.types());
    engine.types().add<RailWalker>("RailWalker");
    engine.addModule(std::make_unique<yk::PhysicsWorld>());
    engine.addModule(std::make_unique<yk::NavigationWorld>());
    yk::setUpAnimation(engine);

    RunResult result{yk::ScenarioRunner::Outcome::Failed, "", {}, 0};
    std::string error;
    nlohmann::json scene;
    yk::Scenario scenario;
    if (!yk::SceneLoader::readJsonFile(dataFile(sceneFile), scene, error) ||
        !engine.scenes().loadFromJson("WallYard", scene, error) ||
        !yk::Scenario::load(dataFile(scenarioFile), scenario, error)) {
        result.failure = error;
        return result;
    }
    auto& check = engine.addModule(std::make_unique<SightLineCheck>());
    check.checkSightLine = checkSightLine;
    auto& runner = engine.addModule(std::make_unique<yk::ScenarioRunner>(engine, scenario));
    registerPlaytestSteps(engine, runner);
    yk::Vec3 start{0}, last{0};
    for (int i = 0; i < 2000 && !engine.app().quitRequested(); ++i) {
        engine.runFrame(scenario.frameTime);
        if (yk::SceneObject* ninja = engine.find("Ninja")) {
            const yk::Vec3 p = ninja->transform().position();
            if (i == 0) start = last = p;
            result.travelled += glm::length(p - last);
            last = p;
        }
    }
    result.outcome = runner.outcome();
    result.failure = runner.failure();
    result.check = check;
    GameConstants::restoreStartValues();
    return result;
}

void expectClearSightLines(const RunResult& r) {
    EXPECT_EQ(r.outcome, yk::ScenarioRunner::Outcome::Finished) << r.failure;
    EXPECT_GT(r.check.frames, 600);
    // Every mode had its turn, and the walls really did pull the camera in.
    for (int mode = 0; mode < 3; ++mode) EXPECT_GT(r.check.framesIn[mode], 10) << "mode " << mode;
    EXPECT_LT(r.check.nearest, 2.0f);
    for (const auto& f : r.check.faults)
        ADD_FAILURE() << "frame " << f.frame << ", mode " << int(f.mode) << ", lens at ("
                      << f.camera.x << ", " << f.camera.y << ", " << f.camera.z << "): " << f.what;
}

// The ninja walks a rail along a wall to a corner, stopping and starting, while the view
// swings round and up and down through every mode.
TEST(CameraWallScenario, WalkingAlongAWallTheLensNeverEndsUpBehindLevelGeometry) {
    const RunResult r = play("WallYard.json", "WallWalk.json");
    expectClearSightLines(r);
    EXPECT_GT(r.travelled, 15);
}

// The same yard with the real ninja: root motion, a body that walls stop, his own collider
// left out of the camera's layers.
TEST(CameraWallScenario, TheRunningNinjaKeepsAClearSightLineToo) {
    const RunResult r = play("WallYardNinja.json", "NinjaWallRun.json");
    expectClearSightLines(r);
    EXPECT_GT(r.travelled, 8) << "the ninja ran";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The bot fights two guards beside a long wall and round its corner, first as the expert,
// then as the novice: the lens never enters a collider (wall, floor, guard) nor the ninja's
// own head, whatever the fight does to the view.
TEST(CameraWallScenario, AFightByTheWallNeverPutsTheLensInsideAnything) {
    const RunResult r = play("FightYard.json", "FightByTheWall.json", false);
    EXPECT_EQ(r.outcome, yk::ScenarioRunner::Outcome::Finished) << r.failure;
    EXPECT_GT(r.check.frames, 500);
    EXPECT_GT(r.travelled, 2) << "the ninja went for the guards";
    for (const auto& f : r.check.faults)
        ADD_FAILURE() << "frame " << f.frame << ", mode " << int(f.mode) << ", lens at ("
                      << f.camera.x << ", " << f.camera.y << ", " << f.camera.z << "): " << f.what;
}

}  // namespace
}  // namespace game::test
