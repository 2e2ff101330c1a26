// Climbing, swimming and wall runs in the test yard, played headless through the whole game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"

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

// A long fall turns into the ragdoll, which comes to rest on the ground and stands up.
TEST(PlayerMovementScenario, ALongFallRagdollsThenStandsUpOnTheGround) {
    const std::vector<json> d = dumpsOf("TestYardRagdoll");
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[0]["Ninja/HeroCtrl.baseState"], "Base");
    EXPECT_EQ(d[1]["Ninja/HeroCtrl.baseState"], "PhysX");
    EXPECT_EQ(d[4]["Ninja/HeroCtrl.baseState"], "Base");
    EXPECT_EQ(d[5]["Ninja/HeroCtrl.Grounded"], true);
    const glm::vec3 end = position(d[5]);
    EXPECT_NEAR(end.y, 0, 0.05f);
    EXPECT_NEAR(end.x, 0, 0.5f);
    EXPECT_NEAR(end.z, 30, 0.5f);
}
