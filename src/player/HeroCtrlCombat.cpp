// HeroCtrl: weapons on the body, the weapon cycle, drawing and stowing, the Combat step, the
// unarmed combos, the bow shot, the shuriken throw and the melee hit detection.
#include <string>

#include <cmath>

#include "HeroCtrl.h"
#include "HitFlash.h"
#include "PlayerWeapon.h"
#include "camera/HeroCamera.h"
#include "characters/EnemyAI.h"
#include "hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

constexpr int kSwordSlash1Sound = 2;
// Played only when a guard's health drops; the slash, punch and kick sounds play at the press,
// whether or not anything is struck.
constexpr int kBlowLandedSound = 9;
constexpr int kSwordSlash2Sound = 3;
constexpr int kPunchSound = 4;
constexpr int kKickSound = 5;
constexpr int kSurrikenThrowSound = 7;
constexpr int kArrowReleaseSound = 8;
constexpr int kWeaponSelectedSound = 14;

// Without a SoundManager instance the sound is skipped, so callers need no check of their own.
void playSound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

// Weapons are shown and hidden by their renderer; the objects stay active.
void showRenderer(yk::SceneObject* o, bool visible) {
    // Null is accepted, so callers can pass the object of a weapon the ninja doesn't have, or a
    // missing parent, without testing it first.
    if (!o) return;
    if (auto* r = o->getComponent<yk::MeshRenderer>()) r->setEnabled(visible);
}

yk::SceneObject* parentOf(yk::SceneObject* o) {
    return o ? o->parent() : nullptr;
}

}  // namespace

// ---- Which object is which ---------------------------------------------------------------

yk::SceneObject* HeroCtrl::handOf(WeaponState state) const {
    // None, and a value beyond Pistol, gives nullptr, the same as a weapon whose object isn't set;
    // callers must cope with null.
    switch (state) {
        case WeaponState::Sword:
            return weapons.sword_Hand.get();
        case WeaponState::Bow:
            return weapons.bow_Hand.get();
        case WeaponState::Rifle:
            return weapons.rifle_Hand.get();
        case WeaponState::Pistol:
            return weapons.pistol_Hand.get();
        case WeaponState::None:
            break;
    }
    return nullptr;
}

yk::SceneObject* HeroCtrl::holsterOf(WeaponState state) const {
    switch (state) {
        case WeaponState::Sword:
            return weapons.sword_Holster.get();
        case WeaponState::Bow:
            return weapons.bow_Holster.get();
        case WeaponState::Rifle:
            return weapons.rifle_Holster.get();
        case WeaponState::Pistol:
            return weapons.pistol_Holster.get();
        case WeaponState::None:
            break;
    }
    return nullptr;
}

const char* HeroCtrl::weaponFlag(WeaponState state) const {
    // Names the animator bool that holds the weapon's pose. None has no flag, so callers return on
    // None before handing the result to setBool.
    switch (state) {
        case WeaponState::Sword:
            return "Sword";
        case WeaponState::Bow:
            return "Bow";
        case WeaponState::Rifle:
            return "Rifle";
        case WeaponState::Pistol:
            return "Pistol";
        case WeaponState::None:
            break;
    }
    return nullptr;
}

// How long stowing takes; the rifle is the slowest.
float HeroCtrl::holsterTime(WeaponState state) const {
    // DrawHolster waits this long before it swaps the hand and holster renderers. _Combat starts
    // the next draw after 0.65 s, so the sword's 0.3 s and the 0.6 s of bow and pistol fit within
    // that wait, while the rifle's 0.9 s runs past it.
    switch (state) {
        case WeaponState::Sword:
            return 0.3f;
        case WeaponState::Bow:
        case WeaponState::Pistol:
            return 0.6f;
        case WeaponState::Rifle:
            return 0.9f;
        case WeaponState::None:
            break;
    }
    return 0;
}

// The sword in the hand cuts (box collider) and leaves its trail only while drawn.
void HeroCtrl::setSwordDrawn(bool drawn) {
    yk::SceneObject* sword = weapons.sword_Hand.get();
    if (!sword) return;
    if (auto* box = sword->getComponent<yk::BoxCollider>()) box->setEnabled(drawn);
    // The trail is emptied before it is switched, so a newly drawn sword starts with no streak
    // left from its last use.
    if (auto* trail = sword->getComponentInChildren<yk::TrailRenderer>(true)) {
        trail->clear();
        trail->setEnabled(drawn);
    }
}

void HeroCtrl::setArrowAtBowActive(bool active) {
    // The arrow is the first child under ArrowPosition. The child count is tested first because
    // the mount may be empty.
    yk::SceneObject* at = ArrowPosition.get();
    if (at && at->transform().childCount() > 0) at->transform().childObject(0).setActive(active);
}

void HeroCtrl::hideAllWeapons() {
    // The sword's trail is a renderer of its own, which showRenderer doesn't touch, so it is
    // switched off separately. The holster's parent is hidden as well, since it has its own mesh.
    showRenderer(weapons.sword_Hand.get(), false);
    if (yk::SceneObject* sword = weapons.sword_Hand.get())
        if (auto* trail = sword->getComponentInChildren<yk::TrailRenderer>(true))
            trail->setEnabled(false);
    showRenderer(weapons.sword_Holster.get(), false);
    showRenderer(parentOf(weapons.sword_Holster.get()), false);
    showRenderer(weapons.bow_Hand.get(), false);
    showRenderer(weapons.bow_Holster.get(), false);
    showRenderer(weapons.bow_Quiver.get(), false);
    // The nocked arrow would otherwise hang in the empty hand.
    showRenderer(weapons.bow_Arrow.get(), false);
    showRenderer(weapons.rifle_Hand.get(), false);
    showRenderer(weapons.rifle_Holster.get(), false);
    showRenderer(weapons.pistol_Hand.get(), false);
    showRenderer(weapons.pistol_Holster.get(), false);
}

// ---- Set-up and the weapon cycle ---------------------------------------------------------

void HeroCtrl::SetWeaponStatus() {
    // With a weapon already selected its visibility is left alone; only the empty-handed state
    // hides everything.
    if (weaponState != WeaponState::None) return;
    hideAllWeapons();
}

void HeroCtrl::NextWeapon() {
    // The cycle moves only in the Base state, which is why _Combat goes back to Base before it
    // schedules the next draw. A refused call leaves weaponState as it was.
    if (baseState != BaseState::Base || !canNextWeapon) return;
    canNextWeapon = false;
    // Relies on the enum values being consecutive, in the same order as the blocks below.
    auto next = [](WeaponState s) { return WeaponState(int32_t(s) + 1); };
    auto handSwordAway = [this] {
        showRenderer(weapons.sword_Hand.get(), false);
        if (yk::SceneObject* sword = weapons.sword_Hand.get())
            if (auto* trail = sword->getComponentInChildren<yk::TrailRenderer>(true))
                trail->setEnabled(false);
    };
    auto bowAway = [this] {
        showRenderer(weapons.bow_Hand.get(), false);
        showRenderer(weapons.bow_Holster.get(), false);
        showRenderer(weapons.bow_Quiver.get(), false);
        showRenderer(weapons.bow_Arrow.get(), false);
    };
    auto rifleAway = [this] {
        showRenderer(weapons.rifle_Hand.get(), false);
        showRenderer(weapons.rifle_Holster.get(), false);
    };
    auto pistolAway = [this] {
        showRenderer(weapons.pistol_Hand.get(), false);
        showRenderer(weapons.pistol_Holster.get(), false);
    };

    // A weapon counts as owned when its holster object exists. The blocks are separate ifs rather
    // than an else chain, so a skipped weapon falls through to the next one. From Sword with
    // neither bow nor rifle: this gives Bow, the Bow block moves on to Rifle, the Rifle block to
    // Pistol, and the Pistol block shows the pistol or steps past the end.
    weaponState = next(weaponState);
    if (weaponState == WeaponState::Sword) {
        if (!weapons.sword_Holster) {
            weaponState = next(weaponState);
        } else {
            handSwordAway();
            showRenderer(weapons.sword_Holster.get(), true);
            showRenderer(parentOf(weapons.sword_Holster.get()), true);
            bowAway();
            rifleAway();
            pistolAway();
            setArrowAtBowActive(false);
        }
    }
    if (weaponState == WeaponState::Bow) {
        if (!weapons.bow_Holster) {
            weaponState = next(weaponState);
        } else {
            // The chosen weapon appears in its holster only; the hand copy stays hidden until
            // DrawHolster swaps the two.
            handSwordAway();
            showRenderer(weapons.sword_Holster.get(), false);
            showRenderer(parentOf(weapons.sword_Holster.get()), false);
            showRenderer(weapons.bow_Hand.get(), false);
            showRenderer(weapons.bow_Holster.get(), true);
            showRenderer(weapons.bow_Quiver.get(), true);
            rifleAway();
            pistolAway();
            setArrowAtBowActive(true);
        }
    }
    if (weaponState == WeaponState::Rifle) {
        if (!weapons.rifle_Holster) {
            weaponState = next(weaponState);
        } else {
            handSwordAway();
            showRenderer(weapons.sword_Holster.get(), false);
            bowAway();
            showRenderer(weapons.rifle_Hand.get(), false);
            showRenderer(weapons.rifle_Holster.get(), true);
            pistolAway();
        }
    }
    if (weaponState == WeaponState::Pistol) {
        if (!weapons.pistol_Holster) {
            weaponState = next(weaponState);
        } else {
            handSwordAway();
            showRenderer(weapons.sword_Holster.get(), false);
            bowAway();
            rifleAway();
            showRenderer(weapons.pistol_Hand.get(), false);
            showRenderer(weapons.pistol_Holster.get(), true);
        }
    }
    // Reached by stepping on from Pistol, or when no holster was left to stop at. The cycle wraps
    // to empty hands, and the next call starts at Sword again.
    if (int32_t(weaponState) > int32_t(WeaponState::Pistol)) {
        // The scabbard keeps its last visibility.
        weaponState = WeaponState::None;
        handSwordAway();
        showRenderer(weapons.sword_Holster.get(), false);
        bowAway();
        rifleAway();
        pistolAway();
        setArrowAtBowActive(false);
    }
    canNextWeapon = true;
}

void HeroCtrl::weaponDrawStep() {
    // Must come first, because the switch draws whatever weaponState holds afterwards. It also
    // needs baseState to be still Base, which the cases below change to Combat.
    NextWeapon();
    // Blade and trail go off whatever was chosen; only the Sword case turns them on again.
    setSwordDrawn(false);
    switch (weaponState) {
        case WeaponState::None:
            // Empty hands have nothing to draw, so baseState isn't moved to Combat, but the HUD
            // and the sound still mark the change.
            hudWeaponSelected();
            playSound(kWeaponSelectedSound);
            return;
        case WeaponState::Sword:
            // The hand object is the one to show and the holster the one to hide; stowing passes
            // the same pair the other way round. The pose flag is set at once, and the renderers
            // swap 0.3 s later, during the draw.
            startRoutine(DrawHolster(0.3f, weapons.sword_Hand, weapons.sword_Holster));
            showRenderer(parentOf(weapons.sword_Holster.get()), true);
            a->setBool("Sword", true);
            baseState = BaseState::Combat;
            setSwordDrawn(true);
            break;
        case WeaponState::Bow:
            startRoutine(DrawHolster(0.3f, weapons.bow_Hand, weapons.bow_Holster));
            a->setBool("Bow", true);
            baseState = BaseState::Combat;
            break;
        case WeaponState::Rifle:
            startRoutine(DrawHolster(0.3f, weapons.rifle_Hand, weapons.rifle_Holster));
            a->setBool("Rifle", true);
            baseState = BaseState::Combat;
            break;
        case WeaponState::Pistol:
            startRoutine(DrawHolster(0.2f, weapons.pistol_Hand, weapons.pistol_Holster));
            a->setBool("Pistol", true);
            baseState = BaseState::Combat;
            break;
    }
    hudWeaponSelected();
    playSound(kWeaponSelectedSound);
}

void HeroCtrl::hudWeaponSelected() {
    if (HUD* hud = mHUD.get()) hud->weaponSelected();
}

yk::Routine HeroCtrl::DrawHolster(float sec, yk::Ref<yk::SceneObject> on,
                                  yk::Ref<yk::SceneObject> off) {
    // Held false until the swap is done. _Combat tests it before stowing, so a second swap can't
    // start from there and leave the weapon visible in both places or in neither.
    canDrawHolster = false;
    co_await yk::WaitSeconds(sec);
    showRenderer(on.get(), true);
    showRenderer(off.get(), false);
    canDrawHolster = true;
}

// Starts stowing the drawn weapon and clears its pose flag; `weaponState` stays.
void HeroCtrl::stowDrawnWeapon() {
    // weaponState must survive the stow, because NextWeapon counts on from it: stowing the sword
    // is followed by the bow, not by the sword again.
    const WeaponState state = weaponState;
    if (state == WeaponState::None) return;
    startRoutine(DrawHolster(holsterTime(state), holsterOf(state), handOf(state)));
    // The blade stops cutting as stowing starts, although the sword stays visible in the hand
    // until DrawHolster's wait is over.
    if (state == WeaponState::Sword) setSwordDrawn(false);
    if (a) a->setBool(weaponFlag(state), false);
}

yk::Routine HeroCtrl::JustHolster() {
    // Kept in a local because weaponState may change during the wait below, and the flag cleared
    // at the end must be that of the weapon stowed here.
    const WeaponState state = weaponState;
    if (state == WeaponState::None) co_return;
    if (state == WeaponState::Sword) setSwordDrawn(false);
    const yk::RoutineHandle stowing =
        startRoutine(DrawHolster(holsterTime(state), holsterOf(state), handOf(state)));
    // The pose flag is held until the weapon is back in its holster, whereas stowDrawnWeapon
    // clears it straight away. Climbing uses this version as it takes hold from the Base state.
    co_await yk::WaitUntil([this, stowing] { return !isRoutineRunning(stowing); });
    if (a) a->setBool(weaponFlag(state), false);
}

yk::Routine HeroCtrl::showNextWeapon(float delay) {
    // The controls are hidden for the length of the change. After the delay the routine sets
    // doCombat itself and runs one Base step, as if the switch had been pressed again.
    if (HUD* hud = mHUD.get()) hud->HideControls();
    co_await yk::WaitSeconds(delay);
    doCombat = true;
    _Base();
    // The change is over, whether the next weapon came (a stow still running drops it): the
    // controls of what is in the hand come back, so a touch player can always switch again.
    hudWeaponSelected();
}

// ---- The Combat step ---------------------------------------------------------------------

void HeroCtrl::_Combat() {
    if (!a || !a->controller) return;
    const float stepTime = time().deltaTime();

    // 1. Stow, then draw the next weapon of the cycle a moment later.
    if (doCombat && canDrawHolster) {
        // The order matters: stowing reads the weapon still in the hand, then baseState becomes
        // Base, and the delayed routine relies on that, since NextWeapon refuses to move in any
        // other state.
        stowDrawnWeapon();
        baseState = BaseState::Base;
        startRoutine(showNextWeapon(0.65f));
    }

    // 2.
    st = a->currentStateInfo(0);

    // 3. On the ground.
    if (grounded) {
        // A press during the jump or landing animation is ignored, so jumps can't be stacked.
        if (doJumpDown && !st.isTag("Jump") && !st.isTag("Land")) jump(true);
        holdToTheGround();
        if (canRotate) turnStep(stepTime);

        // A press while an Attack1 state is already playing starts nothing new here, so neither
        // the turn, the sound nor the shot repeats within it.
        if (doAtk1Down && !st.isTag("Attack1")) {
            a->setBool("Attack1", true);
            a->setBool("Walking", false);
            if (weaponState == WeaponState::Sword) {
                turnToMeleeTarget();
                playSound(kSwordSlash1Sound);
            } else if (weaponState == WeaponState::Bow) {
                // The arrow is deducted by HideArrow a second after the press, so this count may
                // still include one about to fly. With one arrow left, a second press in that
                // second passes this test but is stopped by isArrowReleased, and the count can't
                // fall below zero.
                if (maxArrowContains <= 0) {
                    // No arrows: the press is taken back in the same step.
                    doAtk1Down = false;
                    a->setBool("Attack1", false);
                    a->setBool("Walking", false);
                } else if (!isArrowReleased) {
                    playSound(kArrowReleaseSound);
                    faceTheAim();
                    // Raised before the routine starts and lowered at its end, so one shot at a
                    // time is under way.
                    isArrowReleased = true;
                    startRoutine(HideArrow());
                }
            }
        } else if (doAtk2Down && !st.isTag("Attack2")) {
            // Only the sword adds a turn and a sound here; with any other weapon the press just
            // sets the animator flag.
            a->setBool("Attack2", true);
            a->setBool("Walking", false);
            if (weaponState == WeaponState::Sword) {
                turnToMeleeTarget();
                playSound(kSwordSlash2Sound);
            }
        }

        // Works as a toggle: outside the walking state the input turns Walking on, inside it turns
        // it off.
        if (doWalk) a->setBool("Walking", !st.isTag("WalkTree"));
        WallGround();
        landingTimerGrounded(stepTime);
    } else {
        landingTimerAirborne(stepTime);
        if (canRotate) turnStep(stepTime);
        WallRun();
    }

    // 5. Flags a playing state clears.
    if (a->isInTransition(0)) return;
    // Past this point no transition is running, so st is a state that has really been entered.
    // Clearing a flag earlier could cancel the very change it had asked for.
    if (st.isTag("Jump") || st.isTag("LedgeJump")) a->setBool("Jump", false);
    // The flag stays up while the button is held and drops on release.
    if (st.isTag("Shoot") && !doAtk1) a->setBool("Attack1", false);
    // In the first two slashes the flag drops once 40% of the clip has played with the button up:
    // at 0.5 it is cleared, at 0.3 it is kept. Holding the button keeps it set until slash2.5,
    // which clears it regardless.
    if (((st.isName("SwordCombo_L.slash1") || st.isName("SwordCombo_L.slash2")) &&
         st.normalizedTime > 0.4f && !doAtk1) ||
        st.isName("SwordCombo_L.slash2.5"))
        a->setBool("Attack1", false);
    // The same rule for the other button: slash3 and slash4 wait for the release, slash5 clears
    // the flag at once.
    if (((st.isName("SwordCombo_R.slash3") || st.isName("SwordCombo_R.slash4")) &&
         st.normalizedTime > 0.4f && !doAtk2) ||
        st.isName("SwordCombo_R.slash5"))
        a->setBool("Attack2", false);
    // Landing ends the wall run, so all three directions are cleared without asking which one was
    // active.
    if (st.isTag("WallRun") && grounded) {
        a->setBool("WallRunL", false);
        a->setBool("WallRunR", false);
        a->setBool("WallRunUp", false);
    }
}

// ---- Unarmed combos, bow shot, shuriken throw --------------------------------------------

void HeroCtrl::unarmedAttackStep() {
    // Only the first punch blocks a new press; during the later ones a press sets the flag again.
    // If both buttons are pressed, the punch is tested first and the kick only when it is refused.
    if (doAtk1Down && !st.isName("PunchCombo.Punch1")) {
        turnToMeleeTarget();
        a->setBool("Attack1", true);
        a->setBool("Walking", false);
        playSound(kPunchSound);
    } else if (doAtk2Down && !st.isName("KickCombo.Kick1")) {
        turnToMeleeTarget();
        a->setBool("Attack2", true);
        a->setBool("Walking", false);
        playSound(kKickSound);
    }
}

yk::Routine HeroCtrl::HideArrow() {
    // The nocked arrow appears 0.2 s after the press and is replaced by the flying one 0.8 s
    // later. launch works out the aim point at that moment, so the arrow follows where the camera
    // looks at release, not at the press.
    co_await yk::WaitSeconds(0.2f);
    showRenderer(weapons.bow_Arrow.get(), true);
    co_await yk::WaitSeconds(0.8f);
    maxArrowContains -= 1;
    showRenderer(weapons.bow_Arrow.get(), false);
    if (Arrow && ArrowPosition)
        launch(*Arrow, ArrowPosition->transform().position(), yk::axis::kForward);
    isArrowReleased = false;
}

void HeroCtrl::surrikenThrowStep() {
    // With none left the request is withdrawn in full, flags and animator bool alike, so no throw
    // stays pending.
    if (maxSurrikenContains < 1) {
        doThrow = false;
        isSurrikenThrow = false;
        a->setBool("Throw", false);
        return;
    }
    // Deducted at once, unlike the arrows, so another call before the shuriken leaves the hand
    // already sees the reduced count.
    maxSurrikenContains -= 1;
    faceTheAim();
    isSurrikenThrow = true;
    a->setBool("Throw", true);
    playSound(kSurrikenThrowSound);
    startRoutine(showSurrikenThrow());
}

yk::Routine HeroCtrl::showSurrikenThrow() {
    // The shuriken leaves the hand 0.3 s into the throw, aimed at that moment, and isSurrikenThrow
    // stays up for another 0.3 s, 0.6 s in all.
    co_await yk::WaitSeconds(0.3f);
    // A shuriken flies along its own -x.
    if (weapons.surrikens && surrikenHandPosition)
        launch(*weapons.surrikens, surrikenHandPosition->transform().position(), -yk::axis::kRight);
    co_await yk::WaitSeconds(0.3f);
    isSurrikenThrow = false;
}

// ---- Melee hits --------------------------------------------------------------------------

// How long a blow's target keeps the ninja facing it: about the longest attack clip.
constexpr double kMeleeFacingSeconds = 0.8;

void HeroCtrl::turnToMeleeTarget() {
    const yk::Vec3 at = transform().position();
    yk::SceneObject* nearest = nullptr;
    // Starting from the reach makes one comparison do both jobs: a guard must be within
    // meleeTurnReach and nearer than the best so far.
    float best = meleeTurnReach;
    // The list is a member reused from blow to blow; it is emptied so that guards from the last
    // search can't linger in it.
    guardScratch.clear();
    engine().findAllWithTag("Enemy", guardScratch);
    for (yk::SceneObject* guard : guardScratch) {
        const auto* ai = guard->getComponent<EnemyAI>();
        // The dead, and tagged objects without an EnemyAI, don't draw the blow.
        if (!ai || ai->isDied) continue;
        const yk::Vec3 p = guard->transform().position();
        // Height is left out: a guard 3 units along x, 4 along z and 2 higher up counts as 5 away.
        const float d = std::hypot(p.x - at.x, p.z - at.z);
        if (d < best) best = d, nearest = guard;
    }
    // Straight above or below the ninja there is no horizontal direction to turn to. An earlier
    // target isn't cleared here; it lapses by its own time limit.
    if (!nearest || best < 1e-3f) return;
    // Upright, about the vertical only.
    const yk::Vec3 to = nearest->transform().position() - at;
    // Pitch and roll are kept and only the yaw is replaced. Yaw 0 looks along +z, hence atan2(x,
    // z): a guard at (2, 0, 0) from the ninja gives 90 degrees.
    const yk::Vec3 e = transform().eulerAngles();
    transform().setRotation(
        yk::math::euler(e.x, std::atan2(to.x, to.z) * yk::math::kRadToDeg, e.z));
    // facingTarget reads this pair, so the ninja's facing stays with the struck guard after the
    // press itself is over.
    meleeTarget = nearest;
    meleeTargetUntil = time().time() + kMeleeFacingSeconds;
}

yk::SceneObject* HeroCtrl::facingTarget() const {
    // The blow's target takes precedence while its time runs and it lives. If it dies sooner, the
    // general target takes over at once, without waiting for the 0.8 s to pass.
    if (meleeTarget && time().time() < meleeTargetUntil) {
        const auto* ai = meleeTarget->getComponent<EnemyAI>();
        if (ai && !ai->isDied) return meleeTarget.get();
    }
    return ememyForTarget.get();
}

void HeroCtrl::feelHit(yk::SceneObject& struck) {
    // Flash and shake together; onCollisionEnter shakes the camera on its own instead, because
    // there the guard flashes by itself.
    HitFlash::on(struck);
    if (auto* camera = sceneObject().getComponent<HeroCamera>()) camera->Shake();
}

// A guard's weapon touching the player while the player's attack plays: the weapon's hit goes
// to the guard. At most one hit per collision.
void HeroCtrl::onCollisionEnter(const yk::Collision& collision) {
    for (const yk::ContactPoint& contact : collision.contacts) {
        yk::Collider* weapon = contact.otherCollider;
        if (!weapon || !weapon->sceneObject().compareTag("Weapon")) continue;
        if (!collision.sceneObject || !collision.sceneObject->compareTag("Enemy")) continue;
        // st is the animator state last stored by a step, not read afresh here, so a contact is
        // judged by the attack known at that step.
        if (!st.isTag("Attack1") && !st.isTag("Attack2")) continue;
        auto* guard = collision.sceneObject->getComponent<EnemyAI>();
        // The blow's effect is read from the health before and after WeaponAttack: 100 to 80 gives
        // the thud and shake, 100 to 100 gives neither. Without an EnemyAI there is nothing to
        // compare and the feedback is skipped.
        const int before = guard ? guard->currentHealth : 0;
        if (auto* hit = weapon->sceneObject().getComponent<PlayerWeapon>())
            hit->WeaponAttack(collision.sceneObject);
        // A blow that hurt (not one parried) is felt: a thud and the view's shake (the guard
        // flashes as it takes the hit).
        if (guard && guard->currentHealth < before) {
            playSound(kBlowLandedSound);
            if (auto* camera = sceneObject().getComponent<HeroCamera>()) camera->Shake();
        }
        // Leaves after the first contact that passes the tests; a blade touching at several points
        // would otherwise strike once for each.
        return;
    }
}

}  // namespace game
