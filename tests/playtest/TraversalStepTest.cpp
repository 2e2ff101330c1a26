// The bot's climbing, swimming and balancing steps in the test yard, played headless through
// the whole game with nothing but the bot's steps.
#include "PlaytestRun.h"

namespace {

using nlohmann::json;

json yardScenario(json steps) {
    json all = json::array();
    for (json& s : steps) {
        s["at"] = 0.5;
        all.push_back(std::move(s));
    }
    all.push_back(
        {{"at", 0.5},
         {"dump", json::array({"Ninja/transform.position", "Ninja/HeroCtrl.baseState"})}});
    all.push_back({{"at", 0.5}, {"quit", true}});
    return {{"seed", 3},
            {"frameTime", 1.0 / 30},
            {"start", {{"scene", "TestYard"}}},
            {"steps", std::move(all)}};
}

// The "bot" events of one step kind, in order.
std::vector<json> botEvents(const PlaytestRun& run, const std::string& step) {
    std::vector<json> out;
    for (const json& e : run.report["events"])
        if (e["kind"] == "bot" && e["step"] == step) out.push_back(e);
    return out;
}

glm::vec3 endPosition(const PlaytestRun& run) {
    const json p = run.lastDump()["Ninja/transform.position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

}  // namespace

// Up the house's south face, right along its ledge and round the corner onto the east face
// (the stick let go while he turns), to a fifth of that edge's width past its middle, and
// over the top onto the roof; or up the overhang on its north face, where the legs swing free
// before he can shimmy, along it and over.
TEST(TraversalSteps, ClimbsAHouseShimmiesAlongAndRoundItsCornerAndPullsUpOntoTheRoof) {
    struct Case {
        const char* name;
        json walks;
        const char *ledge, *edge;
        // As the report names them: by number only where a sibling shares the name.
        const char *ledgeNamed, *edgeNamed;
        float along;
        int corners;
        glm::vec2 over;  // where the edge's point lies (x, z)
    };
    const Case cases[] = {
        {"corner",
         {{-4, 0, 36}},
         "CornerHouse/1",
         "CornerHouse/2",
         "CornerHouse/1",
         "CornerHouse/2",
         0.2f,
         1,
         {-10, 44.8f}},
        {"overhang",
         {{-4, 0, 36}, {-6, 0, 50}},
         "CornerHouse/3",
         "CornerHouse/3",
         "CornerHouse/climbObjectTopOh",
         "CornerHouse/climbObjectTopOh",
         0.3f,
         0,
         {-13.2f, 46}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json steps = json::array();
        for (const json& w : c.walks) steps.push_back({{"step", "walkTo"}, {"to", w}});
        steps.push_back({{"step", "climb"}, {"object", c.ledge}});
        steps.push_back({{"step", "shimmy"}, {"to", c.edge}, {"along", c.along}});
        steps.push_back({{"step", "pullUp"}});
        const PlaytestRun run = runScenario(yardScenario(steps), std::string("house-") + c.name);
        ASSERT_EQ(run.exitCode, 0) << run.end().dump();
        const auto climb = botEvents(run, "climb");
        ASSERT_EQ(climb.size(), 1u);
        EXPECT_EQ(climb[0]["object"], c.ledgeNamed);
        const auto shimmy = botEvents(run, "shimmy");
        ASSERT_EQ(shimmy.size(), 1u);
        EXPECT_EQ(shimmy[0]["corners"], c.corners);
        EXPECT_EQ(shimmy[0]["edge"], c.edgeNamed);
        ASSERT_EQ(botEvents(run, "pullUp").size(), 1u);
        // On the roof (x -14..-10, z 42..46, 3 m up), just inside the edge where he came over.
        const glm::vec3 p = endPosition(run);
        EXPECT_NEAR(p.y, 3, 0.05f);
        EXPECT_GT(p.x, -14);
        EXPECT_LT(p.x, -10);
        EXPECT_GT(p.z, 42);
        EXPECT_LT(p.z, 46);
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), c.over), 0.6f);
        EXPECT_EQ(run.lastDump()["Ninja/HeroCtrl.baseState"], "Base");
    }
}

// A climbing wall is climbed to its top, where the ninja hangs and pulls up onto the tower;
// a climbing area the same way to its top, which has no way over: he lets go and drops.
TEST(TraversalSteps, ClimbsAWallOverItsTopAndAnAreaToItsTopThenLetsGo) {
    struct Case {
        const char* name;
        json walk;
        const char* object;
        const char* off;
        float height;
    };
    for (const Case& c : {Case{"wall", {-16, 0, 17}, "climbWall", "pullUp", 8},
                          Case{"area", {-20, 0, 17}, "climbArea", "letGo", 0}}) {
        SCOPED_TRACE(c.name);
        const PlaytestRun run = runScenario(yardScenario({{{"step", "walkTo"}, {"to", c.walk}},
                                                          {{"step", "climb"}, {"object", c.object}},
                                                          {{"step", c.off}}}),
                                            std::string("climb-") + c.name);
        ASSERT_EQ(run.exitCode, 0) << run.end().dump();
        const auto climb = botEvents(run, "climb");
        ASSERT_EQ(climb.size(), 1u);
        // Hanging from the top, 8 m up: the feet 2.12 below it.
        EXPECT_NEAR(climb[0]["height"].get<float>(), 8 - 2.12f, 0.5f);
        EXPECT_NEAR(endPosition(run).y, c.height, 0.05f);
        EXPECT_EQ(run.lastDump()["Ninja/HeroCtrl.baseState"], "Base");
    }
}

// From a top down onto the edge below it, the drop at his back, to hang there and let go: off
// the tower (up its climbing wall first) by its climbing area, and off the house's roof by
// its east ledge.
TEST(TraversalSteps, ClimbsDownFromATopToHangThenDrops) {
    struct Case {
        const char* name;
        json up;
        const char* down;
        float edgeHeight, landedX;
    };
    const Case cases[] = {
        {"tower",
         {{{"step", "walkTo"}, {"to", {-16, 0, 17}}},
          {{"step", "climb"}, {"object", "climbWall"}},
          {{"step", "pullUp"}},
          {{"step", "walkTo"}, {"to", {-16, 8, 21.5}}, {"radius", 0.4}}},
         "climbArea",
         8,
         -17.5f},
        {"house",
         {{{"step", "walkTo"}, {"to", {-4, 0, 36}}},
          {{"step", "climb"}, {"object", "CornerHouse/1"}},
          {{"step", "pullUp"}}},
         "CornerHouse/2",
         3,
         -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json steps = c.up;
        steps.push_back({{"step", "climb"}, {"object", c.down}, {"down", true}});
        steps.push_back({{"step", "letGo"}});
        const PlaytestRun run = runScenario(yardScenario(steps), std::string("down-") + c.name);
        ASSERT_EQ(run.exitCode, 0) << run.end().dump();
        const auto climbs = botEvents(run, "climb");
        ASSERT_EQ(climbs.size(), 2u);
        EXPECT_NEAR(climbs[1]["height"].get<float>(), c.edgeHeight - 2.12f, 0.5f);
        const glm::vec3 p = endPosition(run);
        EXPECT_NEAR(p.y, 0, 0.05f);
        // Down on the outside of the face he hung from.
        if (c.landedX < -15) {
            EXPECT_LT(p.x, c.landedX);
        } else {
            EXPECT_GT(p.x, c.landedX);
        }
    }
}

// Into the pool, down to 2.4 m below the surface, across the pool at the floating depth, and
// out up the ramp onto the grass.
TEST(TraversalSteps, SwimsDivesAndWadesOutUpTheRamp) {
    const PlaytestRun run =
        runScenario(yardScenario({{{"step", "walkTo"}, {"to", {30, 0, 20}}},
                                  {{"step", "swimTo"}, {"to", {47, 0, 22}}, {"depth", 2.4}},
                                  {{"step", "swimTo"}, {"to", {48, 0, 15}}},
                                  {{"step", "swimTo"}, {"to", {36, 0, 20}}}}),
                    "swim");
    ASSERT_EQ(run.exitCode, 0) << run.end().dump();
    const auto swims = botEvents(run, "swimTo");
    ASSERT_EQ(swims.size(), 3u);
    EXPECT_EQ(swims[0]["ended"], "arrived swimming");
    EXPECT_GE(swims[0]["deepest"].get<float>(), 2.1f);
    EXPECT_EQ(swims[1]["ended"], "arrived swimming");
    EXPECT_EQ(swims[2]["ended"], "arrived on foot");
    EXPECT_EQ(swims[2]["swam"], true);
    EXPECT_NEAR(endPosition(run).y, 0, 0.05f);
    EXPECT_EQ(run.lastDump()["Ninja/HeroCtrl.baseState"], "Base");
}

// Up the steps to the 1 m landing, then along the beam to the 2 m one, balancing on it.
TEST(TraversalSteps, BalancesAlongABeamUpToTheHigherLanding) {
    const PlaytestRun run =
        runScenario(yardScenario({{{"step", "walkTo"}, {"to", {8, 0, 4}}},
                                  {{"step", "walkTo"}, {"to", {8, 0, 12}}},
                                  {{"step", "balance"}, {"beam", "BeamLanding/Beam"}}}),
                    "balance");
    ASSERT_EQ(run.exitCode, 0) << run.end().dump();
    const auto balance = botEvents(run, "balance");
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_EQ(balance[0]["balanced"], true);
    const glm::vec3 p = endPosition(run);
    EXPECT_NEAR(p.y, 2, 0.05f);
    EXPECT_GT(p.z, 21);
}

// From a run-up before the long wall's south end, along its east face and a jump beside it:
// the jump becomes a wall run, which carries the ninja higher than a jump on open ground
// (some 0.8 m) and along the wall before he is down again.
TEST(TraversalSteps, AJumpBesideAWallRunsUpAlongIt) {
    const PlaytestRun run = runScenario(yardScenario({{{"step", "walkTo"}, {"to", {-18, 0, 18}}},
                                                      {{"step", "wallRun"}, {"wall", "RunWall"}}}),
                                        "wall-run");
    ASSERT_EQ(run.exitCode, 0) << run.end().dump();
    const auto runs = botEvents(run, "wallRun");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GT(runs[0]["rise"].get<float>(), 2);
    const glm::vec3 p = endPosition(run);
    EXPECT_NEAR(p.x, -21.65f, 0.1f);  // beside the face (x -22)
    EXPECT_GT(p.z, 25);
    EXPECT_LT(p.z, 38);
}

// A step that cannot do its job ends the run with a line saying why.
TEST(TraversalSteps, StepsThatCannotFinishSayWhy) {
    struct Case {
        const char* name;
        json steps;
        const char* why;
    };
    const json toHangWall = {{"step", "walkTo"}, {"to", {-11, 0, 17}}};
    const json hangWall = {{"step", "climb"}, {"object", "climbObject"}};
    const Case cases[] = {
        {"no-climbable",
         {{{"step", "climb"}, {"object", "BeamLanding/Beam"}}},
         "climb: object: BeamLanding/Beam is no climbable"},
        {"out-of-reach",
         {{{"step", "walkTo"}, {"to", {-16, 0, 26}}},
          {{"step", "climb"}, {"object", "HighLedge/climbObject"}}},
         "found nothing to climb (the edge of HighLedge/climbObject is 7.00 m up from the feet"},
        {"wall-from-above",
         {{{"step", "climb"}, {"object", "climbWall"}, {"down", true}}},
         "is a climbing wall, which is not taken from above"},
        {"down-from-below",
         {{{"step", "climb"}, {"object", "CornerHouse/2"}, {"down", true}}},
         "not on top of CornerHouse/2"},
        {"not-hanging",
         {{{"step", "shimmy"}, {"to", "CornerHouse/2"}}},
         "shimmy: not hanging from an edge"},
        {"no-top", {toHangWall, hangWall, {{"step", "pullUp"}}}, "which has no top to climb over"},
        {"edge-end",
         {toHangWall, hangWall, {{"step", "shimmy"}, {"to", {-14.5, 3, 20}}}},
         "came to the end of climbObject with the target"},
        {"not-climbing", {{{"step", "letGo"}}}, "letGo: not climbing"},
        {"wall-too-short",
         {{{"step", "wallRun"}, {"wall", "Crate"}}},
         "wallRun: wall: Crate is too short"},
        {"no-beam",
         {{{"step", "balance"}, {"beam", "CornerHouse/House"}}},
         "beam: CornerHouse/House is no beam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json steps = {{{"watch", json::array({"Ninja/HeroCtrl.baseState"})}, {"every", 0.1}}};
        for (const json& s : c.steps) steps.push_back(s);
        const PlaytestRun run =
            runScenario(yardScenario(steps), std::string("traverse-fail-") + c.name);
        EXPECT_EQ(run.exitCode, 1);
        ASSERT_TRUE(run.report.is_object());
        const std::string reason = run.end()["reason"];
        EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
        // At the end of the edge he stops and hangs on rather than drop.
        if (std::string(c.name) == "edge-end") {
            EXPECT_EQ(run.lastDump()["Ninja/HeroCtrl.baseState"], "Climb");
        }
    }
}

// With a level's HUD the Climb button shows only inside a "Climb" volume, and the bot presses
// it only where a touch player could: the house stands in one, the plain ledge does not. The
// whole controls layer hidden (as while a camera flight types its texts) is another matter.
TEST(TraversalSteps, TheClimbPressNeedsTheHudsClimbButtonShown) {
    struct Case {
        const char* name;
        json walk;
        const char* object;
        bool controlsHidden, climbs;
    };
    for (const Case& c : {Case{"house", {-4, 0, 36}, "CornerHouse/1", false, true},
                          Case{"house-controls-hidden", {-4, 0, 36}, "CornerHouse/1", true, true},
                          Case{"ledge", {-11, 0, 17}, "climbObject", false, false}}) {
        SCOPED_TRACE(c.name);
        json steps = {{{"set", "HUD/HUD.climbBtn"}, {"value", {{"ref", "Controls/ClimbButton"}}}}};
        if (c.controlsHidden) steps.push_back({{"set", "Controls/active"}, {"value", false}});
        steps.push_back({{"step", "walkTo"}, {"to", c.walk}});
        steps.push_back({{"step", "climb"}, {"object", c.object}});
        const PlaytestRun run =
            runScenario(yardScenario(steps), std::string("climb-button-") + c.name);
        if (c.climbs) {
            EXPECT_EQ(run.exitCode, 0) << run.end().dump();
            EXPECT_EQ(run.lastDump()["Ninja/HeroCtrl.baseState"], "Climb");
        } else {
            EXPECT_EQ(run.exitCode, 1);
            const std::string reason = run.end()["reason"];
            EXPECT_NE(reason.find("the HUD's Climb button is not shown"), std::string::npos)
                << reason;
        }
    }
}
