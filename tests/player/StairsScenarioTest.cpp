// The yard's long flight of 0.25 m steps, run up and down at the frame rates a display may
// have: the ground ray must see the next step down, or the capsule perches on a step's edge,
// airborne, until the fall turns into the ragdoll.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/GameScenario.h"

using nlohmann::json;

namespace {

struct FlightRun {
    std::vector<json> dumps;      // at the top, at the bottom
    std::vector<double> arrived;  // times of the bot's arrivals
    int samples = 0, airborne = 0, ragdoll = 0;
};

// Plays tests/player/scenarios/TestYardStairs.json at `frameTime`.
FlightRun runFlight(double frameTime, const std::string& tag) {
    namespace fs = std::filesystem;
    const std::string src = std::string(YK_SOURCE_DIR) + "/tests/player/scenarios/";
    std::ifstream in(src + "TestYardStairs.json");
    json scenario = json::parse(in);
    scenario["frameTime"] = frameTime;
    const std::string dir =
        ::testing::TempDir() + "/stairs-" + tag + "-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir + "/scenario.json") << scenario.dump(1);
    const testrun::GameRun run =
        testrun::playGameScenario(dir + "/scenario.json", std::string(YK_SOURCE_DIR) + "/assets",
                                  dir + "/save", dir + "/report.json");
    EXPECT_EQ(run.exitCode, 0);
    FlightRun out;
    if (!run.report.is_object()) return ADD_FAILURE() << "no report", out;
    for (const json& e : run.report["events"]) {
        if (e["kind"] == "bot" && e.value("ended", "") == "arrived")
            out.arrived.push_back(e["t"].get<double>());
        if (e["kind"] != "dump") continue;
        const json& v = e["values"];
        if (v.contains("Ninja/transform.position")) {
            out.dumps.push_back(v);
            continue;
        }
        ++out.samples;
        if (!v["Ninja/HeroCtrl.Grounded"].get<bool>()) ++out.airborne;
        if (v["Ninja/HeroCtrl.baseState"] != "Base") ++out.ragdoll;
    }
    return out;
}

}  // namespace

class StairsScenario : public ::testing::TestWithParam<double> {};

// Up sixteen steps to the landing 4 m high, turned round, and down to the ground: both ways
// on foot at a run, grounded (a 0.05 s sample may catch the ninja between two steps, never
// more than 0.2 s in all, below what plays a landing), never in the ragdoll. The way down
// (11 m) takes about as long as the run alone, 2.4 s; perched on the edges it took 6 s.
TEST_P(StairsScenario, RunsUpAndDownALongFlightOnFoot) {
    const double frameTime = GetParam();
    const FlightRun r = runFlight(frameTime, std::to_string(int(1 / frameTime + 0.5)));
    ASSERT_EQ(r.dumps.size(), 2u);
    ASSERT_EQ(r.arrived.size(), 2u);

    const json& top = r.dumps[0];
    EXPECT_NEAR(top["Ninja/transform.position"][1].get<double>(), 4, 0.05);
    EXPECT_EQ(top["Ninja/HeroCtrl.Grounded"], true);
    EXPECT_EQ(top["Ninja/HeroCtrl.baseState"], "Base");

    const json& bottom = r.dumps[1];
    EXPECT_NEAR(bottom["Ninja/transform.position"][1].get<double>(), 0, 0.05);
    EXPECT_LT(bottom["Ninja/transform.position"][2].get<double>(), 20);  // off the first step
    EXPECT_EQ(bottom["Ninja/HeroCtrl.Grounded"], true);
    EXPECT_EQ(bottom["Ninja/HeroCtrl.baseState"], "Base");

    EXPECT_GT(r.samples, 80);
    EXPECT_LE(r.airborne, 4);
    EXPECT_EQ(r.ragdoll, 0);
    EXPECT_LT(r.arrived[1] - r.arrived[0], 3.5);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StairsScenario,
                         ::testing::Values(1.0 / 30, 1.0 / 45, 0.02, 1.0 / 60, 1.0 / 75, 1.0 / 144),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return std::to_string(int(1 / info.param + 0.5)) + "fps";
                         });
