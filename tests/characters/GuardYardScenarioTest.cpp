#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"

using nlohmann::json;

namespace {

json runScenario(const std::string& name) {
    return testrun::runGameScenario("characters", name);
}

struct Sample {
    double t;
    json v;
    glm::dvec3 at(const char* path) const {
        const json& p = v[path];
        return {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
    }
};

std::vector<Sample> samples(const json& report) {
    std::vector<Sample> out;
    for (const json& e : report["events"])
        if (e["kind"] == "dump" && e["values"].contains("Patroller/transform.position"))
            out.push_back({e["t"].get<double>(), e["values"]});
    return out;
}

double flat(const glm::dvec3& a, const glm::dvec3& b) {
    return glm::length(glm::dvec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// The patrolling guard walks its way-points on the mesh; the ninja runs into its range, the
// guard runs to him, stands at striking distance and attacks on its cadence; hits kill it.
TEST(GuardYardScenario, PatrolDetectChaseStandAndDie) {
    const json report = runScenario("GuardYardPatrolAndFight");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    const std::vector<Sample> s = samples(report);
    ASSERT_GT(s.size(), 100u);

    // Before the ninja moves: patrolling at walking speed along the line z = 5.
    const Sample* walking = nullptr;
    for (const Sample& x : s)
        if (x.t > 1.0 && x.t < 4.0 && x.v["Patroller/EnemyAI.isPatrolling"] == true) walking = &x;
    ASSERT_NE(walking, nullptr);
    EXPECT_NEAR(walking->at("Patroller/transform.position").z, 5.0, 0.3);
    EXPECT_GT(walking->at("Patroller/transform.position").x, -5.0) << "left the first way-point";

    // Detection: the first sample tracking, within 6 m of the ninja.
    const Sample* detected = nullptr;
    for (const Sample& x : s)
        if (!detected && x.v["Patroller/EnemyAI.isStartTracking"] == true) detected = &x;
    ASSERT_NE(detected, nullptr) << "never noticed the ninja";
    EXPECT_GT(detected->t, 4.0);
    EXPECT_LT(flat(detected->at("Patroller/transform.position"),
                   detected->at("Ninja/transform.position")),
              6.3);
    EXPECT_DOUBLE_EQ(detected->v["Patroller/NavMeshAgent.speed"].get<double>(), 3.0) << "runs";

    // The alert voice at the moment of detection.
    bool alerted = false;
    for (const json& e : report["events"])
        if (e["kind"] == "audio" && e["action"] == "play" &&
            e["clip"].get<std::string>().find("voice/alert") != std::string::npos)
            alerted = alerted || std::abs(e["t"].get<double>() - detected->t) < 0.15;
    EXPECT_TRUE(alerted);

    // Arrival: standing within striking distance, before the hits begin.
    const Sample* reached = nullptr;
    for (const Sample& x : s)
        if (!reached && x.v["Patroller/EnemyAI.isReached"] == true) reached = &x;
    ASSERT_NE(reached, nullptr) << "never reached the ninja";
    EXPECT_LT(reached->t, 12.0);
    EXPECT_LT(
        flat(reached->at("Patroller/transform.position"), reached->at("Ninja/transform.position")),
        1.9);

    // Attacks on the cadence: a punch or kick sound at each, two waits apart at least.
    const double wait = reached->v["Patroller/EnemyAI.attackingDelayTime"].get<double>();
    std::vector<double> strikes;
    for (const json& e : report["events"]) {
        if (e["kind"] != "audio" || e["action"] != "play") continue;
        const std::string clip = e["clip"];
        if (clip.find("punch") != std::string::npos || clip.find("kick") != std::string::npos)
            strikes.push_back(e["t"].get<double>());
    }
    ASSERT_GE(strikes.size(), 2u);
    EXPECT_GE(strikes.front(), reached->t);
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_GE(strikes[i] - strikes[i - 1], 2 * wait - 0.05) << i;

    // The blows that land take half the weapon's power off the ninja: 10 a fist, 15 a foot.
    int health = 100, drops = 0;
    for (const Sample& x : s) {
        const int now = x.v["Ninja/HeroCtrl.currentHealth"].get<int>();
        if (now == health) continue;
        EXPECT_TRUE(health - now == 10 || health - now == 15) << x.t << ": " << health - now;
        EXPECT_GE(x.t, reached->t);
        health = now;
        ++drops;
    }
    EXPECT_GE(drops, 1) << "no blow landed";

    // Four hits of 30: always chasing after the first, dead at the fourth, one kill counted.
    const Sample& last = s.back();
    EXPECT_EQ(last.v["Patroller/EnemyAI.isDied"], true);
    EXPECT_EQ(last.v["GameConstants.EnemyDiedCounter"], 1);
    for (const Sample& x : s)
        if (x.t > 12.2 && x.t < 13.4) {
            EXPECT_EQ(x.v["Patroller/EnemyAI.isDied"], false) << x.t;
        }
}
