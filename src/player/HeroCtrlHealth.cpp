// HeroCtrl: hits, death and revive, the priest's shield, and the trigger volumes the player
// walks into (water, goal rings, gates, calls for help, climb spots, ammunition pick-ups).
#include <string>

#include "HeroCtrl.h"
#include "gameflow/Door.h"
#include "gameflow/GameConstants.h"
#include "gameflow/Ring.h"
#include "hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

constexpr int kGotHitSound = 12;
constexpr int kDeathSound = 13;
constexpr int kPickUpSound = 15;
constexpr int kHelpUsVoice = 4;
constexpr int kAmmunitionPerPickUp = 10;

void playSound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

const yk::Quat kUnrotated(1, 0, 0, 0);

}  // namespace

// ---- Hits, death, revive -----------------------------------------------------------------

void HeroCtrl::GotHit(int hittingAmount) {
    if (isDied && isGotHit) return;

    // A blocked blow runs this routine too, so both attack flags are cleared after delayGotHit
    // whether or not the shield took the hit.
    const bool shielded = GameConstants::isShieldVisible;
    startRoutine(DeActiveActions());

    // The shield absorbs the blow completely: returning here skips the health loss, the blood and
    // the hit sound, and leaves lastStagger as it was.
    if (shielded) {
        if (a) {
            a->setTrigger("defendTig");
            a->setBool("defend", false);
        }
        return;
    }

    // Blows in quick succession (several guards) hurt each time, but only one in every
    // `hitStaggerCooldown` seconds throws him into the reaction: he is never held in it.
    const double now = time().time();
    // With a cooldown of 1 second, if a blow at 5.0 staggers him, one at 5.4 only hurts and one at
    // 6.1 staggers again. Only a blow that staggers moves lastStagger, so steady blows cannot keep
    // putting the next reaction off.
    if (a && now - lastStagger >= hitStaggerCooldown) {
        lastStagger = now;
        // Died raises one of these two flags and ResetPlayerAllStates does not lower it.
        a->setBool("isDied01", false);
        a->setBool("isDied02", false);
        a->setTrigger("gotHit");
        a->setBool("Attack1", false);
        a->setBool("Attack2", false);
    }
    playSound(kGotHitSound);
    feelHit(sceneObject());
    if (bloodParticle)
        engine().instantiate(*bloodParticle, transform().localPosition() + yk::Vec3(0, 1.25f, 0),
                             kUnrotated);

    // With 25 health and blows of 10 this leaves 15, then 5, then -5, which is raised to 0 below
    // before the level is ended as failed.
    currentHealth -= hittingAmount;
    if (currentHealth > 0) return;

    currentHealth = 0;
    isDied = true;
    GameConstants::endLevel(GameState::LevelFailed);
    Died();
}

// The attack flags are lowered after the wait, so an attack begun while isGotHit is up is dropped
// as well.
yk::Routine HeroCtrl::DeActiveActions() {
    isGotHit = true;
    co_await delayGotHit;
    if (a) {
        a->setBool("Attack1", false);
        a->setBool("Attack2", false);
    }
    isGotHit = false;
}

void HeroCtrl::Died() {
    playSound(kDeathSound);
    // A kinematic body is no longer moved by forces or gravity; ResetPlayerAllStates hands it back
    // to physics.
    if (rb) rb->setKinematic(true);
    // An even draw gives variant 1 and isDied01, an odd one variant 2 and isDied02: 4711 % 2 + 1
    // is 2.
    const int variant = random().range(0, 10000) % 2 + 1;
    if (a) a->setBool(variant == 1 ? "isDied01" : "isDied02", true);
}

void HeroCtrl::ResetPlayerAllStates() {
    time().setTimeScale(1);
    isDied = false;
    if (a) a->setBool("isRealive", true);
    // He is moved while the body is still kinematic, so physics takes over again with him already
    // at the starting position.
    transform().setLocalPosition(startingPosition);
    if (rb) rb->setKinematic(false);
    startRoutine(offAliveStatus());
}

// Holds isRealive up for 3 seconds, then lowers it so that the next revive can raise it afresh.
yk::Routine HeroCtrl::offAliveStatus() {
    co_await yk::WaitSeconds(3);
    if (a) a->setBool("isRealive", false);
}

// ---- Shield ------------------------------------------------------------------------------

void HeroCtrl::showShieldOnPlayer() {
    // GotHit reads this flag, so blows are blocked from this moment, before the indicator appears.
    GameConstants::isShieldVisible = true;
    if (shieldParticle)
        engine().instantiate(*shieldParticle, transform().localPosition(), kUnrotated);
    startRoutine(showShieldEffectOnPlayer());
}

// Protection lasts the 2 seconds before the indicator plus Shield_Time: with a Shield_Time of 10,
// the flag is lowered after 12 seconds.
yk::Routine HeroCtrl::showShieldEffectOnPlayer() {
    co_await yk::WaitSeconds(2);
    if (shieldIndicator) {
        yk::SceneObject* indicator = engine().instantiate(
            *shieldIndicator, transform().localPosition() + yk::Vec3(0, 1.12f, 0), kUnrotated);
        // It follows the player from here on.
        if (indicator) indicator->transform().setParent(&transform(), true);
        // Kept so that the end of this routine can destroy the same object.
        shield = indicator;
    }
    co_await yk::WaitSeconds(GameConstants::Shield_Time);
    GameConstants::isShieldVisible = false;
    if (shield) engine().destroy(*shield);
}

// ---- Trigger volumes ---------------------------------------------------------------------

void HeroCtrl::onTriggerEnter(yk::Collider& other) {
    // The first matching branch wins. Some names must match exactly, others need only contain the
    // word, with case respected: "GoalRing2" counts as a ring, "goalring" does not.
    yk::SceneObject& volume = other.sceneObject();
    const std::string& name = volume.name();
    if (name == "WaterTrigger") {
        // A ragdoll (PhysX) is left to physics and does not start swimming.
        if (canSwim && baseState != BaseState::PhysX) enterWater(other);
    } else if (contains(name, "Ring")) {
        // Stays kinematic whatever the goal check decides.
        if (rb) rb->setKinematic(true);
        if (auto* ring = volume.getComponentInParent<Ring>())
            ring->checkNextState(&sceneObject(), SoundManager::Instance());
    } else if (name == "LockupGate") {
        if (auto* door = volume.getComponentInParent<Door>())
            door->OpenDoor(SoundManager::Instance());
    } else if (name == "HelpUs") {
        if (auto* sound = SoundManager::Instance()) sound->PlayVoiceOverSound(kHelpUsVoice);
    } else if (name == "Climb") {
        if (HUD* hud = mHUD.get()) hud->isClimbBtnVisible = true;
    } else if (contains(name, "Arrows")) {
        // The collider is switched off first, so the pick-up cannot be collected twice if the
        // object outlives this call.
        if (auto* sphere = volume.getComponent<yk::SphereCollider>()) sphere->setEnabled(false);
        engine().destroy(volume);
        maxArrowContains += kAmmunitionPerPickUp;
        playSound(kPickUpSound);
    } else if (contains(name, "Surrikens")) {
        if (auto* sphere = volume.getComponent<yk::SphereCollider>()) sphere->setEnabled(false);
        engine().destroy(volume);
        maxSurrikenContains += kAmmunitionPerPickUp;
        playSound(kPickUpSound);
    }
}

void HeroCtrl::onTriggerExit(yk::Collider& other) {
    const std::string& name = other.sceneObject().name();
    if (name == "WaterTrigger") {
        if (canSwim && baseState != BaseState::PhysX) leaveWater(other);
    } else if (name == "Climb") {
        if (HUD* hud = mHUD.get()) hud->isClimbBtnVisible = false;
    }
}

void HeroCtrl::enterWater(yk::Collider& water) {
    // The top of the volume is the water surface. _Swim subtracts his height from it: a surface at
    // 10 and an origin at 8.5 give a depth of 1.5.
    distY = water.bounds().max.y;
    if (rb) {
        // Floating steers the vertical speed in water, so gravity must not pull against it; the
        // first velocity of -5 carries him below the surface.
        rb->setUseGravity(false);
        rb->setVelocity(yk::Vec3(0, -5, 0));
    }
    if (animCtrl.swim && a) {
        a->setController(animCtrl.swim);
        startRoutine(JustHolster());
        baseState = BaseState::Swim;
    }
}

void HeroCtrl::leaveWater(yk::Collider& water) {
    (void)water;
    distY = 0;
    if (rb) rb->setUseGravity(true);
    if (animCtrl.baseC && a) {
        // _Swim sets waterDrag on each call that finds a body, so the normal drag has to be put
        // back on the way out.
        if (rb) rb->setDrag(baseDrag);
        a->setController(animCtrl.baseC);
        baseState = BaseState::Base;
    }
}

}  // namespace game
