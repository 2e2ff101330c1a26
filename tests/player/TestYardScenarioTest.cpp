#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"
#include "platform/animation/Model.h"

using nlohmann::json;

namespace {

struct Sample {
    double t;
    glm::dvec3 position;
    bool grounded;
};

json runScenario(const std::string& name) {
    return testrun::runGameScenario("player", name);
}

std::vector<Sample> positions(const json& report) {
    std::vector<Sample> out;
    for (const json& e : report["events"]) {
        if (e["kind"] != "dump" || !e["values"].contains("Ninja/transform.position")) continue;
        const json& p = e["values"]["Ninja/transform.position"];
        const json& g = e["values"].value("Ninja/HeroCtrl.Grounded", json(true));
        out.push_back({e["t"].get<double>(),
                       {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()},
                       g.get<bool>()});
    }
    return out;
}

double horizontal(const glm::dvec3& a, const glm::dvec3& b) {
    return glm::length(glm::dvec2(b.x - a.x, b.z - a.z));
}

// Ground speed of a clip of the generated ninja, from its root motion over one cycle.
double clipSpeed(const char* clip) {
    std::string error;
    auto model =
        yk::Model::loadFile(std::string(YK_SOURCE_DIR) + "/assets/models/ninja.glb", error);
    if (!model) return ADD_FAILURE() << error, 0.0;
    const yk::AnimationClip* c = model->findClip(clip);
    if (!c) return ADD_FAILURE() << "no clip " << clip, 0.0;
    const yk::RootMotion m = c->rootMotion(0, c->duration, c->loop);
    return glm::length(glm::vec2(m.position.x, m.position.z)) / c->duration;
}

}  // namespace

// Stick forward for 3 s: root motion carries the ninja as far as the run clip says (times the
// controller's moveSpeed of 1.15); then a jump lifts it off and it lands back on its feet; in
// a mode other than Base or Combat the root motion is not applied.
TEST(TestYardScenario, RunsByRootMotionJumpsAndLands) {
    const json report = runScenario("TestYardRunAndJump");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    const std::vector<Sample> s = positions(report);
    ASSERT_EQ(s.size(), 12u);

    const double expected = clipSpeed("run") * 1.15 * 3.0;
    ASSERT_GT(expected, 5.0);
    const double ran = horizontal(s[0].position, s[1].position);
    EXPECT_NEAR(ran, expected, 0.15 * expected);
    EXPECT_TRUE(s[1].grounded);
    // With the stick released the ninja stands.
    EXPECT_LT(horizontal(s[1].position, s[2].position), 0.3);

    // The jump: airborne and higher, then grounded again on the yard's floor.
    const glm::dvec3 standing = s[2].position;
    double peak = 0;
    bool leftTheGround = false;
    for (size_t i = 3; i <= 8; ++i) {
        peak = std::max(peak, s[i].position.y - standing.y);
        leftTheGround = leftTheGround || !s[i].grounded;
    }
    EXPECT_TRUE(leftTheGround);
    EXPECT_GT(peak, 0.5);
    EXPECT_TRUE(s[9].grounded);
    EXPECT_NEAR(s[9].position.y, standing.y, 0.05);
    // Standing, the jump goes straight up and comes down where it left.
    EXPECT_LT(horizontal(standing, s[9].position), 0.1);

    // In Climb mode the stick plays no root motion into the body.
    EXPECT_LT(horizontal(s[10].position, s[11].position), 0.05);

    // The jump sound and the footstep loop following the stick.
    bool jumpSound = false, runPitch = false;
    for (const json& e : report["events"]) {
        if (e["kind"] != "audio") continue;
        if (e["clip"] == "sounds/effects/jump.ogg" && e["action"] == "play") jumpSound = true;
        if (e["source"] == "SoundManager/ExtraAudioSource" && e["action"] == "pitch" &&
            std::abs(e["pitch"].get<double>() - 1 / 1.8) < 1e-3)
            runPitch = true;
    }
    EXPECT_TRUE(jumpSound);
    EXPECT_TRUE(runPitch);
}

// A jump while running at full speed keeps the run's speed: over a metre along the lane in
// the first 0.3 s, up off the ground, and down on it again, running on.
TEST(TestYardScenario, ARunningJumpCarriesTheRunsSpeed) {
    const json report = runScenario("TestYardRunningJump");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    std::vector<Sample> s = positions(report);
    ASSERT_EQ(s.size(), 8u);
    const glm::dvec3 before = s[0].position;
    s.erase(s.begin());
    const Sample& press = s[0];
    EXPECT_TRUE(press.grounded);
    EXPECT_GE(horizontal(press.position, s[3].position), 1.0);
    // Straight on the way he ran, not sideways.
    const glm::dvec2 run =
        glm::normalize(glm::dvec2(press.position.x - before.x, press.position.z - before.z));
    double peak = 0;
    bool leftTheGround = false;
    for (size_t i = 1; i <= 5; ++i) {
        peak = std::max(peak, s[i].position.y - press.position.y);
        leftTheGround = leftTheGround || !s[i].grounded;
        const glm::dvec2 d(s[i].position.x - press.position.x, s[i].position.z - press.position.z);
        EXPECT_LT(std::abs(run.x * d.y - run.y * d.x), 0.2);
    }
    EXPECT_TRUE(leftTheGround);
    EXPECT_GT(peak, 0.4);
    EXPECT_TRUE(s[6].grounded);
    EXPECT_NEAR(s[6].position.y, press.position.y, 0.05);
}

// The yard's steps (0.2 m each) are climbed by the run alone, up to the landing 1 m high.
TEST(TestYardScenario, RunsUpTheSteps) {
    const json report = runScenario("TestYardSteps");
    ASSERT_TRUE(report.is_object());
    const std::vector<Sample> s = positions(report);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].position.y, 0, 0.05);
    EXPECT_NEAR(s[1].position.y, 1.0, 0.05);
    EXPECT_GT(s[1].position.z, 10.0);  // on the landing, past the last step
    EXPECT_TRUE(s[1].grounded);
}

// The yard's on-screen Jump button (bottom right, centre at 1170, 610 of 1280x720) jumps.
TEST(TestYardScenario, TheOnScreenJumpButtonJumps) {
    const json report = runScenario("TestYardTouchJump");
    ASSERT_TRUE(report.is_object());
    const std::vector<Sample> s = positions(report);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].grounded);
    EXPECT_FALSE(s[1].grounded);
    EXPECT_GT(s[1].position.y, 0.4);
    EXPECT_TRUE(s[2].grounded);
    EXPECT_NEAR(s[2].position.y, 0, 0.05);
}

// At 20 frames a second each frame runs two or three physics steps; each of five presses of
// the view button, held for one frame while running, still switches the view.
TEST(TestYardScenario, EveryViewPressAtTwentyFramesASecondSwitchesTheView) {
    const json report = runScenario("TestYardCameraPresses");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    std::vector<std::string> views;
    for (const json& e : report["events"])
        if (e["kind"] == "dump") views.push_back(e["values"]["Ninja/HeroCamera.camState"]);
    const std::vector<std::string> expected{"ThirdPerson", "FirstPerson", "ThirdPerson",
                                            "FirstPerson", "ThirdPerson", "FirstPerson"};
    EXPECT_EQ(views, expected);
}
