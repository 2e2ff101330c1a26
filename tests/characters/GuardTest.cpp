#include <gtest/gtest.h>

#include "GuardYard.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"

using namespace guardtest;
using game::EnemyAI;
using game::GameConstants;
using game::GameState;

namespace {

const json kFar = {{"rangeDistance", 3}};

std::string standingClip(const yk::ClipPlayer& clips) {
    for (const char* c : {"talking", "idle", "sitting01", "sitting02", "walking", "run"})
        if (clips.isPlaying(c)) return c;
    return "";
}

}  // namespace

// Fewer than two way-points: the guard stands with the clip its flags choose.
TEST(GuardStart, StandsWithItsStandingClip) {
    struct Case {
        int wayPoints;
        bool talking, sitting;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {0, false, false, {"idle"}},
        {1, false, false, {"idle"}},
        {1, true, true, {"talking"}},
        {0, false, true, {"sitting01", "sitting02"}},
    };
    for (const Case& c : cases) {
        json fields = {{"isTalking", c.talking}, {"isSitting", c.sitting}};
        std::vector<json> objects = {wayPoint("WP0", {4, 0, 4})};
        if (c.wayPoints == 1) fields["patrolWayPoints"] = {{{"ref", "WP0"}}};
        objects.push_back(guardObject("Guard", {0, 0, 0}, fields));
        GuardYard yard(objects);
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(3);
        EnemyAI* g = yard.guard("Guard");
        EXPECT_FALSE(g->isPatrolling);
        EXPECT_TRUE(g->reg->isKinematic());
        const std::string clip = standingClip(yard.clips(*g));
        EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), clip), c.clips.end())
            << c.wayPoints << " way-points, talking " << c.talking << ": plays " << clip;
    }
}

// A living guard stands upright, turned about the vertical only, whatever tipped him; a
// standing one keeps his heading.
TEST(GuardStart, StandsUprightKeepingHisHeading) {
    json guard = guardObject("Guard", {0, 0, 0}, json::object());
    guard["rotation"] = {20, 65, 10};  // tipped toward a slope
    GuardYard yard(std::vector<json>{guard});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(2);
    const yk::Transform& t = yard.guard("Guard")->transform();
    EXPECT_NEAR(t.up().y, 1, 1e-4f);
    EXPECT_NEAR(std::atan2(t.forward().x, t.forward().z) * yk::math::kRadToDeg, 65, 1.0f);
}

// Striking distance and cadence come from the flags and the base delay.
TEST(GuardStart, StrikingDistanceAndCadence) {
    GuardYard yard(std::vector<json>{guardObject("Unarmed", {-3, 0, 0}, {{"hitDelayTime", 2}}),
                                     guardObject("Armed", {3, 0, 0}, {{"hitDelayTime", 4}}, true)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    EnemyAI* unarmed = yard.guard("Unarmed");
    EnemyAI* armed = yard.guard("Armed");
    EXPECT_FLOAT_EQ(unarmed->calculatingDistance, 1.5f);
    EXPECT_FLOAT_EQ(yard.agent(*unarmed).stoppingDistance, 1.5f);
    EXPECT_FLOAT_EQ(armed->calculatingDistance, 2.5f);
    EXPECT_FLOAT_EQ(yard.agent(*armed).stoppingDistance, 2.5f);
    EXPECT_GE(unarmed->attackingDelayTime.seconds, 1.0f);
    EXPECT_LE(unarmed->attackingDelayTime.seconds, 1.5f);
    EXPECT_GE(armed->attackingDelayTime.seconds, 2.0f);
    EXPECT_LE(armed->attackingDelayTime.seconds, 3.0f);
    EXPECT_EQ(unarmed->mPlayerController.get(), yard.hero) << "found \"Ninja\"";
}

// A patrolling guard walks to each way-point, stops at striking distance short of it, and
// heads for the next one in the frame it arrives, or after its wait when it has one.
TEST(GuardPatrol, TurnsToTheNextWayPointAtOnceOrAfterItsWait) {
    for (const bool delayed : {false, true}) {
        json fields = {{"patrolWayPoints", {{{"ref", "WP0"}}, {{"ref", "WP1"}}}},
                       {"isDelayedRequired", delayed},
                       {"atTargetWaitTime", 1.0}};
        GuardYard yard(std::vector<json>{wayPoint("WP0", {0, 0, 6}), wayPoint("WP1", {0, 0, -6}),
                                         guardObject("Guard", {0, 0, 0}, fields)});
        ASSERT_TRUE(yard.ok()) << yard.error;
        EnemyAI* g = nullptr;
        yard.frames(1);
        g = yard.guard("Guard");
        EXPECT_TRUE(g->isPatrolling);
        EXPECT_EQ(g->wayPointIndex, 0);
        EXPECT_FLOAT_EQ(yard.agent(*g).speed, 1.5f) << "walks";

        // The frame of arrival: the guard has switched to "idle".
        ASSERT_TRUE(yard.runUntil(15, [&] { return yard.clips(*g).isPlaying("idle"); }));
        const double arrived = yard.engine.time().time();
        const float left = GuardYard::flatDistance(g->transform().position(), {0, 0, 6});
        EXPECT_NEAR(left, 1.5f, 0.35f) << "stops at striking distance";
        if (!delayed) {
            EXPECT_EQ(g->wayPointIndex, 1) << "next way-point in the same frame";
            EXPECT_TRUE(yard.agent(*g).enabled());
        } else {
            EXPECT_EQ(g->wayPointIndex, 0);
            ASSERT_TRUE(yard.runUntil(3, [&] { return g->wayPointIndex == 1; }));
            EXPECT_GT(yard.engine.time().time() - arrived, 0.98);
            EXPECT_LT(yard.engine.time().time() - arrived, 1.05);
        }
        // And it walks on toward the other way-point.
        yard.seconds(2);
        EXPECT_LT(g->transform().position().z, 4.0f);
    }
}

// Parry draw mod 4 = 3 stops a melee hit; projectiles are never parried.
TEST(GuardHit, ParryDrawDecidesMeleeHitsOnly) {
    struct Case {
        bool parryDraw, isDefend;
        bool parried;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        GuardYard yard(std::vector<json>{guardObject("Guard", {0, 0, 0}, kFar)});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(1);
        EnemyAI* g = yard.guard("Guard");
        yard.arrangeNextDraw([&](int r) { return (r % 4 == 3) == c.parryDraw; });
        g->GotHit(20, c.isDefend, false);
        EXPECT_TRUE(g->isAlwaysTracking) << "every hit makes the guard chase";
        EXPECT_EQ(g->currentHealth, c.parried ? 100 : 80);
        EXPECT_EQ(yard.clips(*g).isPlaying("defend"), c.parried);
        EXPECT_EQ(yard.clips(*g).isPlaying("gothit01") || yard.clips(*g).isPlaying("gothit02"),
                  !c.parried);
    }
}

// Health reaching exactly 0 is death: counted once, the target cleared, the body laid to rest.
TEST(GuardHit, DamageEqualToHealthKills) {
    GuardYard yard(std::vector<json>{guardObject("Guard", {0, 0, 2}, {{"currentHealth", 30}}),
                                     guardObject("Other", {6, 0, 6}, kFar)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.placePlayer({0, 0, 0});
    yard.frames(2);
    EnemyAI* g = yard.guard("Guard");
    ASSERT_EQ(yard.hero->ememyForTarget.get(), &g->sceneObject());

    yard.arrangeNextDraw([](int r) { return r % 4 != 3; });
    g->GotHit(30, true, false);
    EXPECT_TRUE(g->isDied);
    EXPECT_EQ(GameConstants::EnemyDiedCounter, 1);
    EXPECT_FALSE(yard.hero->ememyForTarget);
    EXPECT_FALSE(yard.hero->isEnemyLocateHim);
    EXPECT_FALSE(g->sceneObject().getComponent<yk::BoxCollider>()->enabled());
    bool deathClip = false;
    for (const char* c : {"death01", "death02", "death03", "death04", "death05"})
        deathClip = deathClip || yard.clips(*g).isPlaying(c);
    EXPECT_TRUE(deathClip);

    g->GotHit(30, false, false);
    EXPECT_EQ(GameConstants::EnemyDiedCounter, 1) << "a dead guard ignores hits";

    yard.seconds(1.0);
    EXPECT_TRUE(yard.agent(*g).enabled());
    yard.seconds(0.3);
    EXPECT_FALSE(yard.agent(*g).enabled());
    EXPECT_TRUE(g->reg->isKinematic());
    EXPECT_FALSE(g->reg->useGravity());
    EXPECT_TRUE(g->sceneObject().activeInHierarchy()) << "the body stays";
}

// The first guard to notice the player becomes his target; the death of any guard clears it.
TEST(GuardHit, FirstDetectorIsTheTargetAndAnyDeathClearsIt) {
    GuardYard yard(std::vector<json>{guardObject("First", {0, 0, 2}, kFar),
                                     guardObject("Second", {8, 0, 0}, kFar)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.placePlayer({0, 0, 0});
    yard.frames(2);
    EnemyAI* first = yard.guard("First");
    EnemyAI* second = yard.guard("Second");
    EXPECT_TRUE(first->isStartTracking);
    EXPECT_FALSE(second->isStartTracking);
    yard.placePlayer({7, 0, 0});
    yard.frames(2);
    EXPECT_TRUE(second->isStartTracking);
    EXPECT_EQ(yard.hero->ememyForTarget.get(), &first->sceneObject()) << "the first keeps it";
    EXPECT_TRUE(yard.hero->isEnemyLocateHim);

    yard.arrangeNextDraw([](int r) { return r % 4 != 3; });
    second->GotHit(1000, false, true);
    EXPECT_TRUE(second->isDied);
    EXPECT_FALSE(yard.hero->ememyForTarget) << "another guard's death clears it too";
    EXPECT_FALSE(yard.hero->isEnemyLocateHim);
}

// The bar is a sign held level over the guard's head, turned to the camera whichever way the
// guard and the camera face: its fill runs along the screen's horizontal, never end-on.
TEST(GuardHit, TheHealthBarFacesTheCamera) {
    json fields = {{"rangeDistance", 1},
                   {"healthBar", {{"template", "templates/GuardHealthBar.json"}}}};
    json guard = guardObject("Guard", {2, 0, 3}, fields);
    guard["rotation"] = {0, 70, 0};
    json camera = {{"name", "Main Camera"},
                   {"position", {2, 4, -4}},
                   {"components", {{{"type", "Camera"}, {"isMain", true}}}}};
    GuardYard yard(std::vector<json>{guard, camera});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    EnemyAI* g = yard.guard("Guard");
    yard.arrangeNextDraw([](int r) { return r % 4 != 3; });
    g->GotHit(30, false, false);
    ASSERT_TRUE(g->isHealthBarAttached);
    yk::SceneObject* sign = g->healthBar->parent();
    yk::Transform& lens = yard.engine.find("Main Camera")->transform();
    for (float yaw : {0.0f, 135.0f, -100.0f}) {
        lens.setRotation(yk::math::euler(25, yaw, 0));
        yard.frames(1);
        // The fill's long axis (the bar's local z) lies along the camera's right, level.
        const Vec3 along = g->healthBar->transform().rotation() * yk::axis::kForward;
        const Vec3 right = lens.right();
        const Vec3 flatRight = glm::normalize(Vec3(right.x, 0, right.z));
        EXPECT_NEAR(glm::dot(along, flatRight), 1, 1e-3f) << "camera yaw " << yaw;
        EXPECT_NEAR(sign->transform().up().y, 1, 1e-4f) << "upright";
    }
}

// No bar before the first undefended hit; then a copy under the guard whose bar reads the
// remaining share of the health the guard started with; hidden at death.
TEST(GuardHit, HealthBarFromTheFirstUndefendedHit) {
    json fields = {{"currentHealth", 200},
                   {"rangeDistance", 1},
                   {"healthBar", {{"template", "templates/GuardHealthBar.json"}}},
                   {"bloodParticle", {{"template", "templates/GuardBlood.json"}}}};
    GuardYard yard(std::vector<json>{guardObject("Guard", {2, 0, 3}, fields)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    EnemyAI* g = yard.guard("Guard");
    const size_t children = g->transform().childCount();

    yard.arrangeNextDraw([](int r) { return r % 4 == 3; });
    g->GotHit(50, true, false);
    EXPECT_FALSE(g->isHealthBarAttached) << "a parried hit shows no bar";
    EXPECT_EQ(g->transform().childCount(), children);

    yard.arrangeNextDraw([](int r) { return r % 4 != 3; });
    g->GotHit(50, true, false);
    ASSERT_TRUE(g->isHealthBarAttached);
    ASSERT_TRUE(g->healthBar);
    yk::SceneObject* copy = g->healthBar->parent();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &g->sceneObject());
    EXPECT_EQ(g->healthBar->name(), "Bar");
    EXPECT_FLOAT_EQ(g->healthBar->transform().localScale().z, 0.75f);
    EXPECT_FLOAT_EQ(g->healthBar->transform().localScale().x, 2.0f);

    g->GotHit(100, false, true);
    EXPECT_FLOAT_EQ(g->healthBar->transform().localScale().z, 0.25f);
    EXPECT_EQ(g->transform().childCount(), children + 1) << "one bar copy only";

    g->GotHit(50, false, false);
    EXPECT_TRUE(g->isDied);
    EXPECT_FALSE(copy->activeSelf());
    // Blood: one copy per undefended hit, above the guard.
    std::vector<yk::SceneObject*> blood;
    for (auto& root : yard.engine.scenes().activeScene()->roots())
        if (root->name() == "GuardBlood") blood.push_back(root.get());
    ASSERT_EQ(blood.size(), 3u);
    EXPECT_NEAR(blood[0]->transform().position().y, g->transform().position().y + 1.25f, 0.05f);
}

// A sentry hit but alive starts a capture on the next frame; one killed by its first hit none.
TEST(GuardSentry, SurvivingHitCapturesFirstKillDoesNot) {
    for (const bool killed : {false, true}) {
        GuardYard yard(std::vector<json>{guardObject(
            "Sentry", {0, 0, 0}, {{"isLevelFailWhenCaught", true}, {"rangeDistance", 1}})});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(2);
        EnemyAI* g = yard.guard("Sentry");
        EXPECT_FLOAT_EQ(yard.engine.time().timeScale(), 1.0f);
        yard.arrangeNextDraw([](int r) { return r % 4 != 3; });
        g->GotHit(killed ? 100 : 10, false, false);
        yard.frames(1);
        EXPECT_EQ(GameConstants::isTrackedByEnemy, !killed);
        EXPECT_FLOAT_EQ(yard.engine.time().timeScale(), killed ? 1.0f : 0.1f);
        yard.seconds(6);
        EXPECT_EQ(GameConstants::currentGameState,
                  killed ? GameState::GamePlay : GameState::LevelFailed);
    }
}

// A capture: every guard chases, one tenth speed for 5 s of real time, then the level fails.
TEST(GuardSentry, CaptureRunsSlowForFiveRealSecondsThenFails) {
    GuardYard yard(
        std::vector<json>{guardObject("Sentry", {0, 0, 2}, {{"isLevelFailWhenCaught", true}}),
                          guardObject("Far", {10, 0, 10}, kFar)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    yard.placePlayer({0, 0, 0});
    yard.frames(1);
    const double start = yard.engine.time().unscaledTime();
    EXPECT_FLOAT_EQ(yard.engine.time().timeScale(), 0.1f);
    EXPECT_TRUE(yard.guard("Far")->isAlwaysTracking);
    ASSERT_TRUE(
        yard.runUntil(8, [] { return GameConstants::currentGameState == GameState::LevelFailed; }));
    EXPECT_NEAR(yard.engine.time().unscaledTime() - start, 5.0, 0.05);
    yard.seconds(1);
    EXPECT_FLOAT_EQ(yard.engine.time().timeScale(), 1.0f);
}

// A plain tracking guard gives up beyond 1.5 x range; an always-tracking one never does.
TEST(GuardTrack, GivesUpUnlessAlwaysTracking) {
    for (const bool always : {false, true}) {
        json fields = {{"patrolWayPoints", {{{"ref", "WP0"}}, {{"ref", "WP1"}}}},
                       {"rangeDistance", 4},
                       {"isAlwaysFollowAfterTracking", always}};
        GuardYard yard(std::vector<json>{wayPoint("WP0", {-8, 0, 0}), wayPoint("WP1", {-8, 0, 8}),
                                         guardObject("Guard", {0, 0, 0}, fields)});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(1);
        yard.placePlayer({0, 0, 3});
        yard.frames(2);
        EnemyAI* g = yard.guard("Guard");
        ASSERT_TRUE(g->isStartTracking);
        EXPECT_EQ(g->isAlwaysTracking, always);
        EXPECT_FLOAT_EQ(yard.agent(*g).speed, 3.0f) << "runs";
        yard.placePlayer({12, 0, 12});
        yard.frames(3);
        EXPECT_EQ(g->isPatrolling, !always);
        EXPECT_EQ(g->isStartTracking, always);
        if (always) {
            yard.seconds(4);
            EXPECT_LT(GuardYard::flatDistance(g->transform().position(), {12, 0, 12}), 12.0f);
        }
    }
}

// A standing guard that gives up his chase walks back to his post and stands there as he
// did before, facing the way he faced, instead of walking on the spot where he stopped.
TEST(GuardTrack, AStandingGuardGivingUpGoesBackToStanding) {
    struct Case {
        int wayPoints;
        bool talking, sitting;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {0, false, false, {"idle"}},
        {1, true, false, {"talking"}},
        {0, false, true, {"sitting01", "sitting02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips.front());
        json fields = {{"rangeDistance", 4}, {"isTalking", c.talking}, {"isSitting", c.sitting}};
        if (c.wayPoints == 1) fields["patrolWayPoints"] = {{{"ref", "WP0"}}};
        json guard = guardObject("Guard", {0, 0, 0}, fields);
        guard["rotation"] = {0, 90, 0};
        GuardYard yard(std::vector<json>{wayPoint("WP0", {-6, 0, 6}), guard});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(1);
        EnemyAI* g = yard.guard("Guard");
        const yk::Quat facing = g->transform().rotation();
        yard.placePlayer({0, 0, 3.5});
        yard.frames(2);
        ASSERT_TRUE(g->isStartTracking);
        yard.seconds(1.5);  // he runs after the player a little way
        yard.placePlayer({14, 0, 14});
        yard.frames(3);
        EXPECT_FALSE(g->isStartTracking);
        EXPECT_FALSE(g->isPatrolling) << "no round to patrol";
        ASSERT_TRUE(yard.runUntil(10, [&] { return g->reg->isKinematic(); }))
            << "still walking, now at " << g->transform().position().x << ", "
            << g->transform().position().z;
        EXPECT_LT(GuardYard::flatDistance(g->transform().position(), {0, 0, 0}), 0.5f);
        const std::string clip = standingClip(yard.clips(*g));
        EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), clip), c.clips.end()) << clip;
        EXPECT_GT(std::abs(glm::dot(g->transform().rotation(), facing)), 0.999f);
        // He stays there, and notices the player again as before.
        const Vec3 at = g->transform().position();
        yard.seconds(1);
        EXPECT_LT(GuardYard::flatDistance(g->transform().position(), at), 0.05f);
        yard.placePlayer({0, 0, 3});
        yard.frames(2);
        EXPECT_TRUE(g->isStartTracking);
    }
}

// Detection is by straight-line distance only: a wall between does not hide the player.
TEST(GuardTrack, DetectsThroughWalls) {
    json wall = {{"name", "Wall"},
                 {"position", {0, 1, 1.25}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {6, 2, 0.3}}}}}};
    GuardYard yard(std::vector<json>{wall, guardObject("Guard", {0, 0, 2.5}, kFar)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.placePlayer({0, 0, 0});
    yard.frames(2);
    EXPECT_TRUE(yard.guard("Guard")->isStartTracking);
}

// While the player is dead the guards do nothing; their attack cadence sets patrol flags.
TEST(GuardTrack, IdleWhileThePlayerIsDead) {
    GuardYard yard(std::vector<json>{guardObject("Guard", {0, 0, 2.5}, kFar)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    yard.hero->isDied = true;
    yard.placePlayer({0, 0, 0});
    yard.frames(2);
    EnemyAI* g = yard.guard("Guard");
    EXPECT_TRUE(g->isStartTracking) << "detection ignores whether he lives";
    const Vec3 before = g->transform().position();
    yard.placePlayer({0, 0, -3});  // out of range, so he is not detected again
    yard.seconds(3.1);
    EXPECT_LT(GuardYard::flatDistance(g->transform().position(), before), 0.15f);
    EXPECT_TRUE(g->isPatrolling);
    EXPECT_FALSE(g->isStartTracking);
}

// Outside play the guard neither detects nor moves.
TEST(GuardTrack, NothingOutsidePlay) {
    GuardYard yard(std::vector<json>{guardObject("Guard", {0, 0, 2}, kFar)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    GameConstants::currentGameState = GameState::LevelPaused;
    yard.placePlayer({0, 0, 0});
    yard.frames(3);
    EXPECT_FALSE(yard.guard("Guard")->isStartTracking);
}

// The chase: runs to the player, stands at striking distance and attacks on its cadence with
// the weapon colliders live during the attack window.
TEST(GuardAttack, RunsToThePlayerStopsAndAttacksOnItsCadence) {
    json guard = guardObject("Guard", {0, 0, 6}, {{"rangeDistance", 8}});
    guard["children"] = {{{"name", "Fist"},
                          {"tag", "Weapon"},
                          {"position", {0.3, 1.2, 0.4}},
                          {"components", {{{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}}}}};
    guard["components"][4]["weaponColliders"] = {{{"ref", "Guard/Fist"}}};
    GuardYard yard(std::vector<json>{guard});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    EnemyAI* g = yard.guard("Guard");
    auto* fist = yard.engine.find("Guard")
                     ->transform()
                     .find("Fist")
                     ->sceneObject()
                     .getComponent<yk::BoxCollider>();
    EXPECT_FALSE(fist->enabled());
    yard.placePlayer({0, 0, 0});
    ASSERT_TRUE(yard.runUntil(6, [&] { return g->isReached; }));
    const float d = GuardYard::flatDistance(g->transform().position(), {0, 0, 0});
    EXPECT_LE(d, 1.6f);
    EXPECT_GT(d, 0.8f);
    EXPECT_TRUE(yard.clips(*g).isPlaying("idle"));
    EXPECT_FALSE(yard.agent(*g).enabled());
    EXPECT_TRUE(g->reg->isKinematic());

    const float wait = g->attackingDelayTime.seconds;
    double attackAt = -1;
    ASSERT_TRUE(yard.runUntil(2 * wait + 0.1, [&] {
        if (g->isPlayingAttackClip()) attackAt = yard.engine.time().time();
        return attackAt >= 0;
    }));
    EXPECT_TRUE(fist->enabled()) << "live during the attack window";
    yard.seconds(wait + 0.05);
    EXPECT_FALSE(fist->enabled()) << "off for the following wait";
}
