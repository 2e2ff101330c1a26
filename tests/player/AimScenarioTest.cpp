// Arrows and shurikens fly where the camera looks, in the test yard, played headless through
// the whole game: the scenario turns the camera and shoots with the player's own buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"
#include "../common/TestDirs.h"

using nlohmann::json;

namespace {

// The yard's high target: a board on a pillar beside the run lane, its middle 6 m up.
const glm::dvec3 kHighTarget(5, 6, 12);
// The camera looks through a point this high above the ninja's feet (its heroHeight / 1.2).
constexpr double kPivotHeight = 2.0 / 1.2;

struct Shot {
    double t;
    glm::dvec3 position;
    bool stopped;  // propulsion over: it has touched something
};

// The report of `steps` played in the test yard from its start.
json play(const json& steps, const std::string& name) {
    const json scenario = {
        {"seed", 3}, {"frameTime", 0.02}, {"start", {{"scene", "TestYard"}}}, {"steps", steps}};
    const std::string dir = testrun::freshTestDir("aim-" + name).string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/scenario.json") << scenario.dump(1);
    const testrun::GameRun run =
        testrun::playGameScenario(dir + "/scenario.json", std::string(YK_SOURCE_DIR) + "/assets",
                                  dir + "/save", dir + "/report.json");
    EXPECT_EQ(run.exitCode, 0);
    return run.report;
}

// One shot from the yard's start with the camera turned to `yaw` and `pitch` (degrees,
// positive pitch looks down): the bow needs two weapon presses (sword, then bow) and a
// punch; the shuriken one throw.
std::vector<Shot> shoot(bool bow, double yaw, double pitch, const std::string& name) {
    const std::string what = bow ? "Arrow" : "Surriken";
    json steps = json::array();
    double fire = 1.0;
    if (bow) {
        steps.push_back({{"at", 0.5}, {"press", "SelectWeapon"}});
        steps.push_back({{"at", 1.2}, {"press", "SelectWeapon"}});
        fire = 2.6;
    }
    steps.push_back({{"at", fire - 0.3}, {"set", "Ninja/HeroCamera.xAngl"}, {"value", yaw}});
    steps.push_back({{"at", fire - 0.3}, {"set", "Ninja/HeroCamera.yAngl"}, {"value", pitch}});
    steps.push_back({{"at", fire}, {"press", bow ? "Punch" : "Throw"}});
    // From just after it leaves: 1 s after the press for the arrow, 0.3 s for the shuriken.
    steps.push_back(
        {{"at", fire + (bow ? 1.04 : 0.34)},
         {"watch",
          {what + "/exists", what + "/transform.position", what + "/DestoryWeapon.isCollide"}},
         {"every", 0.05},
         {"for", 2.0}});
    steps.push_back({{"at", fire + 3.2}, {"quit", true}});
    const json report = play(steps, name);
    std::vector<Shot> out;
    if (!report.is_object()) return out;
    for (const json& e : report["events"]) {
        if (e["kind"] != "dump" || !e["values"][what + "/exists"].get<bool>()) continue;
        const json& p = e["values"][what + "/transform.position"];
        out.push_back({e["t"].get<double>(),
                       {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()},
                       e["values"][what + "/DestoryWeapon.isCollide"].get<bool>()});
    }
    return out;
}

}  // namespace

// Pitched up, a shot climbs along the camera's slope; pitched down, it dives into the ground a
// few metres ahead (and, touching it before its release time, skids on); level, it stays
// level. The arrow and the shuriken alike, each from where it leaves.
TEST(AimScenario, ShotsRiseAndFallWithTheCameraPitch) {
    struct Case {
        const char* name;
        bool bow;
        double pitch;
    };
    const Case cases[] = {{"arrow-up", true, -30},
                          {"arrow-down", true, 40},
                          {"shuriken-up", false, -30},
                          {"shuriken-down", false, 40},
                          {"shuriken-level", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Shot> s = shoot(c.bow, 0, c.pitch, c.name);
        ASSERT_GE(s.size(), 4u);
        const glm::dvec3 start = s[0].position;
        // Going down, the next sample is the last one before the ground turns it.
        const glm::dvec3 later = s[c.pitch > 0 ? 1 : 3].position;
        const double ahead = later.z - start.z;
        EXPECT_GT(ahead, 0.5) << "on its way forward";
        EXPECT_LT(std::abs(later.x - start.x), 0.3);
        const double slope = (later.y - start.y) / ahead;
        if (c.pitch < 0) {
            // Along the camera's slope, near enough: tan 30 is 0.58.
            EXPECT_GT(slope, 0.4);
        } else if (c.pitch > 0) {
            EXPECT_LT(slope, -0.2);
            const Shot* down = nullptr;
            for (const Shot& shot : s)
                if (shot.position.y < 0.4) {
                    down = &shot;
                    break;
                }
            ASSERT_NE(down, nullptr) << "it never came down";
            EXPECT_LT(down->position.z, 6.0) << "a few metres ahead";
        } else {
            EXPECT_NEAR(slope, 0, 0.05);
        }
    }
}

// The camera turned onto the high target, up on its pillar: the shot flies up to the board
// and stops there, the arrow and the shuriken alike.
TEST(AimScenario, AShotAimedWithTheCameraHitsATargetAbove) {
    const glm::dvec3 pivot(0, kPivotHeight, 0);
    const glm::dvec3 d = kHighTarget - pivot;
    const double yaw = std::atan2(d.x, d.z) * 180 / M_PI;
    const double pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * 180 / M_PI;
    for (bool bow : {false, true}) {
        SCOPED_TRACE(bow ? "arrow" : "shuriken");
        const std::vector<Shot> s = shoot(bow, yaw, pitch, bow ? "target-arrow" : "target-star");
        ASSERT_FALSE(s.empty());
        const Shot* hit = nullptr;
        for (const Shot& shot : s)
            if (shot.stopped) {
                hit = &shot;
                break;
            }
        ASSERT_NE(hit, nullptr) << "it never touched anything";
        EXPECT_LT(glm::distance(hit->position, kHighTarget), 1.0);
        EXPECT_GT(hit->position.y, 5.0);
    }
}

// The aim marker sits where the camera's sight line meets the world, on the high target when
// the camera is turned onto it, and goes when no shot can be made (no shurikens left, the bow
// not drawn); drawing the bow brings it back.
TEST(AimScenario, TheAimMarkerShowsWhereAShotWouldGo) {
    const glm::dvec3 d = kHighTarget - glm::dvec3(0, kPivotHeight, 0);
    const double yaw = std::atan2(d.x, d.z) * 180 / M_PI;
    const double pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * 180 / M_PI;
    const json marker = {"AimMarker/active", "AimMarker/transform.position"};
    const json steps = {{{"at", 0.3}, {"set", "Ninja/HeroCamera.xAngl"}, {"value", yaw}},
                        {{"at", 0.3}, {"set", "Ninja/HeroCamera.yAngl"}, {"value", pitch}},
                        {{"at", 0.8}, {"dump", marker}},
                        {{"at", 0.8}, {"set", "Ninja/HeroCamera.yAngl"}, {"value", 0}},
                        {{"at", 1.0}, {"dump", marker}},
                        {{"at", 1.0}, {"set", "Ninja/HeroCtrl.maxSurrikenContains"}, {"value", 0}},
                        {{"at", 1.1}, {"dump", marker}},
                        {{"at", 1.2}, {"press", "SelectWeapon"}},  // the sword: no shot
                        {{"at", 2.0}, {"dump", marker}},
                        {{"at", 2.1}, {"press", "SelectWeapon"}},  // the bow
                        {{"at", 3.0}, {"dump", marker}},
                        {{"at", 3.1}, {"quit", true}}};
    const json report = play(steps, "marker");
    ASSERT_TRUE(report.is_object());
    std::vector<json> seen;
    for (const json& e : report["events"])
        if (e["kind"] == "dump") seen.push_back(e["values"]);
    ASSERT_EQ(seen.size(), 5u);
    auto at = [&](size_t i) {
        const json& p = seen[i]["AimMarker/transform.position"];
        return glm::dvec3(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
    };
    EXPECT_TRUE(seen[0]["AimMarker/active"].get<bool>()) << "shurikens in hand";
    EXPECT_LT(glm::distance(at(0), kHighTarget), 0.7) << "on the board";
    // Looking level the same way: on the pillar's near face (z = 11.75), at the height the
    // camera looks through.
    EXPECT_TRUE(seen[1]["AimMarker/active"].get<bool>());
    EXPECT_NEAR(at(1).z, 11.75, 0.05);
    EXPECT_NEAR(at(1).y, kPivotHeight, 0.1);
    EXPECT_FALSE(seen[2]["AimMarker/active"].get<bool>()) << "no shurikens left";
    EXPECT_FALSE(seen[3]["AimMarker/active"].get<bool>()) << "the sword drawn";
    EXPECT_TRUE(seen[4]["AimMarker/active"].get<bool>()) << "the bow drawn";
}
