#include "FightStep.h"

#include <limits>

#include "characters/EnemyAI.h"
#include "gameflow/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// Reach of a melee attack, centre to centre: a hit lands only where the bodies touch.
constexpr float kFistReach = 0.6f;
constexpr float kSwordReach = 1.0f;
// Time between two attacks: a punch and a kick chain.
constexpr double kMeleeCadence = 0.45;
// The weapon button cycles; each press waits for the draw or holster to finish.
constexpr double kWeaponTapCadence = 0.7;
constexpr int kMaxWeaponTaps = 10;
// Inside this a guard's swing can land.
constexpr float kDodgeDistance = 2.2f;
// The HUD's health-pack button, shown once a level's play begins.
constexpr const char* kHealthPack = "HUD/Controls/HealthPackButton";
}  // namespace

FightStep::Status FightStep::begin(const nlohmann::json& step, std::string& error) {
    const std::string weapon = step.value("weapon", std::string("fists"));
    if (weapon == "fists")
        weapon_ = Weapon::Fists;
    else if (weapon == "sword")
        weapon_ = Weapon::Sword;
    else if (weapon == "bow")
        weapon_ = Weapon::Bow;
    else if (weapon == "shuriken")
        weapon_ = Weapon::Shuriken;
    else
        return error = "weapon: expected fists, sword, bow or shuriken", Status::Failed;
    auto positive = [&](const char* key, auto& into) {
        if (!step.contains(key)) return true;
        if (!step[key].is_number() || step[key].template get<double>() <= 0) return false;
        into = step[key].template get<std::remove_reference_t<decltype(into)>>();
        return true;
    };
    if (!positive("seconds", seconds_) || !positive("count", count_) ||
        !positive("radius", radius_) || !positive("range", range_) || !positive("reach", reach_) ||
        !positive("heal", heal_))
        return error = "count, radius, range, reach and heal: expected positive numbers",
               Status::Failed;
    shot_.setWeapon(weapon_ == Weapon::Shuriken ? RangedShot::Weapon::Shuriken
                                                : RangedShot::Weapon::Bow);
    shot_.setRange(range_);
    if (step.contains("dodge")) {
        if (!step["dodge"].is_boolean())
            return error = "dodge: expected true or false", Status::Failed;
        dodge_ = step["dodge"].get<bool>();
    }
    if (step.contains("target")) {
        if (!step["target"].is_string())
            return error = "target: expected an object path", Status::Failed;
        yk::SceneObject* o = access_.findObject(step["target"].get<std::string>(), error);
        if (!o) return error = "target: " + error, Status::Failed;
        if (!o->getComponent<EnemyAI>())
            return error = "target: " + o->path() + " is no guard", Status::Failed;
        named_ = o;
        hasNamed_ = true;
        count_ = 1;
    }
    return tick(error) == Status::Failed ? Status::Failed : Status::Running;
}

bool FightStep::alive(const EnemyAI* guard) {
    return guard && !guard->isDied && guard->currentHealth > 0 &&
           guard->sceneObject().activeInHierarchy() && !guard->sceneObject().pendingDestroy();
}

EnemyAI* FightStep::nearestLivingGuard() const {
    if (hasNamed_) {
        EnemyAI* g = named_ ? named_->getComponent<EnemyAI>() : nullptr;
        return alive(g) ? g : nullptr;
    }
    const yk::Vec3 at = bot_.playerPosition();
    EnemyAI* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    yk::Scene* scene = engine_.scenes().activeScene();
    if (!scene) return nullptr;
    std::vector<EnemyAI*> guards;
    for (auto& root : scene->roots()) root->getComponentsInChildren<EnemyAI>(guards);
    for (EnemyAI* g : guards) {
        if (!alive(g) || (ranged() && !RangedShot::harms(*g))) continue;
        const float d = glm::distance(at, g->transform().position());
        if (d <= radius_ && d < bestDistance) bestDistance = d, best = g;
    }
    return best;
}

EnemyAI* FightStep::lockedOnGuard() const {
    const HeroCtrl* hero = bot_.hero();
    if (!hero || !hero->ememyForTarget) return nullptr;
    EnemyAI* g = hero->ememyForTarget->getComponent<EnemyAI>();
    return alive(g) && RangedShot::harms(*g) ? g : nullptr;
}

WeaponState FightStep::wantedState() const {
    switch (weapon_) {
        case Weapon::Sword:
            return WeaponState::Sword;
        case Weapon::Bow:
            return WeaponState::Bow;
        default:
            return WeaponState::None;
    }
}

bool FightStep::weaponReady(std::string& error) {
    HeroCtrl* hero = bot_.hero();
    if (hero->weaponState == wantedState()) return true;
    if (now() < nextWeaponTap_) return false;
    if (weaponTaps_ >= kMaxWeaponTaps) {
        error = "the weapon button never brought the wanted weapon";
        return false;
    }
    bot_.tap("SelectWeapon");
    ++weaponTaps_;
    nextWeaponTap_ = now() + kWeaponTapCadence;
    return false;
}

void FightStep::healIfHurt() {
    const HeroCtrl* hero = bot_.hero();
    if (heal_ <= 0 || !hero || hero->isDied || hero->currentHealth > heal_) return;
    std::string error;
    yk::SceneObject* pack = access_.findObject(kHealthPack, error);
    if (!pack || !pack->activeInHierarchy()) return;
    auto* button = pack->getComponent<yk::Button>();
    if (!button) return;
    record({{"healed", hero->currentHealth}});
    button->click();
}

void FightStep::attack(float distance) {
    (void)distance;
    if (now() < nextAttack_) return;
    switch (weapon_) {
        case Weapon::Fists:
            bot_.tap(attacks_ % 3 == 2 ? "Kick" : "Punch");
            break;
        case Weapon::Sword:
            bot_.tap(attacks_ % 2 ? "Kick" : "Punch");
            break;
        case Weapon::Bow:
        case Weapon::Shuriken:
            break;  // RangedShot
    }
    ++attacks_;
    nextAttack_ = now() + kMeleeCadence;
}

FightStep::Status FightStep::tick(std::string& error) {
    if (GameConstants::currentGameState == GameState::LevelCompleted) {
        record({{"kills", kills_}, {"ended", "level completed"}});
        return Status::Done;
    }
    if (GameConstants::currentGameState != GameState::GamePlay && seconds_ > 0) {
        record({{"kills", kills_}, {"ended", "play stopped"}});
        return Status::Done;
    }
    if (GameConstants::currentGameState != GameState::GamePlay)
        return error = "play stopped (the level failed) after " + std::to_string(kills_) + " kills",
               Status::Failed;
    healIfHurt();
    // Dead, or destroyed outright.
    if (!guardName_.empty() && !alive(guard_.get())) {
        ++kills_;
        record({{"killed", guardName_}});
        guard_.reset();
        guardName_.clear();
    }
    if (seconds_ > 0 && elapsed() >= seconds_) {
        record({{"kills", kills_}, {"ended", "time up"}});
        return Status::Done;
    }
    if (kills_ >= count_) {
        record({{"kills", kills_}, {"ended", "done"}});
        return Status::Done;
    }
    // The ninja turns to whoever found him, so that is who a shot goes to: the guard to
    // fight, or one to deal with on the way to the one named.
    EnemyAI* locked = ranged() ? lockedOnGuard() : nullptr;
    if (locked && !hasNamed_ && locked != guard_.get()) {
        guard_ = locked;
        guardName_ = locked->sceneObject().path();
    }
    if (!guard_) {
        EnemyAI* next = nearestLivingGuard();
        if (!next) {
            // Nobody in reach now; waves and late guards may still come, until the limit.
            bot_.stop();
            return Status::Running;
        }
        guard_ = next;
        guardName_ = next->sceneObject().path();
    }
    if (!weaponReady(error)) {
        if (!error.empty()) return Status::Failed;
        bot_.faceTowards(guard_->transform().position());
        return Status::Running;
    }
    if (ranged())
        return shot_.tick(locked ? *locked : *guard_, now(), error) ? Status::Running
                                                                    : Status::Failed;
    const yk::Vec3 target = guard_->transform().position();
    const float distance = BotControls::flatDistance(bot_.playerPosition(), target);
    const float reach = reach_ > 0 ? reach_ : weapon_ == Weapon::Sword ? kSwordReach : kFistReach;
    // A swing coming: out of its way first, the way a player watches the guard's arm.
    if (dodge_ && guard_->isPlayingAttackClip() && distance < kDodgeDistance) {
        bot_.backAwayFrom(target);
        return Status::Running;
    }
    if (distance > reach) {
        if (!bot_.steerTo(target, error)) return Status::Failed;
        return Status::Running;
    }
    bot_.faceTowards(target);
    attack(distance);
    return Status::Running;
}

std::string FightStep::lateReason() const {
    return "killed " + std::to_string(kills_) + " of " + std::to_string(count_) + " guards" +
           (guardName_.empty() && kills_ < count_ ? std::string(", no living guard in reach")
                                                  : std::string()) +
           (guardName_.empty() ? std::string() : " (fighting " + guardName_ + ")");
}

}  // namespace game
