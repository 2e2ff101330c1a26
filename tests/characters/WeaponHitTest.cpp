#include <gtest/gtest.h>

#include "GuardYard.h"
#include "platform/physics/BoxCollider.h"

using namespace guardtest;
using game::EnemyAI;
using game::GameConstants;

namespace {

// A thrown weapon of `kind` falling onto whatever stands at `at`.
json thrown(const std::string& name, const char* kind, const Vec3& at) {
    return {{"name", name},
            {"tag", "Weapon"},
            {"position", vec(at + Vec3(0, 2.5f, 0))},
            {"components",
             {{{"type", "Rigidbody"}, {"mass", 0.2}},
              {{"type", "BoxCollider"}, {"size", {0.3, 0.1, 0.3}}},
              {{"type", "PlayerWeapon"}, {"currentWeapon", kind}}}}};
}

}  // namespace

// A projectile touching a guard is destroyed and deals its hit (never parried): a shuriken 50,
// an arrow 1000, which kills a guard of 1000 health at once. A guard with a shield against
// arrows and shurikens takes none, but chases all the same.
TEST(GuardWeaponHits, ProjectilesHurtUnlessTheGuardIsShielded) {
    struct Case {
        const char* kind;
        int health;
        bool shielded;
        int left;
    };
    const Case cases[] = {{"Surriken", 100, false, 50},
                          {"Surriken", 100, true, 100},
                          {"Arrow", 1000, false, 0},
                          {"Arrow", 1000, true, 1000}};
    for (const Case& c : cases) {
        GuardYard yard(std::vector<json>{
            guardObject("Guard", {0, 0, 5},
                        {{"isArrowAndSurrikenAccepted", c.shielded}, {"currentHealth", c.health}}),
            thrown("Projectile", c.kind, {0, 0, 5})});
        ASSERT_TRUE(yard.ok()) << yard.error;
        EnemyAI* g = yard.guard("Guard");
        ASSERT_TRUE(yard.runUntil(2, [&] { return yard.engine.find("Projectile") == nullptr; }))
            << "the projectile is destroyed on contact";
        EXPECT_TRUE(g->isAlwaysTracking);
        EXPECT_EQ(g->currentHealth, c.left) << c.kind << (c.shielded ? ", shielded" : "");
        EXPECT_EQ(g->isDied, c.left <= 0);
    }
}

// The guard's live fist touching the player during a punch hurts him by half its power, once
// per contact; the same contact outside an attack clip does nothing.
TEST(GuardWeaponHits, LiveFistDuringAPunchHurtsThePlayer) {
    for (const bool attacking : {true, false}) {
        json guard = guardObject("Guard", {0, 0, 3}, {{"rangeDistance", 0.5}});
        guard["children"] = {{{"name", "Fist"},
                              {"tag", "Weapon"},
                              {"position", {0, 1.0, 0.5}},
                              {"components",
                               {{{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}},
                                {{"type", "PlayerWeapon"}, {"currentWeapon", "Right_Hand"}}}}}};
        guard["components"][4]["weaponColliders"] = {{{"ref", "Guard/Fist"}}};
        GuardYard yard(std::vector<json>{guard});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(2);
        EnemyAI* g = yard.guard("Guard");
        if (attacking) yard.clips(*g).crossFade("punch01", 0);
        g->WeaponActivated(true);
        // The ninja (a moving body, as in play) steps into the fist.
        yard.placePlayer({0, 0, 3.6f});
        yard.engine.find("Ninja")->getComponent<yk::Rigidbody>()->setKinematic(false);
        yard.frames(3);
        EXPECT_EQ(yard.hero->currentHealth, attacking ? 90 : 100);
        EXPECT_EQ(g->isAlwaysTracking, attacking);
    }
}

// A swing strikes once: two live fists meeting the player in the same punch, or one fist
// whose contact opens and shuts again, cost him a single hit.
TEST(GuardWeaponHits, OneSwingStrikesThePlayerOnce) {
    for (const bool reenter : {false, true}) {
        json guard = guardObject("Guard", {0, 0, 3}, {{"rangeDistance", 0.5}});
        auto fist = [](const char* name, float x) {
            return json{{"name", name},
                        {"tag", "Weapon"},
                        {"position", {x, 1.0, 0.5}},
                        {"components",
                         {{{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}},
                          {{"type", "PlayerWeapon"}, {"currentWeapon", "Right_Hand"}}}}};
        };
        guard["children"] = {fist("FistL", -0.1f), fist("FistR", 0.1f)};
        guard["components"][4]["weaponColliders"] = {{{"ref", "Guard/FistL"}},
                                                     {{"ref", "Guard/FistR"}}};
        GuardYard yard(std::vector<json>{guard});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(2);
        EnemyAI* g = yard.guard("Guard");
        yard.clips(*g).crossFade("punch01", 0);
        g->WeaponActivated(true);
        yard.placePlayer({0, 0, 3.6f});
        yard.engine.find("Ninja")->getComponent<yk::Rigidbody>()->setKinematic(false);
        yard.frames(3);
        if (reenter) {
            yard.placePlayer({0, 0, 8});
            yard.frames(3);
            yard.placePlayer({0, 0, 3.6f});
            yard.frames(3);
        }
        EXPECT_EQ(yard.hero->currentHealth, 90)
            << (reenter ? "contact entered again" : "two fists");
    }
}
