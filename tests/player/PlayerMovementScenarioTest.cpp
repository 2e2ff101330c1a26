// Climbing, swimming and wall runs in the test yard, played headless through the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"
#include "platform/core/MathUtil.h"

using nlohmann::json;

namespace {

// Runs a scenario of tests/player/scenarios and returns the values of its dumps, in order.
std::vector<json> dumpsOf(const std::string& name) {
    const json report = testrun::runGameScenario("player", name);
    std::vector<json> out;
    if (!report.is_object()) return out;
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    for (const json& e : report["events"])
        if (e["kind"] == "dump") out.push_back(e["values"]);
    return out;
}

glm::vec3 position(const json& values) {
    const json& p = values["Ninja/transform.position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

}  // namespace

// Stick up and "Climb" below the 3 m ledge: the approach, then hanging 2.12 below the edge and
// 0.2 in front of it; shimmying right; "Climb" again pulls up onto the top, on foot again.
TEST(PlayerMovementScenario, ClimbsHangsShimmiesAndPullsUpOverALedge) {
    const std::vector<json> d = dumpsOf("TestYardClimbOverLedge");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.baseState"], "Climb");
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.climbState"], "Climb");
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.curT"], "climbObjectTop");

    EXPECT_EQ(d[1]["Ninja/HeroCtrl.climbState"], "Edge");
    EXPECT_EQ(d[1]["Ninja/HeroCtrl.isTop"], true);
    const glm::vec3 hang = position(d[1]);
    EXPECT_NEAR(hang.y, 3 - 2.12f, 0.02f);
    EXPECT_NEAR(hang.z, 20 - 0.2f, 0.02f);

    // One second of shimmying: between the slow (0.3) and the quick (0.9) speed.
    const glm::vec3 moved = position(d[2]);
    EXPECT_EQ(d[2]["Ninja/HeroCtrl.climbState"], "Edge");
    EXPECT_GT(moved.x - hang.x, 0.3f);
    EXPECT_LT(moved.x - hang.x, 0.9f);
    EXPECT_NEAR(moved.y, hang.y, 0.02f);

    EXPECT_EQ(d[3]["Ninja/HeroCtrl.climbState"], "Top");
    const glm::vec3 top = position(d[4]);
    EXPECT_EQ(d[4]["Ninja/HeroCtrl.baseState"], "Base");
    EXPECT_EQ(d[4]["Ninja/HeroCtrl.climbState"], "None");
    EXPECT_EQ(d[4]["Ninja/HeroCtrl.Grounded"], true);
    EXPECT_NEAR(top.y, 3, 0.05f);
    EXPECT_GT(top.z, 20);  // on the top, past the edge
}

// Standing at the climbing wall, "Climb" with the stick up starts free climbing at once; the
// stick held up climbs to the top, where the player hangs from the edge and pulls up.
TEST(PlayerMovementScenario, ClimbsAWallToItsTopAndOver) {
    const std::vector<json> d = dumpsOf("TestYardWallClimb");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.baseState"], "Climb");
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.climbState"], "Wall");
    EXPECT_EQ(d[1]["Ninja/HeroCtrl.climbState"], "Wall");
    EXPECT_GT(position(d[1]).y, position(d[0]).y + 1.5f);
    EXPECT_NEAR(position(d[1]).z, 20 - 0.2f, 0.02f);
    EXPECT_EQ(d[2]["Ninja/HeroCtrl.climbState"], "Edge");
    EXPECT_NEAR(position(d[2]).y, 8 - 2.12f, 0.05f);
    EXPECT_EQ(d[3]["Ninja/HeroCtrl.baseState"], "Base");
    EXPECT_NEAR(position(d[3]).y, 8, 0.05f);
}

// Dropped into the pool: swimming mode, the surface at the top of the volume, floating 1.6
// below it; the stick swims at 2.5 per second at that depth.
TEST(PlayerMovementScenario, FloatsBelowTheSurfaceAndSwims) {
    const std::vector<json> d = dumpsOf("TestYardSwim");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.baseState"], "Swim");
    EXPECT_NEAR(d[0]["Ninja/HeroCtrl.distY"].get<float>(), -0.2f, 1e-4);
    EXPECT_NEAR(position(d[1]).y, -0.2f - 1.6f, 0.1f);
    EXPECT_NEAR(position(d[2]).y, -0.2f - 1.6f, 0.1f);
    EXPECT_EQ(d[3]["Ninja/HeroCtrl.baseState"], "Swim");
    const glm::vec3 a = position(d[2]), b = position(d[3]);
    EXPECT_NEAR(glm::length(glm::vec2(b.x - a.x, b.z - a.z)), 2 * 2.5f, 0.5f);
    EXPECT_NEAR(b.y, a.y, 0.1f);
}

// Floating below the surface with the camera looking 40 degrees down, the swimmer pitches
// forward: the tilt grows toward the camera's look and turns the hips forward about the
// ninja's right axis (so that the drawn figure, which follows the bones, dives).
TEST(PlayerMovementScenario, LookingDownUnderWaterTiltsTheSwimmerForward) {
    const std::vector<json> d = dumpsOf("TestYardDiveTilt");
    ASSERT_EQ(d.size(), 2u);
    auto hipsPitch = [](const json& values) {
        const json& e = values["Ninja/hips/transform.rotation"];
        const glm::vec3 forward =
            yk::math::euler(e[0].get<float>(), e[1].get<float>(), e[2].get<float>()) *
            glm::vec3(0, 0, 1);
        return std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) * yk::math::kRadToDeg;
    };
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.baseState"], "Swim");
    EXPECT_LT(d[0]["Ninja/HeroCtrl.curAngle"].get<float>(), 5);
    EXPECT_NEAR(hipsPitch(d[0]), 0, 3);
    const float tilt = d[1]["Ninja/HeroCtrl.curAngle"].get<float>();
    EXPECT_GT(tilt, 15);
    EXPECT_LT(tilt, 40);
    EXPECT_NEAR(hipsPitch(d[1]), tilt, 3);
}

// A jump beside the long wall starts a wall run: at most 0.75 s, then no wall run for 3 s.
TEST(PlayerMovementScenario, AJumpBesideAWallRunsAlongItThenCoolsDown) {
    const std::vector<json> d = dumpsOf("TestYardWallRun");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.canWallRun"], true);
    EXPECT_GT(position(d[0]).y, 0.3f);
    EXPECT_EQ(d[1]["Ninja/HeroCtrl.canWallRun"], false);
    EXPECT_EQ(d[2]["Ninja/HeroCtrl.canWallRun"], false);
    EXPECT_EQ(d[3]["Ninja/HeroCtrl.canWallRun"], true);
}

// Off the top of the 12 m drop tower: the long fall turns into the ragdoll in the air; the
// jointed limbs then move each their own way (the figure is no statue), the body comes to lie
// on the ground and holds together, and the ninja stands up where it lay, once.
TEST(PlayerMovementScenario, ALongFallRagdollsThenStandsUpOnTheGround) {
    const std::vector<json> d = dumpsOf("TestYardRagdoll");
    ASSERT_EQ(d.size(), 32u);  // every 0.1 s from 1 s to 4 s, and at the end
    const char* kLimbs[] = {"Ninja/hips/spine/chest/neck/head",
                            "Ninja/hips/spine/chest/shoulder_L/upperArm_L/lowerArm_L/hand_L",
                            "Ninja/hips/spine/chest/shoulder_R/upperArm_R/lowerArm_R/hand_R",
                            "Ninja/hips/upperLeg_L/lowerLeg_L/foot_L",
                            "Ninja/hips/upperLeg_R/lowerLeg_R/foot_R"};
    auto at = [](const json& values, const std::string& path) {
        const json& p = values[path + "/transform.position"];
        return glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    };
    // Distances between every two limb ends and the hips: the figure's shape.
    auto shape = [&](const json& values) {
        std::vector<float> out;
        std::vector<glm::vec3> ends{at(values, "Ninja/hips")};
        for (const char* limb : kLimbs) ends.push_back(at(values, limb));
        for (size_t i = 0; i < ends.size(); ++i)
            for (size_t j = i + 1; j < ends.size(); ++j)
                out.push_back(glm::distance(ends[i], ends[j]));
        return out;
    };
    size_t first = 0, last = 0, entries = 0;
    std::string before = "Base";
    for (size_t i = 0; i + 1 < d.size(); ++i) {
        const std::string state = d[i]["Ninja/HeroCtrl.baseState"];
        if (state == "PhysX" && before != "PhysX") ++entries, first = first ? first : i;
        if (state == "PhysX") last = i;
        before = state;
    }
    ASSERT_EQ(entries, 1u) << "one ragdoll, and no second one once up";
    ASSERT_GT(last, first + 2);
    // It starts in the air, high above the ground.
    EXPECT_GT(at(d[first], "Ninja/hips").y, 2.0f);
    // Lying: the head as low as the hips.
    const json& lying = d[last];
    EXPECT_LT(at(lying, kLimbs[0]).y, 0.6f);
    EXPECT_LT(at(lying, "Ninja/hips").y, 0.4f);
    for (const char* limb : kLimbs) EXPECT_GT(at(lying, limb).y, -0.05f) << limb;
    // The limbs moved each their own way: the figure's shape changed.
    const std::vector<float> a = shape(d[first]), b = shape(lying);
    float change = 0;
    for (size_t i = 0; i < a.size(); ++i) change = std::max(change, std::abs(a[i] - b[i]));
    EXPECT_GT(change, 0.25f);
    // Still one figure: no hand or foot further from the hips than a limb reaches.
    for (const char* limb : kLimbs)
        EXPECT_LT(glm::distance(at(lying, limb), at(lying, "Ninja/hips")), 1.0f) << limb;

    const json& end = d.back();
    EXPECT_EQ(end["Ninja/HeroCtrl.baseState"], "Base");
    EXPECT_EQ(end["Ninja/HeroCtrl.Grounded"], true);
    const glm::vec3 stood = position(end);
    EXPECT_NEAR(stood.y, 0, 0.05f);
    const glm::vec3 lay = at(lying, "Ninja/hips");
    EXPECT_LT(glm::distance(glm::vec2(stood.x, stood.z), glm::vec2(lay.x, lay.z)), 1.0f);
    EXPECT_GT(at(end, "Ninja/hips").y, 0.8f) << "standing";
}
