// The cut scenes' flights seen through their cameras: the view is the flight's while it plays,
// it eases into the player's camera at the end, and a skip gives it back at once. The player's
// camera is never moved by a flight.

#include <string>

#include "CutSceneFixture.h"
#include "hud/FlightCamera.h"
#include "platform/render/Camera.h"

namespace cutscenetest {
namespace {

using game::FlightCamera;
using game::GameConstants;

struct Flight {
    const char* name;
    bool camera;  // the cut-scene camera's flight (after the objective), else the level start's
    int level;
    double skipAt;  // seconds into the flight; negative: left to end
};

class FlightCameraTest : public CutSceneFixture, public ::testing::WithParamInterface<Flight> {
protected:
    yk::Camera* view() { return yk::Camera::main(*engine); }
    yk::Camera& playerCamera() { return *engine->find("Main Camera")->getComponent<yk::Camera>(); }
    FlightCamera& flight() {
        FlightCamera* f =
            FlightCamera::below(GetParam().camera ? *cameraObject : *controllerObject);
        if (!f) throw std::runtime_error("no flight camera");
        return *f;
    }
    yk::Camera& flightView() { return *flight().sceneObject().getComponent<yk::Camera>(); }
    // Plays up to the flight's first frame.
    void reachTheFlight() {
        if (GetParam().camera) {
            controller->SkipCutScene();
            timeUntil([&] { return objectiveShown(); });
            hud->HideLevelObjective();
        }
        timeUntil([&] { return view() == &flightView(); });
        ASSERT_EQ(view(), &flightView()) << "the flight takes the view";
    }
    void skip() {
        if (GetParam().camera)
            hud->SkikCutScene();
        else
            controller->SkipCutScene();
    }
    bool flightOver() {
        return GetParam().camera ? !cameraObject->activeSelf() : !controllerObject->activeSelf();
    }
};

TEST_P(FlightCameraTest, TheViewFliesThenHandsBackToThePlayerCameraWhereItWas) {
    const Flight& c = GetParam();
    GameConstants::currentLevel = c.level;
    start({c.level}, true, true);
    const yk::Vec3 playerAt = playerCamera().transform().position();
    const yk::Quat playerTurn = playerCamera().transform().rotation();
    reachTheFlight();
    const double began = now();

    // The view moves over the level.
    const yk::Vec3 first = flightView().transform().position();
    const yk::Quat firstTurn = flightView().transform().rotation();
    runFor(3.5);
    ASSERT_EQ(view(), &flightView());
    const float turned =
        glm::degrees(glm::angle(flightView().transform().rotation() * glm::inverse(firstTurn)));
    EXPECT_TRUE(glm::length(flightView().transform().position() - first) > 1.0f || turned > 5.0f);

    if (c.skipAt >= 0) {
        runFor(c.skipAt - (now() - began));
        ASSERT_EQ(view(), &flightView());
        skip();
        EXPECT_EQ(view(), &playerCamera()) << "a skip hands back at once";
        frame(30);
        EXPECT_EQ(view(), &playerCamera()) << "and the flight never takes it again";
    } else {
        // To its end: the last frame flown shows what the player's camera shows.
        yk::Vec3 lastAt(0);
        yk::Quat lastTurn(1, 0, 0, 0);
        float lastFieldOfView = 0;
        while (now() - began < 80 && view() == &flightView()) {
            lastAt = flightView().transform().position();
            lastTurn = flightView().transform().rotation();
            lastFieldOfView = flightView().fieldOfView;
            frame();
        }
        ASSERT_EQ(view(), &playerCamera()) << "the flight ends";
        EXPECT_LT(glm::length(lastAt - playerAt), 0.15f) << "no jump at the hand-back";
        EXPECT_GT(std::abs(glm::dot(lastTurn, playerTurn)), 0.999f);
        EXPECT_NEAR(lastFieldOfView, playerCamera().fieldOfView, 1.0f);
    }
    EXPECT_EQ(playerCamera().transform().position(), playerAt) << "the player camera stayed";
    EXPECT_EQ(playerCamera().transform().rotation(), playerTurn);
    timeUntil([&] { return flightOver(); });
    EXPECT_TRUE(flightOver());
    EXPECT_EQ(view(), &playerCamera());
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightCameraTest,
                         ::testing::Values(Flight{"OpeningToItsEnd", false, 0, -1},
                                           Flight{"OpeningSkipped", false, 2, 5.0},
                                           Flight{"CameraToItsEnd", true, 0, -1},
                                           Flight{"CameraSkipped", true, 9, 6.0}),
                         [](const ::testing::TestParamInfo<Flight>& info) {
                             return std::string(info.param.name);
                         });

// A level without a cut scene never flies: the player's camera keeps the view throughout.
TEST_F(CutSceneFixture, NoCutSceneNoFlight) {
    GameConstants::currentLevel = 3;
    start({0}, false, true);
    yk::Camera* player = engine->find("Main Camera")->getComponent<yk::Camera>();
    for (int i = 0; i < 200; ++i) {
        frame();
        ASSERT_EQ(yk::Camera::main(*engine), player) << "frame " << i;
    }
}

}  // namespace
}  // namespace cutscenetest
