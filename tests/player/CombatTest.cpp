#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "platform/core/MathUtil.h"

using namespace herotest;
using game::BaseState;
using game::GameConstants;
using game::WeaponState;

// ---- Weapon cycle, drawing and stowing ---------------------------------------------------

TEST(WeaponSetUp, UnarmedStartHidesEveryWeapon) {
    ArmedYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    for (const char* w : {"sword_Hand", "scabbard", "scabbard/sword_Holster", "bow_Hand",
                          "bow_Holster", "bow_Quiver", "bow_Arrow", "rifle_Hand", "rifle_Holster",
                          "pistol_Hand", "pistol_Holster"})
        EXPECT_FALSE(y.shown(std::string("Ninja/") + w)) << w;
    EXPECT_FALSE(y.object("Ninja/sword_Hand")->getComponent<yk::BoxCollider>()->enabled());
    EXPECT_FALSE(y.object("Ninja/sword_Hand/Trail")->getComponent<yk::TrailRenderer>()->enabled());
}

// One press from None draws; each press while armed stows, and 0.65 s later the next weapon
// is drawn, except after the rifle, whose 0.9 s stow is still running then.
TEST(WeaponCycle, GoesThroughEveryWeaponAndBackToNone) {
    ArmedYard y;
    ASSERT_TRUE(y.ok()) << y.error;

    y.tap("SelectWeapon");
    EXPECT_EQ(y.weapon(), WeaponState::Sword);
    EXPECT_EQ(y.mode(), BaseState::Combat);
    EXPECT_TRUE(y.param("Sword"));
    EXPECT_TRUE(y.shown("Ninja/scabbard"));
    EXPECT_TRUE(y.object("Ninja/sword_Hand")->getComponent<yk::BoxCollider>()->enabled());
    EXPECT_TRUE(y.object("Ninja/sword_Hand/Trail")->getComponent<yk::TrailRenderer>()->enabled());
    EXPECT_FALSE(y.canDrawHolster());
    EXPECT_FALSE(y.shown("Ninja/sword_Hand"));
    y.seconds(0.34f);
    EXPECT_TRUE(y.shown("Ninja/sword_Hand"));
    EXPECT_FALSE(y.shown("Ninja/scabbard/sword_Holster"));
    EXPECT_TRUE(y.canDrawHolster());

    y.tap("SelectWeapon");  // stow the sword
    EXPECT_EQ(y.mode(), BaseState::Base);
    EXPECT_FALSE(y.param("Sword"));
    EXPECT_EQ(y.weapon(), WeaponState::Sword);
    EXPECT_FALSE(y.object("Ninja/sword_Hand")->getComponent<yk::BoxCollider>()->enabled());
    y.seconds(0.6f);
    EXPECT_EQ(y.weapon(), WeaponState::Sword);
    y.seconds(0.1f);  // 0.65 s after the press: the bow is drawn
    EXPECT_EQ(y.weapon(), WeaponState::Bow);
    EXPECT_EQ(y.mode(), BaseState::Combat);
    EXPECT_TRUE(y.param("Bow"));
    EXPECT_TRUE(y.shown("Ninja/bow_Quiver"));
    EXPECT_FALSE(y.shown("Ninja/scabbard/sword_Holster"));
    EXPECT_TRUE(y.object("Ninja/ArrowPosition/NockedArrow")->activeSelf());
    y.seconds(0.34f);
    EXPECT_TRUE(y.shown("Ninja/bow_Hand"));

    y.tap("SelectWeapon");  // stow the bow (0.6 s), the rifle follows at 0.65 s
    y.seconds(0.7f);
    EXPECT_EQ(y.weapon(), WeaponState::Rifle);
    EXPECT_EQ(y.mode(), BaseState::Combat);
    EXPECT_FALSE(y.param("Bow"));
    EXPECT_TRUE(y.param("Rifle"));
    EXPECT_TRUE(y.shown("Ninja/bow_Holster") == false);
    y.seconds(0.34f);
    EXPECT_TRUE(y.shown("Ninja/rifle_Hand"));

    y.tap("SelectWeapon");  // stow the rifle: 0.9 s, longer than the 0.65 s wait
    y.seconds(0.7f);
    EXPECT_EQ(y.weapon(), WeaponState::Rifle);
    EXPECT_EQ(y.mode(), BaseState::Base);
    EXPECT_FALSE(y.param("Rifle"));
    EXPECT_FALSE(y.canDrawHolster());
    y.seconds(0.24f);
    EXPECT_TRUE(y.canDrawHolster());
    EXPECT_TRUE(y.shown("Ninja/rifle_Holster"));
    EXPECT_FALSE(y.shown("Ninja/rifle_Hand"));
    EXPECT_EQ(y.mode(), BaseState::Base);  // stays unarmed until the next press

    y.tap("SelectWeapon");  // the cycle goes on from the kept rifle
    EXPECT_EQ(y.weapon(), WeaponState::Pistol);
    EXPECT_EQ(y.mode(), BaseState::Combat);
    EXPECT_TRUE(y.param("Pistol"));
    EXPECT_FALSE(y.shown("Ninja/rifle_Holster"));
    y.seconds(0.24f);
    EXPECT_TRUE(y.shown("Ninja/pistol_Hand"));

    y.tap("SelectWeapon");  // stow the pistol; the cycle reaches None
    y.seconds(0.7f);
    EXPECT_EQ(y.weapon(), WeaponState::None);
    EXPECT_EQ(y.mode(), BaseState::Base);
    EXPECT_FALSE(y.param("Pistol"));
    for (const char* w :
         {"sword_Hand", "scabbard/sword_Holster", "bow_Hand", "bow_Holster", "bow_Quiver",
          "rifle_Hand", "rifle_Holster", "pistol_Hand", "pistol_Holster"})
        EXPECT_FALSE(y.shown(std::string("Ninja/") + w)) << w;
    EXPECT_FALSE(y.object("Ninja/ArrowPosition/NockedArrow")->activeSelf());
}

TEST(WeaponCycle, SkipsWeaponsWithoutAHolsterObject) {
    struct Case {
        std::set<std::string> missing;
        WeaponState first;
    };
    const std::vector<Case> cases = {
        {{}, WeaponState::Sword},
        {{"sword_Holster"}, WeaponState::Bow},
        {{"sword_Holster", "bow_Holster"}, WeaponState::Rifle},
        {{"sword_Holster", "bow_Holster", "rifle_Holster"}, WeaponState::Pistol},
        {{"sword_Holster", "rifle_Holster"}, WeaponState::Bow},
        {{"sword_Holster", "bow_Holster", "rifle_Holster", "pistol_Holster"}, WeaponState::None},
    };
    for (const Case& c : cases) {
        ArmedYard y(c.missing);
        ASSERT_TRUE(y.ok()) << y.error;
        y.tap("SelectWeapon");
        EXPECT_EQ(y.weapon(), c.first) << c.missing.size();
        EXPECT_EQ(y.mode(), c.first == WeaponState::None ? BaseState::Base : BaseState::Combat);
        // Nothing drawn means nothing to wait for.
        EXPECT_EQ(y.canDrawHolster(), c.first == WeaponState::None);
    }
}

// Each weapon stows in its own time: the holster shows and the next press is taken only then.
TEST(WeaponCycle, StowTimesPerWeapon) {
    struct Case {
        std::set<std::string> missing;
        const char* holster;
        float seconds;
    };
    const std::vector<Case> cases = {
        {{}, "Ninja/scabbard/sword_Holster", 0.3f},
        {{"sword_Holster"}, "Ninja/bow_Holster", 0.6f},
        {{"sword_Holster", "bow_Holster"}, "Ninja/rifle_Holster", 0.9f},
        {{"sword_Holster", "bow_Holster", "rifle_Holster"}, "Ninja/pistol_Holster", 0.6f},
    };
    for (const Case& c : cases) {
        ArmedYard y(c.missing);
        ASSERT_TRUE(y.ok()) << y.error;
        y.tap("SelectWeapon");
        y.seconds(0.5f);
        ASSERT_EQ(y.mode(), BaseState::Combat) << c.holster;
        ASSERT_FALSE(y.shown(c.holster));
        y.tap("SelectWeapon");
        int steps = 1;
        while (!y.canDrawHolster() && steps < 100) {
            y.step();
            ++steps;
        }
        EXPECT_NEAR(steps * yk::Time::kFixedStep, c.seconds, 0.03) << c.holster;
        EXPECT_TRUE(y.shown(c.holster)) << c.holster;
    }
}

// Water, a climb or the ragdoll stow the weapon where the player can see it; `weaponState`
// stays, so the next press goes on with the cycle.
TEST(WeaponStow, JustHolsterStowsButKeepsTheWeapon) {
    ArmedYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.tap("SelectWeapon");
    y.seconds(0.4f);
    y.hero->startRoutine(y.hero->JustHolster());
    EXPECT_FALSE(y.object("Ninja/sword_Hand")->getComponent<yk::BoxCollider>()->enabled());
    y.seconds(0.2f);
    EXPECT_TRUE(y.param("Sword"));  // cleared once the stow has finished
    y.seconds(0.14f);
    EXPECT_FALSE(y.param("Sword"));
    EXPECT_TRUE(y.shown("Ninja/scabbard/sword_Holster"));
    EXPECT_FALSE(y.shown("Ninja/sword_Hand"));
    EXPECT_EQ(y.weapon(), WeaponState::Sword);
}

TEST(WeaponStow, EnteringWaterStowsTheBowAndKeepsIt) {
    ArmedYard y(
        {"sword_Holster"}, json::object(),
        json::array({{{"name", "WaterTrigger"},
                      {"position", {0, -30, 0}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"size", {4, 2, 4}}, {"isTrigger", true}}}}}}));
    ASSERT_TRUE(y.ok()) << y.error;
    y.hero->animCtrl.swim = y.anim->controller;
    y.tap("SelectWeapon");
    y.seconds(0.4f);
    ASSERT_EQ(y.weapon(), WeaponState::Bow);
    y.object("WaterTrigger")->transform().setPosition({0, 0.5, 0});
    y.step(2);
    EXPECT_EQ(y.mode(), BaseState::Swim);
    y.seconds(0.7f);
    EXPECT_FALSE(y.param("Bow"));
    EXPECT_TRUE(y.shown("Ninja/bow_Holster"));
    EXPECT_FALSE(y.shown("Ninja/bow_Hand"));
    EXPECT_EQ(y.weapon(), WeaponState::Bow);
}

// ---- Bow and shuriken --------------------------------------------------------------------

// The arrow leaves 1.0 s after the press, and only then does the stock drop; a press while it
// is on its way draws the bow again but shoots nothing; with no arrow left the press is
// taken back in the same step.
TEST(BowShot, StockDropsWhenTheArrowLeavesAndAnEmptyQuiverRefuses) {
    ArmedYard y({"sword_Holster"}, json{{"maxArrowContains", 1}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.tap("SelectWeapon");
    y.seconds(0.4f);
    ASSERT_EQ(y.weapon(), WeaponState::Bow);
    ASSERT_EQ(y.copiesOf("ArrowModel"), 1);

    y.tap("Punch");
    EXPECT_TRUE(y.param("Attack1"));
    EXPECT_TRUE(y.field("isArrowReleased").get<bool>());
    EXPECT_EQ(y.hero->maxArrowContains, 1);
    EXPECT_FALSE(y.shown("Ninja/bow_Arrow"));
    y.seconds(0.24f);
    EXPECT_TRUE(y.shown("Ninja/bow_Arrow"));  // nocked

    // A second press on the way: "Attack1" again, no second arrow.
    y.anim->setBool("Attack1", false);
    y.tap("Punch");
    EXPECT_TRUE(y.param("Attack1"));
    y.seconds(0.66f);
    EXPECT_EQ(y.hero->maxArrowContains, 1);
    EXPECT_EQ(y.copiesOf("ArrowModel"), 1);
    y.seconds(0.08f);
    EXPECT_EQ(y.hero->maxArrowContains, 0);
    EXPECT_FALSE(y.shown("Ninja/bow_Arrow"));
    EXPECT_FALSE(y.field("isArrowReleased").get<bool>());
    ASSERT_EQ(y.copiesOf("ArrowModel"), 2);
    const yk::Vec3 at = y.object("Ninja/ArrowPosition")->transform().position();
    const yk::Vec3 made = y.lastCopyOf("ArrowModel")->transform().position();
    EXPECT_NEAR(glm::length(made - at), 0, 1e-3);
    y.seconds(1.0f);
    EXPECT_EQ(y.copiesOf("ArrowModel"), 2);

    // Empty: taken back at once.
    y.anim->setBool("Attack1", false);
    y.tap("Punch");
    EXPECT_FALSE(y.param("Attack1"));
    EXPECT_FALSE(y.field("isArrowReleased").get<bool>());
    y.seconds(1.2f);
    EXPECT_EQ(y.copiesOf("ArrowModel"), 2);
    EXPECT_EQ(y.hero->maxArrowContains, 0);
}

TEST(SurrikenThrow, StockDropsAtThePressAndTheStarLeavesAfterAMoment) {
    ArmedYard y({}, json{{"maxSurrikenContains", 1}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.tap("Throw");
    EXPECT_EQ(y.hero->maxSurrikenContains, 0);
    EXPECT_TRUE(y.param("Throw"));
    EXPECT_TRUE(y.field("isSurrikenThrow").get<bool>());
    EXPECT_EQ(y.copiesOf("StarModel"), 1);
    y.seconds(0.34f);
    ASSERT_EQ(y.copiesOf("StarModel"), 2);
    // From the hand, which is held close to the body here: a little along its flight, clear of
    // the ninja's capsule (radius 0.3), so that the capsule does not shove it off.
    const yk::Vec3 at = y.object("Ninja/HandPosition")->transform().position();
    const yk::Vec3 made = y.lastCopyOf("StarModel")->transform().position();
    EXPECT_LT(glm::length(made - at), 0.2);
    const yk::Vec3 body = y.hero->transform().position();
    EXPECT_GT(std::hypot(made.x - body.x, made.z - body.z), 0.4);
    EXPECT_TRUE(y.field("isSurrikenThrow").get<bool>());
    y.seconds(0.3f);
    EXPECT_FALSE(y.field("isSurrikenThrow").get<bool>());

    // None left: the press clears the throw and nothing leaves.
    y.tap("Throw");
    EXPECT_FALSE(y.param("Throw"));
    EXPECT_FALSE(y.field("isSurrikenThrow").get<bool>());
    y.seconds(0.7f);
    EXPECT_EQ(y.copiesOf("StarModel"), 2);
    EXPECT_EQ(y.hero->maxSurrikenContains, 0);
}

TEST(SurrikenThrow, NotWithAWeaponDrawn) {
    ArmedYard y;
    ASSERT_TRUE(y.ok()) << y.error;
    y.tap("SelectWeapon");
    y.seconds(0.4f);
    y.tap("Throw");
    y.seconds(0.7f);
    EXPECT_EQ(y.hero->maxSurrikenContains, 5);
    EXPECT_EQ(y.copiesOf("StarModel"), 1);
}

// ---- Attacks -----------------------------------------------------------------------------

TEST(UnarmedAttacks, PunchAndKickOnlyWithNoWeaponKept) {
    struct Case {
        const char* button;
        const char* state;
        bool keepsSword;
        const char* flag;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"Punch", "MoveTree.Tree", false, "Attack1", true},
        {"Kick", "MoveTree.Tree", false, "Attack2", true},
        {"Punch", "PunchCombo.Punch1", false, "Attack1", false},
        {"Kick", "KickCombo.Kick1", false, "Attack2", false},
        // Stowed by a climb or water but still kept: no unarmed blows.
        {"Punch", "MoveTree.Tree", true, "Attack1", false},
    };
    for (const Case& c : cases) {
        ArmedYard y;
        ASSERT_TRUE(y.ok()) << y.error;
        if (c.keepsSword) {
            y.tap("SelectWeapon");
            y.seconds(0.4f);
            y.hero->baseState = BaseState::Base;
        }
        y.anim->play(c.state);
        y.step();
        y.tap(c.button);
        EXPECT_EQ(y.param(c.flag), c.expected) << c.button << " in " << c.state;
    }
}

// The sword combos drop their flag past 0.4 of the first two slashes when the button is up,
// always in the last; a held button chains on. The bow's draw ("Shoot") ends with the button.
TEST(CombatStep, SwordComboAndShootReleases) {
    struct Case {
        const char* state;
        float normalizedTime;
        const char* flag;
        const char* button;
        bool held;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"SwordCombo_L.slash1", 0.5f, "Attack1", "Punch", false, false},
        {"SwordCombo_L.slash1", 0.3f, "Attack1", "Punch", false, true},
        {"SwordCombo_L.slash2", 0.5f, "Attack1", "Punch", true, true},
        {"SwordCombo_L.slash2.5", 0.1f, "Attack1", "Punch", true, false},
        {"SwordCombo_R.slash3", 0.5f, "Attack2", "Kick", false, false},
        {"SwordCombo_R.slash4", 0.5f, "Attack2", "Kick", true, true},
        {"SwordCombo_R.slash5", 0.1f, "Attack2", "Kick", true, false},
        {"BowMove.Draw", 0.5f, "Attack1", "Punch", false, false},
        {"BowMove.Draw", 0.5f, "Attack1", "Punch", true, true},
    };
    for (const Case& c : cases) {
        ArmedYard y;
        ASSERT_TRUE(y.ok()) << y.error;
        y.tap("SelectWeapon");
        y.seconds(0.4f);
        ASSERT_EQ(y.mode(), BaseState::Combat);
        y.anim->play(c.state, 0, c.normalizedTime);
        y.anim->speed = 0;  // hold the normalized time
        y.anim->setBool(c.flag, true);
        if (c.held) y.engine.virtualInput().pressButton(c.button);
        y.step(2);
        EXPECT_EQ(y.param(c.flag), c.expected) << c.state << " " << c.normalizedTime;
    }
}

TEST(CombatStep, JumpsWithoutConsultingCanJump) {
    ArmedYard y({}, json{{"canJump", false}});
    ASSERT_TRUE(y.ok()) << y.error;
    y.tap("SelectWeapon");
    y.seconds(0.4f);
    ASSERT_EQ(y.mode(), BaseState::Combat);
    y.tap("Jump");
    EXPECT_TRUE(y.param("Jump"));
    EXPECT_GT(y.body->velocity().y, 1.0f);
}

// ---- Melee: turning to the guard in reach --------------------------------------------------

// A blow pressed with a living guard within reach turns the ninja (about the vertical only) to
// the nearest such guard first, with fists and with the sword; none in reach, or only a dead
// one, leaves him facing where he was.
TEST(MeleeTurn, ABlowTurnsTheNinjaToTheNearestGuardInReach) {
    auto guard = [](const char* name, yk::Vec3 at, bool dead = false) {
        return json{
            {"name", name},
            {"tag", "Enemy"},
            {"position", {at.x, at.y, at.z}},
            // Blind, so that the guard stands where it was put.
            {"components", {{{"type", "EnemyAI"}, {"rangeDistance", 0}, {"isDied", dead}}}}};
    };
    struct Case {
        const char* name;
        json guards;
        const char* button;
        bool sword;
        float yaw;  // degrees afterwards (the ninja starts facing +Z, yaw 0)
    };
    const std::vector<Case> cases = {
        {"beside", {guard("G", {1.2f, 0, 0})}, "Punch", false, 90},
        {"behind on the left", {guard("G", {-1, 0, -1})}, "Kick", false, -135},
        {"with the sword", {guard("G", {1.2f, 0, 0})}, "Punch", true, 90},
        {"nearest of two",
         {guard("Far", {0, 0, -2.2f}), guard("Near", {-1.5f, 0, 0})},
         "Punch",
         false,
         -90},
        {"out of reach", {guard("G", {4, 0, 0})}, "Punch", false, 0},
        {"dead", {guard("G", {1.2f, 0, 0}, true)}, "Punch", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmedYard y({}, json::object(), c.guards);
        ASSERT_TRUE(y.ok()) << y.error;
        if (c.sword) {
            y.tap("SelectWeapon");
            y.seconds(0.4f);
            ASSERT_EQ(y.weapon(), WeaponState::Sword);
        }
        y.tap(c.button);
        const yk::Vec3 forward = y.hero->transform().forward();
        EXPECT_NEAR(forward.y, 0, 1e-4f) << "upright";
        const float yaw = std::atan2(forward.x, forward.z) * yk::math::kRadToDeg;
        EXPECT_NEAR(yaw, c.yaw, 0.5f);
    }
}
