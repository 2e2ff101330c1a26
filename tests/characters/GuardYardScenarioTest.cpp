#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"

using nlohmann::json;

namespace {

constexpr const char* kRightFist =
    "Patroller/hips/spine/chest/shoulder_R/upperArm_R/lowerArm_R/hand_R/RightHandHit/"
    "BoxCollider.enabled";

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
// guard runs to him, stands at striking distance and attacks on its cadence; the ninja's
// punches and kicks, played through the controls, kill it.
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

    // Attacks on the cadence: the weapon colliders go live at each, two waits apart at least.
    const double wait = reached->v["Patroller/EnemyAI.attackingDelayTime"].get<double>();
    std::vector<double> strikes;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i].v[kRightFist] == true && s[i - 1].v[kRightFist] == false)
            strikes.push_back(s[i].t);
    ASSERT_GE(strikes.size(), 2u);
    EXPECT_GE(strikes.front(), reached->t);
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_GE(strikes[i] - strikes[i - 1], 2 * wait - 0.1) << i;  // sampled every 0.1 s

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

    // The bot punches and kicks back through the controls from 9 s: the guard loses health
    // only while its own weapon colliders are live (its attack window), 20 a fist and 30 a
    // foot for each of its colliders meeting the ninja, and dies; one kill counted.
    int guardHealth = 100, guardDrops = 0;
    for (const Sample& x : s) {
        const int now = x.v["Patroller/EnemyAI.currentHealth"].get<int>();
        if (now == guardHealth) continue;
        const int drop = guardHealth - now;
        EXPECT_GE(x.t, 9.0);
        EXPECT_EQ(x.v[kRightFist], true) << x.t << ": hurt outside its attack window";
        EXPECT_TRUE(drop >= 20 && drop <= 100 && drop % 10 == 0) << x.t << ": " << drop;
        guardHealth = now;
        ++guardDrops;
    }
    EXPECT_GE(guardDrops, 2) << "killed by a single blow";
    EXPECT_LE(guardHealth, 0);
    const Sample& last = s.back();
    EXPECT_EQ(last.v["Patroller/EnemyAI.isDied"], true);
    EXPECT_EQ(last.v["GameConstants.EnemyDiedCounter"], 1);
    bool killedByBot = false;
    for (const json& e : report["events"])
        killedByBot = killedByBot || (e["kind"] == "bot" && e.value("killed", "") == "Patroller");
    EXPECT_TRUE(killedByBot);
}
