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
// Presses of the attack buttons while a guard's swing is live: a press during the ninja's
// own attack is dropped, so pressing often keeps him attacking with the least gap.
constexpr double kMeleeCadence = 0.15;
// A counter punch is pressed this long before the guard's swing is due: the ninja's attack
// begins a tenth of a second after the press and lasts some 0.6 s.
constexpr double kCounterLead = 0.2;
// Out of a guard's reach, where the ninja waits for its first swing (a guard runs up to
// 1.5 m, and its blows reach farther); he steps in once it is seen, or after this long
// without one.
constexpr float kStandOff = 2.4f;
constexpr float kStandOffDepth = 0.4f;
constexpr double kLongestWaitForASwing = 4.0;
// Counter attacks start this near, a little farther than touching.
constexpr float kCounterReach = 1.0f;
// The weapon button cycles; each press waits for the draw or holster to finish.
constexpr double kWeaponTapCadence = 0.7;
constexpr int kMaxWeaponTaps = 10;
// A novice presses attack once a guard looks this near (centre to centre).
constexpr float kNoviceStrikeRange = 1.5f;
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
    const std::string profile = step.value("profile", std::string("expert"));
    if (profile == "novice") {
        // The run's seed draws the novice's reactions; the step's start frame keeps two of
        // his fights from reacting alike.
        novice_.emplace(engine_.config().seed * 2654435761u +
                        uint32_t(engine_.time().frameCount()));
        heal_ = NoviceReflexes::kHealBelow - 1;
    } else if (profile != "expert") {
        return error = "profile: expected expert or novice", Status::Failed;
    }
    shot_.setWeapon(weapon_ == Weapon::Shuriken ? RangedShot::Weapon::Shuriken
                                                : RangedShot::Weapon::Bow);
    shot_.setRange(range_);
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
    if (heal_ <= 0 || !hero || hero->isDied) return;
    const bool hurt = hero->currentHealth <= heal_;
    if (novice_ ? !novice_->notice(NoviceReflexes::Fact::Hurt, hurt, now()) : !hurt) return;
    std::string error;
    yk::SceneObject* pack = access_.findObject(kHealthPack, error);
    if (!pack || !pack->activeInHierarchy()) return;
    auto* button = pack->getComponent<yk::Button>();
    if (!button) return;
    record({{"healed", hero->currentHealth}});
    button->click();
}

void FightStep::attack() {
    if (now() < nextAttack_) return;
    switch (weapon_) {
        case Weapon::Fists:
            // Kicks last longest, so they cover most of a swing once the first punch is in.
            bot_.tap(attacks_ % 2 ? "Kick" : "Punch");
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

void FightStep::counter() {
    // A melee hit lands only when the guard's live weapons meet the ninja; they come on with
    // the guard's swing and hurt whoever is not attacking then. So the ninja attacks just
    // before each swing is due and all through it, and waits between swings (an attack ending
    // as the swing begins would leave him open).
    const double t = now();
    if (rhythm_.period() <= 0 || rhythm_.inSwing(t)) {
        attack();
        return;
    }
    const double next = rhythm_.nextSwing(t);
    if (rhythm_.dueWithin(kCounterLead, t) && next != counterFor_) {
        counterFor_ = next;
        attacks_ = 0;  // a punch first: the quickest to begin
        nextAttack_ = 0;
        attack();
    }
}

void FightStep::aimAt(EnemyAI* guard) {
    if (novice_ && guard && guard != guard_.get()) {
        lookAgainAt_ = now() + novice_->reactionTime();
        novice_->follow();
    }
    guard_ = guard;
    guardName_ = guard ? guard->sceneObject().path() : std::string();
    rhythm_.reset();
    counterFor_ = -1;
    standingSince_ = -1;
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
        aimAt(nullptr);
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
    if (locked && !hasNamed_ && locked != guard_.get()) aimAt(locked);
    if (!guard_) {
        EnemyAI* next = nearestLivingGuard();
        if (!next) {
            // Nobody in reach now; waves and late guards may still come, until the limit.
            bot_.stop();
            return Status::Running;
        }
        aimAt(next);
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
    if (novice_) return noviceMelee(target, distance, error);
    const float reach = reach_ > 0 ? reach_ : weapon_ == Weapon::Sword ? kSwordReach : kFistReach;
    rhythm_.observe(guard_->isPlayingAttackClip(), now());
    // Until the guard has shown its rhythm, or while its swing is live with the ninja out of
    // its reach, he keeps just outside.
    const double t = now();
    if (!rhythm_.seen() && distance <= kStandOff && standingSince_ < 0) standingSince_ = t;
    const bool waiting =
        !rhythm_.seen() && standingSince_ >= 0 && t - standingSince_ < kLongestWaitForASwing;
    const bool keepOut = waiting || (rhythm_.inSwing(t) && distance > reach + 0.3f);
    if (keepOut && distance <= kStandOff) {
        if (distance < kStandOff - kStandOffDepth)
            bot_.backAwayFrom(target);
        else
            bot_.faceTowards(target);
        return Status::Running;
    }
    // Once nearly touching, the counter matters more than closing in: a knocked-back ninja
    // coming back may meet the next blow before he is at the guard.
    if (distance <= kCounterReach) counter();
    if (distance > (keepOut ? kStandOff : reach)) {
        if (!bot_.steerTo(target, error)) return Status::Failed;
        return Status::Running;
    }
    bot_.faceTowards(target);
    return Status::Running;
}

FightStep::Status FightStep::noviceMelee(const yk::Vec3& guardAt, float guardDistance,
                                         std::string& error) {
    const double t = now();
    const yk::Vec3 target = novice_->seenAt(guardAt, t);
    if (t < lookAgainAt_) {
        bot_.stop();  // has not yet seen where to go next
        return Status::Running;
    }
    const float distance = BotControls::flatDistance(bot_.playerPosition(), target);
    const bool inReach = guardDistance <= kNoviceStrikeRange;
    novice_->notice(NoviceReflexes::Fact::GuardInReach, inReach, t);
    if (novice_->pressAttack(t)) bot_.tap("Punch");
    // The stick stays pushed toward the guard, along the way while he is farther off and
    // straight at him up close.
    if (distance > kNoviceStrikeRange) {
        if (!bot_.steerTo(target, error)) return Status::Failed;
        return Status::Running;
    }
    const yk::Vec3 at = bot_.playerPosition();
    const yk::Vec3 toward(target.x - at.x, 0, target.z - at.z);
    if (glm::length(toward) > 1e-3f)
        bot_.runAlong(glm::normalize(toward));
    else
        bot_.faceTowards(target);
    return Status::Running;
}

std::string FightStep::lateReason() const {
    return "killed " + std::to_string(kills_) + " of " + std::to_string(count_) + " guards" +
           (guardName_.empty() && kills_ < count_ ? std::string(", no living guard in reach")
                                                  : std::string()) +
           (guardName_.empty() ? std::string() : " (fighting " + guardName_ + ")");
}

}  // namespace game
