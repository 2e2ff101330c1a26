/*
 * Checks that the guard and civilian template files load into working characters. Each case places
 * one template in a fresh yard, runs a frame or two, and then reads tags, components, colliders
 * and clip names from the live object. The scene JSON names only the template and a position, so
 * what is checked comes from the template file and the components' own start-up.
 */
#include <gtest/gtest.h>

#include "GuardYard.h"
#include "characters/CivillionAI.h"
#include "platform/physics/BoxCollider.h"

using namespace guardtest;
using game::EnemyAI;

namespace {

// The caller may add a "set" object to the result to override single component fields.
json fromTemplate(const std::string& name, const char* file, const Vec3& at) {
    return {{"name", name}, {"template", file}, {"position", vec(at)}};
}

}  // namespace

// The guard templates: every clip of the guard's table, weapon colliders on the bones (off
// until an attack), the armed guard's sword and shield shown, the unarmed guard without any.
TEST(GuardTemplates, CarryClipsWeaponsAndColliders) {
    struct Case {
        const char* file;
        size_t colliders, weapons;
        float strikingDistance;
    };
    // Expected counts and striking distance for each file; the armed guard has two more colliders
    // and a longer reach.
    const Case cases[] = {{"templates/Guard.json", 4, 0, 1.5f},
                          {"templates/GuardArmed.json", 6, 2, 2.5f}};
    for (const Case& c : cases) {
        GuardYard yard(std::vector<json>{fromTemplate("G", c.file, {0, 0, 8})});
        ASSERT_TRUE(yard.ok()) << c.file << ": " << yard.error;
        // The guard stands at z = 8, 20 m from the ninja at z = -12 and far beyond either striking
        // distance, so the colliders are seen before any attack.
        yard.frames(2);
        EnemyAI* g = yard.guard("G");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->sceneObject().tag(), "Enemy");
        EXPECT_FLOAT_EQ(g->calculatingDistance, c.strikingDistance);
        ASSERT_EQ(g->weaponColliders.size(), c.colliders) << c.file;
        for (const auto& collider : g->weaponColliders) {
            // Stops the test on an empty reference, because the checks below dereference it.
            ASSERT_TRUE(collider);
            EXPECT_FALSE(collider->enabled());
            EXPECT_EQ(collider->sceneObject().tag(), "Weapon");
            // Carried by a bone the model poses: away from the guard's feet.
            EXPECT_GT(glm::distance(collider->transform().position(), g->transform().position()),
                      0.05f)
                << collider->sceneObject().path();
        }
        ASSERT_EQ(g->weapons.size(), c.weapons);
        // With no weapons expected this loop does nothing, and the size check above carries the
        // case.
        for (const auto& w : g->weapons) EXPECT_TRUE(w && w->activeSelf());
        // The lookup is by membership, so extra clips and their order do not matter, and each
        // missing clip is reported by name.
        const auto names = yard.clips(*g).clipNames();
        for (const char* clip :
             {"idle",     "talking",   "sitting01", "sitting02", "walking", "run",    "punch01",
              "punch02",  "kicking01", "kicking02", "sword01",   "sword02", "defend", "gothit01",
              "gothit02", "death01",   "death02",   "death03",   "death04", "death05"})
            EXPECT_NE(std::find(names.begin(), names.end(), clip), names.end()) << clip;
        EXPECT_TRUE(g->healthBar);
        EXPECT_TRUE(g->bloodParticle);
    }
}

// An unarmed guard made from the armed template hides its weapon objects.
TEST(GuardTemplates, UnarmedHidesWeapons) {
    json o = fromTemplate("G", "templates/GuardArmed.json", {0, 0, 8});
    // Keys have the form component.field. This one turns the weapon flag off while the template
    // still brings its weapon objects.
    o["set"] = {{"EnemyAI.hasWeapon", false}};
    GuardYard yard(std::vector<json>{o});
    ASSERT_TRUE(yard.ok()) << yard.error;
    // The hiding is checked on the live objects after one frame, through activeSelf, so they stay
    // in the guard's list while inactive.
    yard.frames(1);
    for (const auto& w : yard.guard("G")->weapons) EXPECT_FALSE(w->activeSelf());
}

TEST(CivilianTemplates, LoadWithTheirClips) {
    // A fresh yard for each file keeps the name "C" unique. The ASSERT checks end the whole test,
    // so a file that fails to load keeps the later ones from being tried.
    for (const char* file : {"templates/CivilianMan.json", "templates/CivilianWoman.json",
                             "templates/CivilianPriest.json", "templates/Prisoner.json"}) {
        GuardYard yard(std::vector<json>{fromTemplate("C", file, {5, 0, 5})});
        ASSERT_TRUE(yard.ok()) << file << ": " << yard.error;
        yard.frames(1);
        yk::SceneObject* o = yard.engine.find("C");
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), "Civillion");
        // Checked for all four files, the prisoner included, which shares the civilians' tag and
        // AI.
        ASSERT_NE(o->getComponent<game::CivillionAI>(), nullptr);
        const auto names = o->getComponent<yk::ClipPlayer>()->clipNames();
        for (const char* clip :
             {"idle", "walking", "run", "terrified", "dua", "death01", "death05"})
            EXPECT_NE(std::find(names.begin(), names.end(), clip), names.end())
                << file << " " << clip;
    }
}
