/*
 * Checks how the player loses health, dies, is shielded and revived, and reacts to trigger volumes
 * and weapon hits. Each test builds its own HealthYard, then calls the hero's methods directly or
 * parks a volume below the ground and moves it onto him so that the physics reports the contact.
 * Time advances in fixed steps of 0.02 s, and timed effects are checked just before and just after
 * they are due. Game state, the shield flag and the projectile counters are statics of
 * GameConstants, and the tests count on them starting fresh with each yard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatFixture.h"
#include "characters/EnemyAI.h"
#include "gameflow/Ring.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerWeapon.h"

using namespace herotest;
using game::GameConstants;
using game::GameState;
using yk::Vec3;

namespace {

// The ninja with templates for the blood and the shield effects.
json healthFields(json fields = json::object()) {
    // These three keys are set last, so they replace entries of the same name passed in by a test.
    // Each ref names an object that effectTemplates() adds to the scene.
    fields["bloodParticle"] = {{"ref", "Blood"}};
    fields["shieldParticle"] = {{"ref", "ShieldBurst"}};
    fields["shieldIndicator"] = {{"ref", "ShieldGlow"}};
    return fields;
}

// Appends the effect templates to the test's own objects. They sit 40 units below the ground, away
// from the ninja, and each counts as one copy, so copiesOf() starts at 1 before any effect has
// been made.
json effectTemplates(json extra = json::array()) {
    for (const char* n : {"Blood", "ShieldBurst", "ShieldGlow"})
        extra.push_back({{"name", n}, {"position", {0, -40, 0}}});
    return extra;
}

// The empty first argument leaves no holster out, so every weapon can be drawn. A test passes
// player fields first and additional scene objects second.
struct HealthYard : ArmedYard {
    explicit HealthYard(json fields = json::object(), json extra = json::array())
        : ArmedYard({}, healthFields(std::move(fields)), effectTemplates(std::move(extra))) {}
    // The death shows in either of two animator flags, and the tests accept both. It reads the
    // animator only, so it can stay true after isDied has been cleared, as the revive test shows.
    bool died() const { return param("isDied01") || param("isDied02"); }
};

}  // namespace

// ---- Hits and death ----------------------------------------------------------------------

TEST(PlayerHits, FourSwordHitsKillAtTheFourthAndFailTheLevel) {
    HealthYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    const std::vector<int> expected = {75, 50, 25, 0};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Checked before each hit: the first three hits must leave the level running, and only the
        // fourth may fail it.
        EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay) << i;
        // No step runs between the hits, so the recovery of one hit does not protect a living
        // player from the next.
        y.hero->GotHit(25);
        EXPECT_EQ(y.hero->currentHealth, expected[i]);
        EXPECT_EQ(y.hero->isDied, i == 3);
        // The template is one copy and each hit adds one, so the first hit (i = 0) gives 2 and the
        // fourth gives 5.
        EXPECT_EQ(y.copiesOf("Blood"), int(i) + 2);
    }
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelFailed);
    EXPECT_TRUE(y.body->isKinematic());
    EXPECT_TRUE(y.died());
    // The blood is made above the player's position, unrotated.
    const Vec3 blood = y.lastCopyOf("Blood")->transform().position();
    EXPECT_NEAR(
        glm::length(blood - (y.object("Ninja")->transform().localPosition() + Vec3(0, 1.25f, 0))),
        0, 1e-3);
}

TEST(PlayerHits, HealthNeverGoesBelowZero) {
    HealthYard y(json{{"currentHealth", 30}});
    ASSERT_TRUE(y.ok()) << y.error;
    // 30 - 500 would be -470; the health is held at 0, and the player still counts as dead.
    y.hero->GotHit(500);
    EXPECT_EQ(y.hero->currentHealth, 0);
    EXPECT_TRUE(y.hero->isDied);
}

// While dead a hit is ignored only during the 2 s recovery of the previous one; afterwards it
// plays the hit again, health stays at 0 and the death plays again.
TEST(PlayerHits, AHitWhileDeadIsIgnoredOnlyDuringTheRecovery) {
    HealthYard y(json{{"currentHealth", 10}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.hero->GotHit(10);
    ASSERT_TRUE(y.hero->isDied);
    y.step();
    EXPECT_TRUE(y.hero->IsGotHit());
    // Taken after the first hit as a baseline, since the copies counted include the template and
    // that hit's own blood.
    const int blood = y.copiesOf("Blood");
    y.hero->GotHit(10);
    EXPECT_EQ(y.copiesOf("Blood"), blood);  // ignored

    // With the step above this is 1.92 s after the hit, still inside the recovery; the next 0.14 s
    // lead to 2.06 s, just past its end.
    y.seconds(1.9f);
    EXPECT_TRUE(y.hero->IsGotHit());
    y.seconds(0.14f);
    EXPECT_FALSE(y.hero->IsGotHit());
    // Set by hand so that the accepted hit has something to clear. The flag is checked right after
    // the call, with no step between, so the clearing cannot come from the later recovery.
    y.anim->setBool("Attack1", true);
    y.hero->GotHit(10);
    EXPECT_EQ(y.copiesOf("Blood"), blood + 1);
    EXPECT_EQ(y.hero->currentHealth, 0);
    EXPECT_TRUE(y.died());
    EXPECT_FALSE(y.param("Attack1"));
}

TEST(PlayerHits, RecoveryClearsTheAttackFlagsAfterTwoSeconds) {
    HealthYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.hero->GotHit(5);
    y.step();
    // Raised after the hit, so it is the end of the recovery that must clear it and not the hit
    // itself: still set at 1.92 s, gone at 2.06 s.
    y.anim->setBool("Attack2", true);
    y.seconds(1.9f);
    EXPECT_TRUE(y.param("Attack2"));
    y.seconds(0.14f);
    EXPECT_FALSE(y.param("Attack2"));
    EXPECT_FALSE(y.hero->IsGotHit());
}

// ---- Shield ------------------------------------------------------------------------------

TEST(PlayerShield, AbsorbsEveryHitFor122SecondsWithTheIndicatorForTheLast120) {
    HealthYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.hero->showShieldOnPlayer();
    EXPECT_TRUE(GameConstants::isShieldVisible);
    // The template plus the burst made at once by the call. The indicator comes separately, about
    // 2 s later.
    EXPECT_EQ(y.copiesOf("ShieldBurst"), 2);
    // Already absorbed before the indicator is there: no health is lost and no blood is made, so
    // only the template is counted.
    y.hero->GotHit(25);
    EXPECT_EQ(y.hero->currentHealth, 100);
    EXPECT_EQ(y.copiesOf("Blood"), 1);

    y.seconds(1.9f);
    EXPECT_EQ(y.object("Ninja/ShieldGlow"), nullptr);
    y.seconds(0.14f);
    yk::SceneObject* glow = y.object("Ninja/ShieldGlow");
    ASSERT_NE(glow, nullptr);  // follows the player as its child
    EXPECT_NEAR(glow->transform().localPosition().y, 1.12f, 1e-3);

    // Twelve rounds of 9.94 s add 119.28 s to the 2.04 s already passed, which gives 121.32 s. The
    // hit in each round shows that absorbing one does not use up the shield.
    for (int i = 0; i < 12; ++i) {
        y.step(497);  // 9.94 s
        y.hero->GotHit(25);
    }
    y.step(1);  // 121.34 s after the call
    EXPECT_EQ(y.hero->currentHealth, 100);
    EXPECT_TRUE(GameConstants::isShieldVisible);
    y.step(30);  // 121.94 s
    y.hero->GotHit(25);
    EXPECT_EQ(y.hero->currentHealth, 100);
    EXPECT_NE(y.object("Ninja/ShieldGlow"), nullptr);
    y.step(5);  // 122.04 s
    EXPECT_FALSE(GameConstants::isShieldVisible);
    EXPECT_EQ(y.object("Ninja/ShieldGlow"), nullptr);
    // The same hit that was absorbed 0.1 s earlier now costs its full 25, from 100 to 75.
    y.hero->GotHit(25);
    EXPECT_EQ(y.hero->currentHealth, 75);
}

// ---- Revive ------------------------------------------------------------------------------

TEST(PlayerRevive, RestoresPositionAndPhysicsButNotHealthOrState) {
    HealthYard y(json{{"currentHealth", 20}});
    ASSERT_TRUE(y.ok()) << y.error;
    // Noted before the player is moved, because the revive must bring him back here and not to the
    // place where he died.
    const Vec3 start = y.object("Ninja")->transform().localPosition();
    y.holdAt({3, 0, 4});
    y.body->setKinematic(false);
    y.step();
    y.hero->GotHit(25);
    ASSERT_TRUE(y.hero->isDied);
    // Slowed down so that the check for a time scale of 1 below proves that the revive restores
    // it.
    y.engine.time().setTimeScale(0.5f);

    y.hero->ResetPlayerAllStates();
    EXPECT_FALSE(y.hero->isDied);
    EXPECT_FLOAT_EQ(y.engine.time().timeScale(), 1);
    // The deadly hit made the body kinematic, so this shows that the revive hands it back to the
    // physics.
    EXPECT_FALSE(y.body->isKinematic());
    EXPECT_TRUE(y.param("isRealive"));
    EXPECT_NEAR(glm::length(y.object("Ninja")->transform().localPosition() - start), 0, 1e-3);
    // Only isDied is cleared. The health, the failed level and the death flags of the animator
    // stay as the hit left them, so a caller that wants play to go on has to reset those itself.
    EXPECT_EQ(y.hero->currentHealth, 0);
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelFailed);
    EXPECT_TRUE(y.died());
    // The flag lasts 3 s from the revive: still set at 2.9 s, cleared by 3.04 s.
    y.seconds(2.9f);
    EXPECT_TRUE(y.param("isRealive"));
    y.seconds(0.14f);
    EXPECT_FALSE(y.param("isRealive"));
}

// ---- Trigger volumes ---------------------------------------------------------------------

namespace {

// Builds a trigger sphere parked 30 units below the ground, out of the ninja's reach until
// walkInto() moves it. The collider stays the first component and additional ones follow it; a
// test below relies on that order to change the radius at index 0.
json volume(const std::string& name, json extraComponents = json::array()) {
    json components = {{{"type", "SphereCollider"}, {"radius", 0.5}, {"isTrigger", true}}};
    for (const json& c : extraComponents) components.push_back(c);
    return {{"name", name}, {"position", {0, -30, 0}}, {"components", components}};
}

// Moves the volume onto the ninja and lets the physics report it.
void walkInto(HealthYard& y, const std::string& name) {
    // The ninja stands at the origin, so a height of 0.9 puts the sphere around his body. The
    // object must still exist, since the result of the lookup is used unchecked.
    y.object(name)->transform().setPosition({0, 0.9f, 0});
    y.step(2);
}
// Parks the volume again so that the physics can report the exit. It must not be called for a
// bundle that has been picked up, because the object is gone by then.
void walkOut(HealthYard& y, const std::string& name) {
    y.object(name)->transform().setPosition({0, -30, 0});
    y.step(2);
}

}  // namespace

TEST(PlayerPickUps, EachBundleAddsTenAndGoesAway) {
    struct Case {
        const char* name;
        int arrows;
        int surrikens;
    };
    // The names show that a part of the name is enough: "ArrowsBundle2" takes 3 arrows to 13 and
    // leaves the 1 shuriken, while "MoreSurrikens" takes 2 shurikens to 12 and leaves the 7
    // arrows.
    const std::vector<Case> cases = {
        {"Arrows", 0, 0}, {"ArrowsBundle2", 3, 1}, {"Surrikens", 0, 0}, {"MoreSurrikens", 7, 2}};
    for (const Case& c : cases) {
        HealthYard y(json{{"maxArrowContains", c.arrows}, {"maxSurrikenContains", c.surrikens}},
                     json::array({volume(c.name)}));
        ASSERT_TRUE(y.ok()) << y.error;
        yk::SceneObject* bundle = y.object(c.name);
        walkInto(y, c.name);
        const bool arrows = std::string(c.name).find("Arrows") != std::string::npos;
        EXPECT_EQ(y.hero->maxArrowContains, c.arrows + (arrows ? 10 : 0)) << c.name;
        EXPECT_EQ(y.hero->maxSurrikenContains, c.surrikens + (arrows ? 0 : 10)) << c.name;
        EXPECT_EQ(y.object(c.name), nullptr) << c.name;
        (void)bundle;
        // Further steps must not count the same bundle again.
        y.step(3);
        EXPECT_EQ(y.hero->maxArrowContains, c.arrows + (arrows ? 10 : 0)) << c.name;
    }
}

// The first matching test of the name acts: a ring's name wins over a pick-up's.
TEST(PlayerTriggers, NamesAreTestedInOrder) {
    HealthYard y(json::object(), json::array({volume("RingOfArrows"), volume("ArrowsAndSurrikens"),
                                              volume("Scenery")}));
    ASSERT_TRUE(y.ok()) << y.error;
    // The plain volume comes first and the ring last, because a ring leaves the body kinematic and
    // would spoil the check that scenery does not.
    walkInto(y, "Scenery");
    EXPECT_FALSE(y.body->isKinematic());
    EXPECT_EQ(y.hero->maxArrowContains, 5);
    // The name fits both kinds, but only arrows are added, 5 to 15: the test for arrows comes
    // before the one for shurikens.
    walkInto(y, "ArrowsAndSurrikens");
    EXPECT_EQ(y.hero->maxArrowContains, 15);
    EXPECT_EQ(y.hero->maxSurrikenContains, 5);
    walkInto(y, "RingOfArrows");
    EXPECT_TRUE(y.body->isKinematic());
    EXPECT_EQ(y.hero->maxArrowContains, 15);
    // Unlike a bundle, the ring stays in the scene, and its name gives no arrows.
    EXPECT_NE(y.object("RingOfArrows"), nullptr);
}

// A ring that only reminds of the objective still leaves the body kinematic: a jump gives no
// upward speed.
TEST(PlayerTriggers, ARingLeavesThePlayerKinematic) {
    HealthYard y(json::object(), json::array({volume("Ring", json::array({{{"type", "Ring"}}}))}));
    ASSERT_TRUE(y.ok()) << y.error;
    walkInto(y, "Ring");
    EXPECT_TRUE(y.body->isKinematic());
    // Puts the game back into play whatever the ring did to the state, so that the jump is tried
    // during normal play.
    GameConstants::currentGameState = GameState::GamePlay;
    // The ring may have removed itself, and walkOut() needs an existing object.
    if (y.object("Ring")) walkOut(y, "Ring");
    y.step(25);
    y.tap("Jump");
    y.step(3);
    EXPECT_TRUE(y.body->isKinematic());
    EXPECT_NEAR(y.object("Ninja")->transform().position().y, 0, 1e-3);
}

TEST(PlayerTriggers, ClimbVolumeShowsAndHidesTheClimbButton) {
    HealthYard y(json::object(), json::array({volume("Climb")}));
    ASSERT_TRUE(y.ok()) << y.error;
    EXPECT_FALSE(y.hero->getHUD()->isClimbBtnVisible);
    // The button follows the volume: entering shows it and leaving hides it, with no key pressed.
    walkInto(y, "Climb");
    EXPECT_TRUE(y.hero->getHUD()->isClimbBtnVisible);
    walkOut(y, "Climb");
    EXPECT_FALSE(y.hero->getHUD()->isClimbBtnVisible);
}

// ---- The weapon hit ----------------------------------------------------------------------

namespace {

// One weapon and three things to hit, placed well away from the ninja. The health of 5000 lets a
// guard survive an arrow's 1000. Despite its name, isArrowAndSurrikenAccepted set to true marks
// the guard whose shield refuses projectiles. The barrel has no components, so it stands for a
// target without health.
json hitTargets() {
    return json::array(
        {{{"name", "Blade"},
          {"position", {0, -40, 5}},
          {"components", {{{"type", "PlayerWeapon"}}}}},
         {{"name", "Guard"},
          {"tag", "Enemy"},
          {"position", {20, 0, 20}},
          {"components", {{{"type", "EnemyAI"}, {"currentHealth", 5000}}}}},
         {{"name", "ShieldGuard"},
          {"tag", "Enemy"},
          {"position", {-20, 0, 20}},
          {"components",
           {{{"type", "EnemyAI"}, {"currentHealth", 5000}, {"isArrowAndSurrikenAccepted", true}}}}},
         {{"name", "Barrel"}, {"position", {20, 0, -20}}}});
}

}  // namespace

// A guard's weapon hitting the player deals half its power (integer division).
TEST(WeaponHit, ThePlayerTakesHalfThePower) {
    struct Case {
        game::Weapon kind;
        int damage;
    };
    const std::vector<Case> cases = {
        {game::Weapon::Left_Hand, 10}, {game::Weapon::Right_Hand, 10}, {game::Weapon::Left_Leg, 15},
        {game::Weapon::Right_Leg, 15}, {game::Weapon::Sword, 25},      {game::Weapon::Sheild, 5},
        {game::Weapon::Surriken, 25},  {game::Weapon::Arrow, 500},
    };
    HealthYard y(json::object(), hitTargets());
    ASSERT_TRUE(y.ok()) << y.error;
    auto* blade = y.object("Blade")->getComponent<game::PlayerWeapon>();
    for (const Case& c : cases) {
        // Refilled for each case so that the losses do not add up. Even the arrow, with half of
        // 1000, leaves 500, so the player never dies and no hit is ignored for that reason.
        y.hero->currentHealth = 1000;
        blade->currentWeapon = c.kind;
        blade->WeaponAttack(y.object("Ninja"));
        EXPECT_EQ(y.hero->currentHealth, 1000 - c.damage) << int(c.kind);
    }
}

// Arrows are counted on every accepted hit, whoever is hit; a guard with a shield refuses
// arrows and shurikens with a warning, and nothing is counted.
TEST(WeaponHit, ProjectilesAreCountedUnlessAShieldRefusesThem) {
    HealthYard y(json::object(), hitTargets());
    ASSERT_TRUE(y.ok()) << y.error;
    auto* blade = y.object("Blade")->getComponent<game::PlayerWeapon>();
    auto* guard = y.object("Guard")->getComponent<game::EnemyAI>();
    auto* shielded = y.object("ShieldGuard")->getComponent<game::EnemyAI>();

    blade->currentWeapon = game::Weapon::Arrow;
    // The player comes last because half an arrow's power, 500, is more than his 100 health. The
    // barrel counts too, though it has nothing to lose.
    for (const char* target : {"Guard", "Barrel", "Ninja"}) blade->WeaponAttack(y.object(target));
    EXPECT_EQ(GameConstants::EnemyDiedByArrowCounter, 3);
    // A guard takes the full power of 1000, twice what the player loses to the same arrow.
    EXPECT_EQ(guard->currentHealth, 4000);

    blade->currentWeapon = game::Weapon::Surriken;
    blade->WeaponAttack(y.object("Barrel"));
    EXPECT_EQ(GameConstants::EnemyDiedBySurrikenCounter, 1);

    EXPECT_FALSE(y.hero->getHUD()->isWarnningDisplayed);
    for (auto kind : {game::Weapon::Arrow, game::Weapon::Surriken}) {
        blade->currentWeapon = kind;
        blade->WeaponAttack(y.object("ShieldGuard"));
    }
    EXPECT_EQ(shielded->currentHealth, 5000);
    EXPECT_EQ(GameConstants::EnemyDiedByArrowCounter, 3);
    EXPECT_EQ(GameConstants::EnemyDiedBySurrikenCounter, 1);
    EXPECT_TRUE(y.hero->getHUD()->isWarnningDisplayed);

    // Blows are not refused by the shield.
    blade->currentWeapon = game::Weapon::Left_Leg;
    const int before = shielded->currentHealth;
    // A single blow is not relied on to land, so up to 40 are tried. The loop stops at the first
    // loss of health, which must then be exactly one kick's 30.
    for (int i = 0; i < 40 && shielded->currentHealth == before; ++i)
        blade->WeaponAttack(y.object("ShieldGuard"));
    EXPECT_EQ(shielded->currentHealth, before - 30);
}

// A guard's weapon touching the player during the player's own attack deals its hit to the
// guard, once per collision; without the attack nothing happens.
TEST(MeleeHit, AGuardsWeaponMeetingThePlayersAttackHurtsTheGuard) {
    HealthYard y(json::object(), hitTargets());
    ASSERT_TRUE(y.ok()) << y.error;
    yk::SceneObject* guardObject = y.object("Guard");
    yk::SceneObject* bladeObject = y.object("Blade");
    bladeObject->setTag("Weapon");
    // The arrow's power of 1000 makes the number of hits easy to read from the guard's health.
    bladeObject->getComponent<game::PlayerWeapon>()->currentWeapon = game::Weapon::Arrow;
    auto* bladeCollider = bladeObject->addComponent<yk::SphereCollider>();
    auto* guard = guardObject->getComponent<game::EnemyAI>();

    // The collision is built by hand and passed straight to the player: the object is the guard,
    // while the collider and both contacts belong to his weapon.
    yk::Collision c;
    c.sceneObject = guardObject;
    c.collider = bladeCollider;
    c.contacts = {yk::ContactPoint{nullptr, bladeCollider, {}, {}},
                  yk::ContactPoint{nullptr, bladeCollider, {}, {}}};

    y.hero->onCollisionEnter(c);  // the player is not attacking
    EXPECT_EQ(guard->currentHealth, 5000);

    // Puts the player into an attack state; the steps let the animator take it up before the
    // collision is reported.
    y.anim->play("PunchCombo.Punch1");
    y.step(2);
    y.hero->onCollisionEnter(c);
    // Counting each contact would have left 3000.
    EXPECT_EQ(guard->currentHealth, 4000);  // one hit for two contacts
    EXPECT_EQ(y.hero->currentHealth, 100);

    // No step has passed, so the punch is still on and the missing "Weapon" tag is what keeps the
    // guard unhurt.
    bladeObject->setTag("Untagged");
    y.hero->onCollisionEnter(c);
    EXPECT_EQ(guard->currentHealth, 4000);
}

// With the sword drawn, its box (a trigger on the player's body) and the capsule may touch a
// bundle in the same step: it is still picked up once.
TEST(PlayerPickUps, ABundleTouchedTwiceInOneStepCountsOnce) {
    json bundle = volume("Arrows");
    bundle["components"][0]["radius"] = 1.2;  // reaches the sword's box at the feet too
    HealthYard y(json::object(), json::array({bundle}));
    ASSERT_TRUE(y.ok()) << y.error;
    y.tap("SelectWeapon");
    y.seconds(0.4f);
    ASSERT_TRUE(y.object("Ninja/sword_Hand")->getComponent<yk::BoxCollider>()->enabled());
    walkInto(y, "Arrows");
    // The 5 arrows at the start plus one bundle of 10; counting both colliders would give 25.
    EXPECT_EQ(y.hero->maxArrowContains, 15);
}
