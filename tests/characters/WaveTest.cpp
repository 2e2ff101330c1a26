#include <gtest/gtest.h>

#include "GuardYard.h"

using namespace guardtest;
using game::EnemyAI;
using game::EnemyWaveController;
using game::GameConstants;
using game::GameState;

namespace {

// Guards along the far side of the yard, out of reach of the player's start, and a wave
// controller listing those named in `listed`.
std::vector<json> waveLevel(const std::vector<std::string>& listed,
                            const std::vector<std::string>& unlisted = {},
                            const std::string& alwaysTracking = "") {
    std::vector<json> objects;
    float x = -9;
    for (const auto* names : {&listed, &unlisted})
        for (const std::string& name : *names) {
            objects.push_back(
                guardObject(name, {x, 0, 12},
                            {{"rangeDistance", 1}, {"isAlwaysTracking", name == alwaysTracking}}));
            x += 3;
        }
    json enemies = json::array();
    for (const std::string& name : listed) enemies.push_back({{"ref", name}});
    objects.push_back({{"name", "Waves"},
                       {"components", {{{"type", "EnemyWaveController"}, {"enemies", enemies}}}}});
    objects.push_back({{"name", "Civillions"}, {"children", {{{"name", "Walker"}}}}});
    return objects;
}

EnemyWaveController* waves(GuardYard& yard) {
    return yard.engine.find("Waves")->getComponent<EnemyWaveController>();
}

void kill(GuardYard& yard, const std::string& name) {
    yard.arrangeNextDraw([](int r) { return r % 4 != 3; });
    yard.guard(name)->GotHit(1000, false, false);
    ASSERT_TRUE(yard.guard(name)->isDied);
}

}  // namespace

TEST(EnemyWaves, FirstActivationRemovesTheCivilians) {
    GuardYard yard(waveLevel({"A"}));
    ASSERT_TRUE(yard.ok()) << yard.error;
    ASSERT_NE(yard.engine.find("Civillions"), nullptr);
    yard.frames(1);
    EXPECT_EQ(yard.engine.find("Civillions"), nullptr);
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay) << "nothing starts by itself";
}

TEST(EnemyWaves, AnEmptyWaveCompletesAtTheFirstStep) {
    GuardYard yard(waveLevel({}, {"Bystander"}));
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    waves(yard)->StartEnemiesTracking();
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
    EXPECT_FALSE(yard.guard("Bystander")->isAlwaysTracking);
}

// One guard a step, skipping the one already chasing; steps 9 s, then 8 s apart.
TEST(EnemyWaves, ActivatesOneGuardAStepAtAQuickeningPace) {
    GuardYard yard(waveLevel({"A", "B", "C", "D"}, {}, "A"));
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    EnemyWaveController* w = waves(yard);
    w->StartEnemiesTracking();
    EnemyAI* b = yard.guard("B");
    EnemyAI* c = yard.guard("C");
    EnemyAI* d = yard.guard("D");
    EXPECT_TRUE(b->isAlwaysTracking);
    EXPECT_TRUE(b->isAlwaysFollowAfterTracking);
    EXPECT_FLOAT_EQ(b->rangeDistance, 3.0f);
    EXPECT_FALSE(c->isAlwaysTracking) << "one guard a step";
    EXPECT_EQ(w->enemyActivationTime, 9);

    yard.seconds(8.9);
    EXPECT_FALSE(c->isAlwaysTracking);
    yard.seconds(0.2);
    EXPECT_TRUE(c->isAlwaysTracking);
    EXPECT_FALSE(d->isAlwaysTracking);
    yard.seconds(7.8);
    EXPECT_FALSE(d->isAlwaysTracking);
    yard.seconds(0.2);
    EXPECT_TRUE(d->isAlwaysTracking);
    EXPECT_EQ(w->enemyActivationTime, 7);
}

// The level completes at the first step after the last listed guard dies, not at the kill;
// a living guard outside the list changes nothing.
TEST(EnemyWaves, CompletesAtTheStepAfterTheLastKill) {
    GuardYard yard(waveLevel({"A", "B"}, {"Outsider"}));
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    EnemyWaveController* w = waves(yard);
    w->StartEnemiesTracking();
    yard.seconds(1);
    kill(yard, "A");
    kill(yard, "B");
    yard.seconds(7.8);
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    yard.seconds(0.3);
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelCompleted);
    EXPECT_EQ(w->enemyDiedCounter, 2);
    EXPECT_FALSE(yard.guard("Outsider")->isAlwaysTracking);
}

// A second call runs a second chain of steps beside the first.
TEST(EnemyWaves, ASecondCallStartsAParallelChain) {
    GuardYard yard(waveLevel({"A", "B", "C", "D", "E"}));
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    EnemyWaveController* w = waves(yard);
    w->StartEnemiesTracking();
    w->StartEnemiesTracking();
    EXPECT_TRUE(yard.guard("B")->isAlwaysTracking);
    EXPECT_EQ(w->enemyActivationTime, 8);
    // Both chains wait the gap they read when they started: 9 s and 8 s.
    yard.seconds(8.1);
    EXPECT_TRUE(yard.guard("C")->isAlwaysTracking);
    EXPECT_FALSE(yard.guard("D")->isAlwaysTracking);
    yard.seconds(1.0);
    EXPECT_TRUE(yard.guard("D")->isAlwaysTracking);
}
