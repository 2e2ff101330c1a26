#pragma once

#include <optional>

#include "NoviceReflexes.h"
#include "PlaytestStep.h"
#include "RangedShot.h"
#include "SwingRhythm.h"
#include "characters/EnemyAI.h"
#include "player/WeaponState.h"

namespace game {

// { "step": "fight", "weapon": "fists" | "sword" | "bow" | "shuriken", "target": "<path>",
//   "count": 1, "radius": 60, "range": 8, "reach": 0.6, "seconds": 0, "heal": 0, "within": 60 }
// Picks the nearest living guard within `radius` (or the one named), runs up to it (or to
// `range` for the bow and shurikens, see RangedShot), faces it and attacks through the
// buttons until it dies; with the bow and shurikens guards with shields are left alone;
// then the next, until `count` guards are dead; with nobody in reach it waits for guards to
// come (waves) until its limit. Done early when play stops with the level
// completed, failed when it stops otherwise. With `seconds` it fights only that long and is
// then done, and done when play stops. `reach` is how near the ninja closes in for melee;
// there he counters on the guard's rhythm (SwingRhythm): out of reach until its first swing
// is seen, then attacking just before each swing is due and through it, still in between.
// With `heal`, the HUD's health pack is pressed, once it shows, as soon as the ninja's health
// is at or below that. With "profile": "novice" the bot fights up close as a first-time player
// does (NoviceReflexes): the stick held toward the guard, attack pressed at a human rate while
// it knows him in reach, everything noticed late, the health pack pressed below 30, and no eye
// for the guard's rhythm; ranged shots stay as they are.
class FightStep : public PlaytestStep {
public:
    FightStep(yk::Engine& engine, yk::ScenarioRunner& runner)
        : PlaytestStep(engine, runner, 60), shot_(engine, bot_) {}

protected:
    enum class Weapon { Fists, Sword, Bow, Shuriken };

    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    EnemyAI* nearestLivingGuard() const;
    // The guard the ninja has turned to face (the one that found him), if the weapon hurts him.
    EnemyAI* lockedOnGuard() const;
    static bool alive(const EnemyAI* guard);
    bool weaponReady(std::string& error);
    void healIfHurt();
    void attack();
    void counter();
    Status noviceMelee(const yk::Vec3& target, float distance, std::string& error);
    void aimAt(EnemyAI* guard);
    WeaponState wantedState() const;
    bool ranged() const { return weapon_ == Weapon::Bow || weapon_ == Weapon::Shuriken; }

    Weapon weapon_ = Weapon::Fists;
    yk::Ref<yk::SceneObject> named_;
    bool hasNamed_ = false;
    yk::Ref<EnemyAI> guard_;
    std::string guardName_;
    int count_ = 1;
    int kills_ = 0;
    float radius_ = 60;
    float range_ = 8;
    float reach_ = 0;
    double seconds_ = 0;
    int heal_ = 0;
    int weaponTaps_ = 0;
    double nextWeaponTap_ = 0;
    double nextAttack_ = 0;
    int attacks_ = 0;
    SwingRhythm rhythm_;
    double counterFor_ = -1;
    double standingSince_ = -1;
    RangedShot shot_;
    std::optional<NoviceReflexes> novice_;
    double lookAgainAt_ = 0;  // the novice turns to a new target only after noticing it
};

}  // namespace game
