#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"

using nlohmann::json;

namespace {

json runScenario(const std::string& name) {
    return testrun::runGameScenario("player", name);
}

// The dumps of the report in order, each with its time.
struct Dump {
    double t;
    json values;
};
std::vector<Dump> dumps(const json& report) {
    std::vector<Dump> out;
    for (const json& e : report["events"])
        if (e["kind"] == "dump") out.push_back({e["t"].get<double>(), e["values"]});
    return out;
}

glm::dvec3 vec(const json& v) {
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
}

}  // namespace

// In the test yard: the weapon cycle of the ninja's fists, sword and bow (his rifle and pistol
// slots are empty) round twice; the bow's arrow
// leaves 1 s after the press from the arrow position, flies forward on a slightly falling line
// and is gone 10 s after it was made; the shuriken the same from the hand.
TEST(CombatScenario, CycleShootAndThrowInTheTestYard) {
    const json report = runScenario("TestYardWeapons");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    const std::vector<Dump> d = dumps(report);
    ASSERT_EQ(d.size(), 23u);

    auto state = [&](size_t i) {
        return d[i].values["Ninja/HeroCtrl.weaponState"].get<std::string>() + "/" +
               d[i].values["Ninja/HeroCtrl.baseState"].get<std::string>();
    };
    const std::vector<std::string> cycle = {"None/Base", "Sword/Combat", "Bow/Combat",
                                            "None/Base", "Sword/Combat", "Bow/Combat",
                                            "None/Base", "Bow/Combat"};
    for (size_t i = 0; i < cycle.size(); ++i) EXPECT_EQ(state(i), cycle[i]) << i;

    // The arrow.
    const glm::dvec3 from =
        vec(d[8].values["Ninja/hips/spine/chest/shoulder_L/upperArm_L/lowerArm_L/hand_L/"
                        "ArrowPosition/transform.position"]);
    EXPECT_FALSE(d[9].values["Arrow/exists"].get<bool>());  // 0.9 s: not yet
    EXPECT_EQ(d[9].values["Ninja/HeroCtrl.maxArrowContains"], 5);
    ASSERT_TRUE(d[10].values["Arrow/exists"].get<bool>());
    EXPECT_EQ(d[10].values["Ninja/HeroCtrl.maxArrowContains"], 4);
    const glm::dvec3 a1 = vec(d[10].values["Arrow/transform.position"]);
    const glm::dvec3 a2 = vec(d[11].values["Arrow/transform.position"]);
    const glm::dvec3 a3 = vec(d[12].values["Arrow/transform.position"]);
    EXPECT_LT(glm::length(a1 - from), 3.0);
    EXPECT_GT(a3.z - a2.z, 5.0);  // forward (the ninja faces +Z), fast
    // Toward the camera's sight line, which runs down the ninja's middle (x = 0), from the
    // bow in his left hand: no further out than it left.
    EXPECT_LT(std::abs(a3.x), std::abs(from.x) + 0.02);
    EXPECT_LT(std::abs(a3.x - from.x), 0.3);
    EXPECT_LT(a3.y, a2.y + 1e-6);                            // falling slightly ...
    EXPECT_GT(a3.y, from.y - 1.5);                           // ... not dropping
    EXPECT_TRUE(d[13].values["Arrow/exists"].get<bool>());   // 9.9 s after it was made
    EXPECT_FALSE(d[14].values["Arrow/exists"].get<bool>());  // 10.2 s after

    // The shuriken: the stock drops at the press, the star leaves 0.3 s later.
    EXPECT_EQ(state(15), "None/Base");
    EXPECT_EQ(state(16), "None/Base");
    EXPECT_EQ(d[17].values["Ninja/HeroCtrl.maxSurrikenContains"], 4);
    EXPECT_FALSE(d[17].values["Surriken/exists"].get<bool>());
    // The throwing hand as the star leaves it.
    const glm::dvec3 hand =
        vec(d[18].values["Ninja/hips/spine/chest/shoulder_R/upperArm_R/lowerArm_R/hand_R/"
                         "SurrikenHandPosition/transform.position"]);
    ASSERT_TRUE(d[19].values["Surriken/exists"].get<bool>());
    const glm::dvec3 s1 = vec(d[19].values["Surriken/transform.position"]);
    const glm::dvec3 s2 = vec(d[20].values["Surriken/transform.position"]);
    // 0.12 s out from the hand, on a level line ahead of it.
    EXPECT_LT(std::abs(s1.x - hand.x), 0.2);
    EXPECT_LT(std::abs(s1.y - hand.y), 0.3);
    EXPECT_GT(s1.z - hand.z, 0.5);
    EXPECT_LT(s1.z - hand.z, 3.0);
    EXPECT_GT(s2.z - s1.z, 3.0);
    EXPECT_TRUE(d[21].values["Surriken/exists"].get<bool>());
    EXPECT_FALSE(d[22].values["Surriken/exists"].get<bool>());
}

// Five blows half a second apart (quicker than any one guard strikes) on a ninja running
// ahead: each costs its health, but none holds him in the hit reaction, so within a second of
// every blow he has run on by at least a metre.
TEST(CombatScenario, ANinjaHitFiveTimesInARowKeepsMoving) {
    const json report = runScenario("TestYardHitsInARow");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    std::vector<Dump> track;
    int health = -1;
    for (const Dump& d : dumps(report)) {
        if (d.values.contains("Ninja/transform.position")) track.push_back(d);
        if (d.values.contains("Ninja/HeroCtrl.currentHealth"))
            health = d.values["Ninja/HeroCtrl.currentHealth"].get<int>();
    }
    ASSERT_GE(track.size(), 30u);
    EXPECT_EQ(health, 75) << "every blow hurt";
    auto at = [&](double t) {
        const Dump* best = &track.front();
        for (const Dump& d : track)
            if (std::abs(d.t - t) < std::abs(best->t - t)) best = &d;
        return vec(best->values["Ninja/transform.position"]);
    };
    for (double hit : {1.0, 1.5, 2.0, 2.5, 3.0}) {
        const glm::dvec3 from = at(hit), to = at(hit + 1.0);
        EXPECT_GT(glm::length(glm::dvec2(to.x - from.x, to.z - from.z)), 1.0)
            << "held in place after the blow at " << hit << " s";
    }
}
