#include "PlaytestRun.h"

namespace {

nlohmann::json scenarioAt(int level, nlohmann::json steps) {
    return {{"seed", 3},
            {"frameTime", 1.0 / 30},
            {"start", {{"scene", "GamePlay"}, {"level", level}}},
            {"steps", std::move(steps)}};
}

}  // namespace

// A bot step that cannot do its job ends the run with a line saying what and where.
TEST(BotSteps, StepsThatCannotFinishFailWithTheirReason) {
    struct Case {
        const char* name;
        int level;
        nlohmann::json step;
        const char* why;
    };
    const Case cases[] = {
        {"far-point",
         1,
         {{"step", "walkTo"}, {"to", {0, 0, -22}}, {"radius", 0.1}, {"within", 0.0001}},
         "did not reach"},
        {"no-object", 1, {{"step", "walkTo"}, {"to", "Level1/Nowhere"}}, "no object"},
        {"bad-weapon", 1, {{"step", "fight"}, {"weapon", "spoon"}}, "weapon: expected"},
        {"bad-profile", 1, {{"step", "fight"}, {"profile", "master"}}, "profile: expected"},
        {"not-a-guard", 1, {{"step", "fight"}, {"target", "Level1/GoalRing"}}, "is no guard"},
        // Level 9's waves are not called yet: nobody to fight.
        {"no-guard",
         9,
         {{"step", "fight"}, {"radius", 5}, {"within", 1}},
         "killed 0 of 1 guards, no living guard in reach"},
        {"wait",
         1,
         {{"step", "waitUntil"},
          {"path", "GameConstants.currentGameState"},
          {"equals", "LevelCompleted"},
          {"within", 0.5}},
         "is \"GamePlay\", not equals \"LevelCompleted\" within"},
        {"wait-two-tests",
         1,
         {{"step", "waitUntil"}, {"path", "Time.timeScale"}, {"atLeast", 1}, {"atMost", 2}},
         "expected one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json step = c.step;
        step["at"] = 0.2;
        const PlaytestRun run =
            runScenario(scenarioAt(c.level, {step, {{"at", 5.0}, {"quit", true}}}),
                        std::string("fail-") + c.name);
        EXPECT_EQ(run.exitCode, 1);
        ASSERT_TRUE(run.report.is_object());
        const std::string reason = run.end()["reason"];
        EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
        EXPECT_NE(reason.find(step["step"].get<std::string>() + ":"), std::string::npos) << reason;
    }
}

// The pick-up is run to and taken; the stick is let go once the step is done.
TEST(BotSteps, PickUpRunsToThePickUpAndLetsGoOfTheStick) {
    const PlaytestRun run = runScenario(
        scenarioAt(
            1,
            {{{"at", 0.2}, {"step", "pickUp"}, {"object", "Level1/ArrowsPickUp1"}, {"within", 20}},
             {{"at", 0.2},
              {"step", "waitUntil"},
              {"path", "Ninja/HeroCtrl.v"},
              {"equals", 0},
              {"within", 0.3}},
             {{"at", 0.2},
              {"dump", {"Ninja/HeroCtrl.v", "Ninja/HeroCtrl.h", "Ninja/transform.position"}}},
             {{"at", 0.2}, {"quit", true}}}),
        "pick-up");
    ASSERT_EQ(run.exitCode, 0) << run.end().dump();
    const nlohmann::json last = run.lastDump();
    ASSERT_TRUE(last.is_object());
    const auto& p = last["Ninja/transform.position"];
    // The pick-up lies at (-4, 0, 3); the ninja started at (0, 0, -4).
    EXPECT_LT(std::hypot(p[0].get<float>() + 4, p[2].get<float>() - 3), 1.5f) << p.dump();
    bool picked = false;
    for (const auto& e : run.report["events"])
        if (e["kind"] == "bot" && e["step"] == "pickUp") picked = true;
    EXPECT_TRUE(picked);
    EXPECT_EQ(last["Ninja/HeroCtrl.v"], 0);
    EXPECT_EQ(last["Ninja/HeroCtrl.h"], 0);
}

// A wait needs no player: it runs in the menu, which has none, and outlives a scene load,
// while a step that plays still refuses to start without one.
TEST(BotSteps, AWaitRunsInTheMenuAndAcrossASceneLoad) {
    const nlohmann::json wait = {{"at", 0.3},
                                 {"step", "waitUntil"},
                                 {"path", "MainMenus/Canvas/LoadingMenu/active"},
                                 {"equals", false},
                                 {"within", 10}};
    const PlaytestRun menu = runScenario(
        {{"seed", 3},
         {"frameTime", 1.0 / 30},
         {"start", {{"scene", "GamePlay"}, {"level", 1}}},
         {"steps",
          // The controls are hidden until the opening is over: the HUD is asked to pause.
          {{{"at", 0.2}, {"call", "HUD/HUD.PauseLevel"}},
           {{"at", 0.3}, {"click", "HUD/Dialogs/PauseDialog/Panel/LevelSelection"}},
           {{"at", 0.3},
            {"step", "waitUntil"},
            {"path", "MainMenus/Canvas/LoadingMenu/active"},
            {"equals", true},
            {"within", 5}},
           wait,
           {{"at", 0.3}, {"dump", {"MainMenus/Canvas/Title/active"}}},
           {{"at", 0.3}, {"quit", true}}}}},
        "wait-menu");
    ASSERT_EQ(menu.exitCode, 0) << menu.end().dump();
    EXPECT_EQ(menu.lastDump()["MainMenus/Canvas/Title/active"], true);

    const PlaytestRun walk = runScenario(
        {{"seed", 3},
         {"frameTime", 1.0 / 30},
         {"start", {{"scene", "MainMenu"}}},
         {"steps",
          {{{"at", 0.2}, {"step", "walkTo"}, {"to", {0, 0, 0}}}, {{"at", 1.0}, {"quit", true}}}}},
        "walk-menu");
    EXPECT_EQ(walk.exitCode, 1);
    EXPECT_NE(walk.end()["reason"].get<std::string>().find("no player"), std::string::npos)
        << walk.end().dump();
}

// With the bow the bot passes over the guards whose shields turn arrows away, and shoots a
// sentry from beyond his sight: one arrow hit, nobody tracking the ninja.
TEST(BotSteps, TheBowLeavesShieldsAloneAndShootsASentryFromOutOfSight) {
    const PlaytestRun run = runScenario(
        scenarioAt(1,
                   {{{"at", 3.0}, {"click", "CutSceneController/CutSceneCanvas/SkipButton"}},
                    {{"at", 4.2}, {"click", "HUD/Dialogs/ObjectiveDialog/Panel/Close"}},
                    {{"at", 4.5},
                     {"step", "fight"},
                     {"weapon", "bow"},
                     {"radius", 50},
                     {"range", 10},
                     {"within", 60}},
                    {{"at", 4.5},
                     {"dump",
                      {"GameConstants.EnemyDiedByArrowCounter", "GameConstants.isTrackedByEnemy",
                       "GameConstants.currentGameState", "Level1/Shielded1/EnemyAI.currentHealth",
                       "Level1/Shielded2/EnemyAI.currentHealth"}}},
                    {{"at", 4.5}, {"quit", true}}}),
        "bow-sentry");
    ASSERT_EQ(run.exitCode, 0) << run.end().dump();
    std::string killed;
    for (const auto& e : run.report["events"])
        if (e["kind"] == "bot" && e.contains("killed")) killed = e["killed"];
    EXPECT_NE(killed.find("Level1/Captain"), std::string::npos) << killed;
    const nlohmann::json last = run.lastDump();
    EXPECT_EQ(last["GameConstants.EnemyDiedByArrowCounter"], 1);
    EXPECT_EQ(last["GameConstants.isTrackedByEnemy"], false);
    EXPECT_EQ(last["GameConstants.currentGameState"], "GamePlay");
    EXPECT_EQ(last["Level1/Shielded1/EnemyAI.currentHealth"], 150);
    EXPECT_EQ(last["Level1/Shielded2/EnemyAI.currentHealth"], 150);
}

// A fighter told to heal presses the HUD's health pack once he is hurt that far, and only
// once (the button goes); without `heal` the pack stays for the player.
TEST(BotSteps, AHurtFighterPressesTheHealthPackOnlyWhenToldTo) {
    struct Case {
        const char* name;
        int heal;
        int presses;
    };
    for (const Case& c : {Case{"heal", 95, 1}, Case{"no-heal", 0, 0}}) {
        SCOPED_TRACE(c.name);
        nlohmann::json fight = {
            {"at", 4.6}, {"step", "fight"}, {"weapon", "fists"}, {"count", 3}, {"within", 60}};
        if (c.heal) fight["heal"] = c.heal;
        const PlaytestRun run = runScenario(
            scenarioAt(
                3, {{{"at", 3.0}, {"click", "CutSceneController/CutSceneCanvas/SkipButton"}},
                    {{"at", 4.2}, {"click", "HUD/Dialogs/ObjectiveDialog/Panel/Close"}},
                    fight,
                    {{"at", 4.6},
                     {"dump",
                      {"HUD/Controls/HealthPackButton/active", "Ninja/HeroCtrl.currentHealth"}}},
                    {{"at", 4.6}, {"quit", true}}}),
            std::string("heal-") + c.name);
        ASSERT_EQ(run.exitCode, 0) << run.end().dump();
        int presses = 0;
        for (const auto& e : run.report["events"])
            if (e["kind"] == "bot" && e.contains("healed")) {
                ++presses;
                EXPECT_LE(e["healed"].get<int>(), c.heal);
            }
        EXPECT_EQ(presses, c.presses);
        const nlohmann::json last = run.lastDump();
        EXPECT_EQ(last["HUD/Controls/HealthPackButton/active"], c.presses == 0);
        // Three guards cost the unhealed fighter some health.
        if (c.presses == 0) {
            EXPECT_LT(last["Ninja/HeroCtrl.currentHealth"].get<int>(), 100);
        }
    }
}

// Shurikens leave the hand level and off to the side: for the sentinel on level 7's wall walk
// the bot climbs up to his height and allows for the hand, so two throws of the five he starts
// with bring him down (a guard of 100 takes two).
TEST(BotSteps, ShurikensReachAGuardUpOnTheWallWalk) {
    const PlaytestRun run = runScenario(
        scenarioAt(
            7, {{{"at", 0.5},
                 {"step", "waitUntil"},
                 {"path", "HUD/Dialogs/ObjectiveDialog/active"},
                 {"equals", true},
                 {"within", 25}},
                {{"at", 0.5}, {"click", "HUD/Dialogs/ObjectiveDialog/Panel/Close"}},
                {{"at", 0.5},
                 {"step", "waitUntil"},
                 {"path", "GameConstants.currentGameState"},
                 {"equals", "GamePlay"},
                 {"within", 2}},
                {{"at", 0.5},
                 {"step", "fight"},
                 {"weapon", "shuriken"},
                 {"target", "Level7/WalkSentinel"},
                 {"range", 10},
                 {"within", 40}},
                {{"at", 0.5},
                 {"dump",
                  {"GameConstants.EnemyDiedBySurrikenCounter", "Ninja/HeroCtrl.maxSurrikenContains",
                   "Level7/WalkSentinel/EnemyAI.isDied", "Ninja/transform.position"}}},
                {{"at", 0.5}, {"quit", true}}}),
        "shuriken-wall-walk");
    ASSERT_EQ(run.exitCode, 0) << run.end().dump();
    const nlohmann::json last = run.lastDump();
    EXPECT_EQ(last["Level7/WalkSentinel/EnemyAI.isDied"], true);
    EXPECT_EQ(last["GameConstants.EnemyDiedBySurrikenCounter"], 2);
    EXPECT_GE(last["Ninja/HeroCtrl.maxSurrikenContains"].get<int>(), 2) << "more than 3 throws";
    // Up on the walk (its deck is 4 m up), not below it.
    EXPECT_GT(last["Ninja/transform.position"][1].get<float>(), 3.5f);
}

// Countering on the guard's rhythm, the fists fell a lone unarmed guard for two of its blows at
// most, whatever the seed: the exchange that fells it trades one (its swing lands as the
// counter does), and a guard that never swung while the ninja kept out of its reach may land
// its first, met blind, in a gap between two attacks. A fighter without a rhythm trades a
// blow for every swing.
struct CounterPunching : ::testing::TestWithParam<const char*> {};

TEST_P(CounterPunching, FellsALoneGuardForTwoBlowsAtMostOnEverySeed) {
    const std::string guard = GetParam();
    for (int seed : {3, 5, 7, 9}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nlohmann::json scenario = scenarioAt(
            3, {{{"at", 3.0}, {"click", "CutSceneController/CutSceneCanvas/SkipButton"}},
                {{"at", 4.2}, {"click", "HUD/Dialogs/ObjectiveDialog/Panel/Close"}},
                {{"at", 4.6},
                 {"step", "fight"},
                 {"weapon", "fists"},
                 {"target", guard},
                 {"within", 40}},
                {{"at", 4.6},
                 {"dump", {"Ninja/HeroCtrl.currentHealth", "GameConstants.EnemyDiedCounter"}}},
                {{"at", 4.6}, {"quit", true}}});
        scenario["seed"] = seed;
        const PlaytestRun run = runScenario(
            scenario, "counter-" + guard.substr(guard.rfind('/') + 1) + "-" + std::to_string(seed));
        ASSERT_EQ(run.exitCode, 0) << run.end().dump();
        const nlohmann::json last = run.lastDump();
        EXPECT_EQ(last["GameConstants.EnemyDiedCounter"], 1);
        // An unarmed guard's blow costs 10 (fist) or 15 (foot).
        EXPECT_GE(last["Ninja/HeroCtrl.currentHealth"].get<int>(), 70) << "more than two blows";
    }
}

INSTANTIATE_TEST_SUITE_P(BotSteps, CounterPunching,
                         ::testing::Values("Level3/HallGuard", "Level3/Diner"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string path = info.param;
                             return path.substr(path.rfind('/') + 1);
                         });

// The novice, mashing attack with the stick toward the guard and no eye for its rhythm, still
// fells a lone unarmed guard with his fists, but trades blows on the way.
TEST(BotSteps, ANoviceFellsALoneGuardTradingBlows) {
    const PlaytestRun run = runScenario(
        scenarioAt(3,
                   {{{"at", 3.0}, {"click", "CutSceneController/CutSceneCanvas/SkipButton"}},
                    {{"at", 4.2}, {"click", "HUD/Dialogs/ObjectiveDialog/Panel/Close"}},
                    {{"at", 4.6},
                     {"step", "fight"},
                     {"profile", "novice"},
                     {"target", "Level3/HallGuard"},
                     {"within", 60}},
                    {{"at", 4.6},
                     {"dump", {"Ninja/HeroCtrl.currentHealth", "GameConstants.EnemyDiedCounter"}}},
                    {{"at", 4.6}, {"quit", true}}}),
        "novice-lone-guard");
    ASSERT_EQ(run.exitCode, 0) << run.end().dump();
    const nlohmann::json last = run.lastDump();
    EXPECT_EQ(last["GameConstants.EnemyDiedCounter"], 1);
    EXPECT_LT(last["Ninja/HeroCtrl.currentHealth"].get<int>(), 100);
}
