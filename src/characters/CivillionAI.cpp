/*
 * Moves a civilian along one of two paths chosen by isPrisoner. An ordinary one is taken between
 * way-points by Patrol each frame while a 20-second routine also pushes him on; a prisoner stands
 * until his door opens, then goes to the exit and is removed there. The player entering the
 * trigger starts a terror routine that halts the agent and, except for a praying priest, lets him
 * carry on afterwards. A weapon's collision leads through PlayerWeapon to showDiedCivilion. These
 * parts share the agent's speed and destination, wayPointIndex and isDied.
 */
#include "CivillionAI.h"

#include <algorithm>
#include <string>

#include "gameflow/GameConstants.h"
#include "platform/core/Collision.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "player/HeroCtrl.h"
#include "player/PlayerWeapon.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

// Only onUpdate asks this; the routines and the trigger and collision handlers do not check the
// game state.
bool inPlay() {
    return GameConstants::currentGameState == GameState::GamePlay;
}

// An agent with stopping distance 0 halts within this of its destination.
constexpr float kArrivalMargin = 0.1f;

}  // namespace

// ---- helpers -------------------------------------------------------------------------------

int CivillionAI::wayPointCount() const {
    return patrolWayPoints ? int(patrolWayPoints->transform().childCount()) : 0;
}

yk::SceneObject* CivillionAI::wayPoint(int index) const {
    const int count = wayPointCount();
    // The index wraps round the group: 5 among 3 children gives child 2. A negative one must be
    // turned away first, because -1 % 3 stays -1 and would become a huge size_t.
    if (count == 0 || index < 0) return nullptr;
    return &patrolWayPoints->transform().childObject(size_t(index % count));
}

void CivillionAI::faceTowards(const yk::Vec3& point) {
    yk::Vec3 target = point;
    // The target is levelled to his own height so that he turns without tilting. A point straight
    // above or below leaves no direction to look in, and the length test then keeps his heading.
    target.y = transform().position().y;
    if (glm::length(target - transform().position()) > 1e-4f) transform().lookAt(target);
}

void CivillionAI::crossFade(std::string_view clip) {
    if (ani) ani->crossFade(clip);
}

// ---- operations ----------------------------------------------------------------------------

void CivillionAI::WalkOrRun(bool isRun) {
    if (reg) reg->setKinematic(false);
    // Sets the agent's speed along with the clip, which is what gets him going again after Patrol
    // or a terror has set the speed to 0.
    if (nav) nav->speed = isRun ? kRunSpeed : kWalkSpeed;
    crossFade(isRun ? "run" : "walking");
}

void CivillionAI::SetNextTarget() {
    // Destinations are the way-points' positions relative to their group.
    if (yk::SceneObject* point = wayPoint(wayPointIndex))
        if (nav) nav->setDestination(point->transform().localPosition());
    WalkOrRun(false);
}

void CivillionAI::InitAgent() {
    SetNextTarget();
}

int CivillionAI::getNearestWayPoint() {
    const int count = wayPointCount();
    // Takes the first way-point in child order that lies within kNearWayPoint, not the closest:
    // with points 8 and 3 units away the result is 0. The random fallback below is returned
    // without being stored, so the caller has to assign it.
    for (int i = 0; i < count; ++i) {
        const yk::Vec3 at = wayPoint(i)->transform().position();
        if (glm::distance(at, transform().position()) <= kNearWayPoint) {
            wayPointIndex = i;
            return i;
        }
    }
    // Any way-point but the last.
    return random().range(0, count - 1);
}

void CivillionAI::advanceWayPoint(bool run) {
    const int count = wayPointCount();
    if (count == 0) return;
    wayPointIndex = (wayPointIndex + 1) % count;
    SetNextTarget();
    // SetNextTarget has just set the walking clip and speed, so a run must be set after it.
    WalkOrRun(run);
}

// ---- first activation and each frame -------------------------------------------------------

void CivillionAI::onStart() {
    yk::SceneObject& self = sceneObject();
    nav = self.getComponent<yk::NavMeshAgent>();
    ani = self.getComponent<yk::ClipPlayer>();
    reg = self.getComponent<yk::Rigidbody>();
    if (nav) nav->warp(transform().localPosition());

    if (isPrisoner) {
        crossFade("idle");
        // With 0 the prisoner goes right up to his exit; ExitPatrolling adds its own margin for
        // the arrival test.
        if (nav) nav->stoppingDistance = 0;
    } else {
        wayPointIndex = getNearestWayPoint();
        SetNextTarget();
        if (nav) nav->stoppingDistance = 1;
        startRoutine(ResetCivillionPosition());
    }
    // Replaces the level's value with a draw of 1 to 10 seconds, so civilians pause for different
    // times.
    atTargetWaitTime = random().range(1.0f, 10.0f);
}

void CivillionAI::onUpdate() {
    if (isDied || !inPlay()) return;
    if (!isPrisoner) {
        Patrol();
        return;
    }
    // A prisoner without a door is treated like one whose door is shut and stays where he is.
    if (!mDoor || !mDoor->isGateOpen) return;
    // The flag makes this a single send-off. Returning here leaves the arrival test to a later
    // update, after the destination has been given.
    if (!isTrackOnExitPoint) {
        isTrackOnExitPoint = true;
        // He walks out from his cell: sent to the exit point, not placed there.
        if (nav && mExitPoint) nav->setDestination(mExitPoint->transform().localPosition());
        WalkOrRun(true);
        return;
    }
    ExitPatrolling();
}

void CivillionAI::ExitPatrolling() {
    if (!nav || !mExitPoint) return;
    // The margin matters because a prisoner's stopping distance is 0: an agent halting 0.05 short
    // would never pass a test against 0, but passes one against 0.1.
    if (nav->remainingDistance() <= std::max(nav->stoppingDistance, kArrivalMargin))
        engine().destroy(sceneObject());
}

void CivillionAI::Patrol() {
    if (!nav) return;
    if (wayPointIndex != -1 && nav->remainingDistance() > nav->stoppingDistance) {
        if (yk::SceneObject* point = wayPoint(wayPointIndex))
            faceTowards(point->transform().position());
        return;
    }
    // Testing the clip first keeps the fade from starting again on each frame of the pause. The
    // speed stays 0 until a new target sets the walk.
    if (!ani || !ani->isPlaying("idle")) {
        crossFade("idle");
        nav->speed = 0;
    }
    // Only standing time is counted, and only a finished pause clears it. If the 20-second routine
    // sends him off after 4 of 6 seconds, his next pause ends after about 2 more.
    waitAtTargetTimer += time().deltaTime();
    if (waitAtTargetTimer <= atTargetWaitTime) return;
    waitAtTargetTimer = 0;
    const int count = wayPointCount();
    if (count == 0) return;
    // Random wandering never picks the last way-point.
    wayPointIndex = random().range(0, count - 1);
    SetNextTarget();
}

yk::Routine CivillionAI::ResetCivillionPosition() {
    for (;;) {
        co_await yk::WaitSeconds(20.0f);
        // Tested after the wait, since he may have died during it; walking on would replace the
        // death clip.
        if (isDied) co_return;
        advanceWayPoint(false);
    }
}

// ---- terror --------------------------------------------------------------------------------

void CivillionAI::onTriggerEnter(yk::Collider& other) {
    // A second entry during a running terror is ignored. The flag is cleared when the terror ends
    // normally, so coming near again later frightens him anew.
    if (!other.sceneObject().compareTag("Player") || isTerrified) return;
    isTerrified = true;
    startRoutine(showTerrifing(&other.sceneObject()));
}

// The player is passed as a Ref by value, so the routine keeps its own copy across the waits, and
// it is tested again before each use.
yk::Routine CivillionAI::showTerrifing(yk::Ref<yk::SceneObject> mPlayer) {
    if (nav) nav->speed = 0;
    if (isPriest) {
        // While the shield is already showing, a priest only halts for two seconds and then
        // carries on like the others.
        if (GameConstants::isShieldVisible) {
            co_await yk::WaitSeconds(2.0f);
        } else {
            // The prayer grants the shield after two seconds and removes the priest after four, so
            // each priest who prays to the end does so once.
            crossFade("dua");
            if (shieldParticleEffect)
                engine().instantiate(*shieldParticleEffect,
                                     transform().localPosition() + yk::Vec3(0, 0.656f, 0),
                                     yk::Quat(1, 0, 0, 0));
            if (mPlayer) faceTowards(mPlayer->transform().position());
            co_await yk::WaitSeconds(2.0f);
            if (mPlayer) grantShield(*mPlayer);
            co_await yk::WaitSeconds(2.0f);
            engine().destroy(sceneObject());
            co_return;
        }
    } else {
        crossFade("terrified");
        if (auto* sound = SoundManager::Instance()) sound->PlayVoiceOverSound(isMale ? 7 : 6);
        co_await yk::WaitSeconds(2.0f);
    }
    // A death during the wait ends the routine here, before a run or idle clip can cover the death
    // clip. isTerrified stays set on the body.
    if (isDied) co_return;
    if (wayPointCount() > 0)
        advanceWayPoint(true);
    else
        carryOnAfterTerror();
    isTerrified = false;
}

void CivillionAI::carryOnAfterTerror() {
    // Without a way-point group (a prisoner) there is no next way-point to run to: one on his
    // way out runs on to his exit, one still in his cell stands again.
    if (isTrackOnExitPoint)
        WalkOrRun(true);
    else
        crossFade("idle");
}

void CivillionAI::grantShield(yk::SceneObject& playerObject) {
    if (auto* hero = playerObject.getComponent<HeroCtrl>()) hero->showShieldOnPlayer();
}

// ---- death ---------------------------------------------------------------------------------

void CivillionAI::showDiedCivilion() {
    // Several weapons may strike the same civilian; this keeps him from being counted more than
    // once.
    if (isDied) return;
    GameConstants::CivillionDiedCounter += 1;
    isDied = true;
    if (nav) nav->stop();
    if (auto* box = sceneObject().getComponent<yk::BoxCollider>()) box->setEnabled(false);
    if (auto* sphere = sceneObject().getComponent<yk::SphereCollider>()) sphere->setEnabled(false);
    std::string clip = "death0";
    // The remainder picks one of five clips: a draw of 7 gives 7 % 5 + 1 = 3, so "death03".
    clip += char('0' + random().range(0, 10000) % 5 + 1);
    crossFade(clip);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(13);
    if (reg) reg->setKinematic(true);
    yk::Log::info("Died:" + sceneObject().name());
}

void CivillionAI::onCollisionEnter(const yk::Collision& collision) {
    yk::SceneObject* other = collision.sceneObject;
    // A weapon's collider may sit on a child object, so the tag is looked up on the object that
    // owns the body.
    if (collision.collider)
        if (yk::Rigidbody* body = collision.collider->attachedRigidbody())
            other = &body->sceneObject();
    if (!other || !other->compareTag("Weapon")) return;
    // takeHitFrom still reads the weapon's component after this call, so the code counts on
    // destroy not freeing the object at once.
    engine().destroy(*other);
    takeHitFrom(*other);
}

void CivillionAI::takeHitFrom(yk::SceneObject& weaponObject) {
    // The weapon's attack on a civilian ends in showDiedCivilion.
    if (auto* weapon = weaponObject.getComponent<PlayerWeapon>())
        weapon->WeaponAttack(&sceneObject());
}

// ---- reflection ----------------------------------------------------------------------------

void CivillionAI::reflect(yk::FieldList<CivillionAI>& f) {
    f.field("isPriest", &CivillionAI::isPriest)
        .field("isMale", &CivillionAI::isMale)
        .field("isPrisoner", &CivillionAI::isPrisoner)
        .field("atTargetWaitTime", &CivillionAI::atTargetWaitTime)
        .field("patrolWayPoints", &CivillionAI::patrolWayPoints)
        .field("mDoor", &CivillionAI::mDoor)
        .field("mExitPoint", &CivillionAI::mExitPoint)
        .field("nav", &CivillionAI::nav)
        .field("ani", &CivillionAI::ani)
        .field("reg", &CivillionAI::reg)
        .field("waitAtTargetTimer", &CivillionAI::waitAtTargetTimer)
        .field("wayPointIndex", &CivillionAI::wayPointIndex)
        .field("isTrackOnExitPoint", &CivillionAI::isTrackOnExitPoint)
        .field("isDied", &CivillionAI::isDied)
        .field("isTerrified", &CivillionAI::isTerrified)
        .field("shieldParticleEffect", &CivillionAI::shieldParticleEffect)
        .operation("showDiedCivilion", &CivillionAI::showDiedCivilion)
        .operation("WalkOrRun", &CivillionAI::WalkOrRun)
        .operation("SetNextTarget", &CivillionAI::SetNextTarget)
        .operation("InitAgent", &CivillionAI::InitAgent);
}

}  // namespace game
