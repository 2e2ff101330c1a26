/*
 * Drives a guard by a set of flags through patrol, chase, return to post and death. onUpdate takes
 * at most one movement step per frame from them, while attackCadence, started once in onStart,
 * runs beside it and strikes only while Track has set isReached. Collisions pass damage both ways
 * through PlayerWeapon, and blows given or taken set isAlwaysTracking, which stops gaveUpChase
 * from ending the chase. die sets isDied, which the update, the attacks and further hits all
 * check.
 */
#include "EnemyAI.h"

#include <array>
#include <cmath>
#include <string>

#include "gameflow/GameConstants.h"
#include "platform/core/Collision.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/packages/MiniMapMarker.h"
#include "platform/packages/ObjectiveIndicator.h"
#include "platform/physics/Collider.h"
#include "player/HeroCtrl.h"
#include "player/HitFlash.h"
#include "player/PlayerWeapon.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

bool inPlay() {
    return GameConstants::currentGameState == GameState::GamePlay;
}

SoundManager* sound() {
    return SoundManager::Instance();
}

// The object of the body a collider belongs to (its own object when it has no body).
yk::SceneObject* bodyObject(yk::Collider* collider) {
    if (!collider) return nullptr;
    if (yk::Rigidbody* body = collider->attachedRigidbody()) return &body->sceneObject();
    return &collider->sceneObject();
}

}  // namespace

bool EnemyAI::isPlayingAttackClip() const {
    // onCollisionEnter accepts a blow only while one of these clips plays. They are the names
    // attackCadence builds from a stem and 1 or 2, so an attack clip added there must be listed
    // here too or its contacts do no harm.
    static constexpr std::array<std::string_view, 6> kAttackClips = {
        "punch01", "punch02", "kicking01", "kicking02", "sword01", "sword02"};
    for (std::string_view clip : kAttackClips)
        if (isPlaying(clip)) return true;
    return false;
}

// ---- small helpers -------------------------------------------------------------------------

void EnemyAI::crossFade(std::string_view clip) {
    if (ani) ani->crossFade(clip);
}

void EnemyAI::crossFadeNumbered(std::string_view stem, int number) {
    std::string name(stem);
    // Works for a single digit only: 3 gives '3', but 10 would give the character after '9'.
    name += char('0' + number);
    crossFade(name);
}

bool EnemyAI::isPlaying(std::string_view clip) const {
    return ani && ani->isPlaying(clip);
}

void EnemyAI::setAgentEnabled(bool on) {
    if (nav) nav->setEnabled(on);
}

void EnemyAI::setKinematic(bool on) {
    if (reg) reg->setKinematic(on);
}

void EnemyAI::standUpright() {
    // A living guard turns about the vertical only: whatever tipped him (a push at a slope,
    // the level's pose) is taken out, keeping his heading.
    yk::Transform& t = transform();
    // 0.9999 is the cosine of about 0.8 degrees; a smaller tilt is left alone, so the rotation is
    // not rewritten on each frame.
    if (t.up().y > 0.9999f) return;
    const yk::Vec3 f = t.forward();
    // Yaw is measured from +z toward +x, so facing +x gives 90 degrees. When he faces almost
    // straight up or down there is no usable heading, and 0 is taken.
    const float yaw = (f.x * f.x + f.z * f.z > 1e-8f) ? std::atan2(f.x, f.z) : 0.0f;
    t.setRotation(yk::math::euler(0, yaw * yk::math::kRadToDeg, 0));
}

void EnemyAI::faceTowards(const yk::Vec3& point) {
    // Upright: a guard turns about its vertical axis only, also toward a player on a ledge.
    yk::Vec3 target = point;
    target.y = transform().position().y;
    // A player straight above or below gives no horizontal direction, so the heading is kept.
    if (glm::length(target - transform().position()) > 1e-4f) transform().lookAt(target);
}

void EnemyAI::stand() {
    setKinematic(true);
    // Talking takes precedence over sitting when both are set. A sitting guard draws one of two
    // clips.
    if (isTalking)
        crossFade("talking");
    else if (!isSitting)
        crossFade("idle");
    else
        crossFadeNumbered("sitting0", random().range(0, 10000) % 2 + 1);
}

bool EnemyAI::findPlayer() {
    // Fills both references together. onUpdate calls this again each frame until an object of that
    // name with a HeroCtrl turns up.
    player = engine().find("Ninja");
    mPlayerController = player ? player->getComponent<HeroCtrl>() : nullptr;
    return bool(mPlayerController);
}

bool EnemyAI::playerAlive() const {
    // Also false while no controller is known, so every movement step in onUpdate needs a living
    // player.
    return mPlayerController && !mPlayerController->isDied;
}

float EnemyAI::distanceToPlayer() const {
    // A missing player counts as infinitely far, so he can never be noticed by the range test.
    if (!player) return INFINITY;
    return glm::length(player->transform().position() - transform().position());
}

// ---- operations ----------------------------------------------------------------------------

void EnemyAI::WeaponActivated(bool isActivated) {
    for (auto& collider : weaponColliders)
        if (collider) collider->setEnabled(isActivated);
}

void EnemyAI::WalkOrRun(bool isRun) {
    setAgentEnabled(true);
    setKinematic(false);
    // Overwrites the level's patrolSpeed: from the first call on, the field holds the speed of the
    // current gait.
    patrolSpeed = isRun ? kRunSpeed : kWalkSpeed;
    crossFade(isRun ? "run" : "walking");
    if (nav) nav->speed = patrolSpeed;
}

void EnemyAI::InitAgent() {
    if (nav) nav->speed = patrolSpeed;
    SetNextTarget();
    WalkOrRun(false);
}

void EnemyAI::SetNextTarget() {
    setAgentEnabled(true);
    // A guard without way-points that gives up a chase has nowhere to go and stays put.
    if (patrolWayPoints.empty()) return;
    // Wraps an index beyond the list, for example 4 among 3 way-points becomes 1. The empty test
    // above must come first, as a remainder by 0 is undefined.
    wayPointIndex %= int(patrolWayPoints.size());
    const yk::Ref<yk::SceneObject>& point = patrolWayPoints[size_t(wayPointIndex)];
    if (nav && point) nav->setDestination(point->transform().position());
}

// ---- first activation ----------------------------------------------------------------------

void EnemyAI::onStart() {
    yk::SceneObject& self = sceneObject();
    nav = self.getComponent<yk::NavMeshAgent>();
    ani = self.getComponent<yk::ClipPlayer>();
    reg = self.getComponent<yk::Rigidbody>();
    // The level's currentHealth is taken as full health, the base for the health bar's fraction.
    totalHealth = currentHealth;

    // Recorded before anything moves him; walkBackToPost leads him back here and restores this
    // heading.
    post = transform().position();
    postRotation = transform().rotation();
    // A single way-point makes no round, so such a guard stands. gaveUpChase uses the same limit
    // to decide between patrol and post.
    if (patrolWayPoints.size() >= 2) {
        setAgentEnabled(true);
        isPatrolling = true;
        InitAgent();
    } else {
        stand();
    }

    // attackCadence waits this half twice per pass, so a pass lasts d. With hitDelayTime 2, d lies
    // between 2 and 3 seconds and each wait between 1 and 1.5. It has to be set before the routine
    // starts below.
    const float d = random().range(hitDelayTime, 1.5f * hitDelayTime);
    attackingDelayTime = yk::WaitSeconds(d * 0.5f);

    calculatingDistance = hasWeapon ? kArmedStrikingDistance : kUnarmedStrikingDistance;
    // The agent's arrival then means that the player is within striking distance.
    if (nav) nav->stoppingDistance = calculatingDistance;
    startRoutine(hasWeapon ? HittingToPlayerWithWeapon() : HittingToPlayerWithoutWeapon());
    for (auto& weapon : weapons)
        if (weapon) weapon->setActive(hasWeapon);

    if (!player)
        findPlayer();
    else
        mPlayerController = player->getComponent<HeroCtrl>();

    // Comes after the choice between patrol and standing, so its run clip and destination replace
    // what that choice set.
    if (isAlwaysTracking) {
        patrolSpeed = kRunSpeed;
        crossFade("run");
        setAgentEnabled(true);
        if (nav && player) nav->setDestination(player->transform().position());
    }
    // The weapon colliders start off; attackCadence switches them on for a swing.
    WeaponActivated(false);
}

// ---- each frame ----------------------------------------------------------------------------

void EnemyAI::onUpdate() {
    if (!inPlay()) return;
    if (!mPlayerController) {
        findPlayer();
        return;
    }
    if (isDied) return;
    standUpright();

    // Distance alone decides: neither walls nor the direction he faces are tested.
    if (!isAlwaysTracking && !isStartTracking && distanceToPlayer() < rangeDistance) {
        // The first guard to notice the player keeps the place of his target.
        if (!mPlayerController->ememyForTarget) {
            mPlayerController->ememyForTarget = &sceneObject();
            mPlayerController->isEnemyLocateHim = true;
        }
        isPatrolling = false;
        isReturningToPost = false;
        isStartTracking = true;
        isReached = false;
        if (isAlwaysFollowAfterTracking) isAlwaysTracking = true;
        // A guard called away on his way back to his post still has the small post margin set, so
        // the striking distance is put back.
        if (nav) nav->stoppingDistance = calculatingDistance;
        if (auto* s = sound()) s->PlayVoiceOverSound(1);
        WalkOrRun(true);
    }

    if (isLevelFailWhenCaught) {
        if (isDied) return;
        if (isStartTracking || isAlwaysTracking) {
            // Every frame the sentry holds the player starts another capture; they all end
            // the same way once the first has failed the level.
            GameConstants::isTrackedByEnemy = true;
            startRoutine(showLevelFailed());
        }
    }
    if (isDied) return;

    // The order gives a chase precedence over the way back to the post, and that over a patrol;
    // the returns keep it to one step per frame.
    if ((isStartTracking || isAlwaysTracking) && playerAlive()) {
        Track();
        return;
    }
    if (isReturningToPost && playerAlive()) {
        walkBackToPost();
        return;
    }
    if (isPatrolling && playerAlive()) Patrol();
}

bool EnemyAI::gaveUpChase(bool logPatrol) {
    // The chase ends farther out than it begins. With rangeDistance 10 it starts below 10 and is
    // given up only beyond 15, so a player moving around the 10 mark does not switch it on and
    // off.
    if (isAlwaysTracking || distanceToPlayer() <= 1.5f * rangeDistance) return false;
    isReached = false;
    // A guard with fewer than two way-points has no round to go back to: he walks back to
    // his post and stands there again, instead of walking on the spot where he gave up.
    isPatrolling = patrolWayPoints.size() >= 2;
    isStartTracking = false;
    if (nav) nav->stoppingDistance = calculatingDistance;
    if (logPatrol) yk::Log::info(std::string("Patrol:") + (isPatrolling ? "True" : "False"));
    if (isPatrolling) {
        InitAgent();
        return true;
    }
    isReturningToPost = true;
    if (nav) nav->stoppingDistance = kPostMargin;
    // Must precede setDestination, because it enables the agent that Track switches off on
    // arrival.
    WalkOrRun(false);
    if (nav) nav->setDestination(post);
    return true;
}

void EnemyAI::walkBackToPost() {
    faceTowards(post);
    // Without an agent the walk counts as finished at once, and he stands where he is.
    if (nav && nav->remainingDistance() > nav->stoppingDistance) {
        setKinematic(false);
        if (!isPlaying("walking")) WalkOrRun(false);
        return;
    }
    isReturningToPost = false;
    if (nav) nav->stoppingDistance = calculatingDistance;
    setAgentEnabled(false);
    // Only the heading is restored; his position stays wherever the agent stopped, within the post
    // margin.
    transform().setRotation(postRotation);
    stand();
}

void EnemyAI::Track() {
    if (!player) return;
    const yk::Vec3 target = player->transform().position();
    faceTowards(target);

    // After arriving he holds his spot until the player is more than rangeDistance away. The flag
    // is then cleared, and the next update takes the chasing branch.
    if (isReached) {
        if (gaveUpChase(true)) return;
        if (distanceToPlayer() > rangeDistance) isReached = false;
    } else {
        setAgentEnabled(true);
        setKinematic(false);
        // Set anew each frame, so the path follows a moving player.
        if (nav) nav->setDestination(target);
        if (gaveUpChase(false)) return;
        if (nav && nav->remainingDistance() > nav->stoppingDistance) {
            if (!isPlaying("run") && !isPlaying("walking")) WalkOrRun(true);
            isReached = false;
            return;
        }
    }

    // Arrival at the player.
    if (isPlaying("idle") || isReached) return;
    // This lets attackCadence strike. The disabled agent and the kinematic body hold him in place
    // meanwhile.
    isReached = true;
    crossFade("idle");
    setAgentEnabled(false);
    setKinematic(true);
}

void EnemyAI::Patrol() {
    if (patrolWayPoints.empty()) return;
    // The arrival step below switches the agent off; the following frame enables it again before
    // its remaining distance is read.
    if (nav && !nav->enabled()) setAgentEnabled(true);
    wayPointIndex %= int(patrolWayPoints.size());
    if (const auto& point = patrolWayPoints[size_t(wayPointIndex)])
        faceTowards(point->transform().position());

    if (nav && nav->remainingDistance() > nav->stoppingDistance) {
        setKinematic(false);
        if (!isPlaying("run") && !isPlaying("walking")) WalkOrRun(false);
        return;
    }

    // Done once per stop, as the idle clip is playing on the following frames.
    if (!isPlaying("idle")) {
        crossFade("idle");
        setAgentEnabled(false);
        setKinematic(true);
    }
    // Without the delay he picks the next way-point in the same frame. With it the timer adds up
    // standing time and is cleared for the next stop.
    if (isDelayedRequired) {
        waitAtTargetTimer += time().deltaTime();
        if (waitAtTargetTimer <= atTargetWaitTime) return;
        waitAtTargetTimer = 0;
    }
    wayPointIndex = (wayPointIndex + 1) % int(patrolWayPoints.size());
    // This only sets the destination. The walking clip and the non-kinematic body come back in the
    // branch above, once the new distance exceeds the stopping distance.
    SetNextTarget();
}

// ---- collisions ----------------------------------------------------------------------------

void EnemyAI::onCollisionEnter(const yk::Collision& collision) {
    yk::SceneObject* other = bodyObject(collision.collider);
    if (!other) other = collision.sceneObject;
    if (!other) return;

    if (other->compareTag("Player")) {
        for (const yk::ContactPoint& contact : collision.contacts) {
            yk::Collider* mine = contact.thisCollider;
            // Only contacts made by his own colliders tagged "Weapon" count, so brushing against
            // the player with his body does nothing.
            if (!mine || !mine->sceneObject().compareTag("Weapon")) continue;
            if (!isPlayingAttackClip()) continue;
            // Every live collider of the guard (fists, feet, sword, shield) meets the player
            // on its own, and a contact that jitters open and shut enters again: a swing
            // strikes once.
            if (swingLanded) break;
            swingLanded = true;
            strikePlayerWith(*mine, *other);
            isAlwaysTracking = true;
            break;  // one hit per collision
        }
    }

    if (other->compareTag("Weapon")) {
        engine().destroy(*other);
        takeHitFrom(*other);
        isAlwaysTracking = true;
    }
}

void EnemyAI::strikePlayerWith(yk::Collider& weaponCollider, yk::SceneObject& playerObject) {
    // The weapon's kind decides the hit; the player takes half its power.
    if (auto* weapon = weaponCollider.sceneObject().getComponent<PlayerWeapon>())
        weapon->WeaponAttack(&playerObject);
}

void EnemyAI::takeHitFrom(yk::SceneObject& weaponObject) {
    // Ends in GotHit on this guard, with the weapon's power and parry rule.
    if (auto* weapon = weaponObject.getComponent<PlayerWeapon>())
        weapon->WeaponAttack(&sceneObject());
}

// ---- attacks -------------------------------------------------------------------------------

yk::Routine EnemyAI::HittingToPlayerWithWeapon() {
    return attackCadence(true);
}
yk::Routine EnemyAI::HittingToPlayerWithoutWeapon() {
    return attackCadence(false);
}

yk::Routine EnemyAI::attackCadence(bool armed) {
    // One pass per loop: the same cadence as a routine that restarts itself after each pass.
    for (;;) {
        // The first wait is the time in which a swing begun in the last pass can land; then the
        // colliders go off for the second wait. With waits of 1 second he strikes every 2 seconds
        // and his weapons are live for half of that.
        co_await attackingDelayTime;
        WeaponActivated(false);
        co_await attackingDelayTime;
        // Once the player is dead only flags change here; the playerAlive tests in onUpdate keep
        // the guard from moving.
        if (mPlayerController && mPlayerController->isDied) {
            isReached = false;
            isPatrolling = true;
            isStartTracking = false;
        } else if (isReached && !isDied && !isGotHit && inPlay()) {
            // Cleared before the colliders go live, so that each swing can land its one hit.
            swingLanded = false;
            WeaponActivated(true);
            // An odd draw gives a sword or punch, an even one a kick. For example a = 7 and n = 1
            // play "sword01" for an armed guard.
            const int a = random().range(0, 10000);
            const int n = random().range(0, 1000) % 2 + 1;
            if (a % 2 == 1) {
                crossFadeNumbered(armed ? "sword0" : "punch0", n);
                if (auto* s = sound()) s->PlaySound(armed ? 2 : 4);
            } else {
                crossFadeNumbered("kicking0", n);
                if (auto* s = sound()) s->PlaySound(5);
            }
        }
    }
}

// ---- hits and death ------------------------------------------------------------------------

void EnemyAI::attachHealthBar() {
    if (isHealthBarAttached || !healthBar) return;
    // Placed by the guard's pose relative to its parent, then hung under the guard keeping
    // that placement.
    yk::SceneObject* copy =
        engine().instantiate(*healthBar, transform().localPosition(), transform().localRotation());
    if (!copy) return;
    copy->transform().setParent(&transform(), true);
    isHealthBarAttached = true;
    // The reference to the whole copy is kept so that die can hide it.
    healthBarCopy = copy;
    // From here on healthBar means the part that GotHit scales, the copy's first child if it has
    // one, and no longer the template. The attached flag keeps this from being instantiated again.
    healthBar = copy->transform().childCount() > 0 ? &copy->transform().childObject(0) : copy;
}

void EnemyAI::GotHit(int healthReduce, bool isDefend, bool isArrow) {
    if (isDied) return;
    // Set before the parry is drawn, so even a blocked blow sets him on the player.
    isAlwaysTracking = true;

    const int parry = random().range(0, 10000);
    // Remainder 3 of 4 comes up in about a quarter of the draws, and it counts only if the attack
    // can be parried. A parry returns before the flash, the blood and the loss of health.
    if (parry % 4 == 3 && isDefend) {
        crossFade("defend");
        if (auto* s = sound()) s->PlaySound(11);
        return;
    }
    if (isArrow)
        if (auto* s = sound()) s->PlaySound(9);

    attachHealthBar();
    HitFlash::on(sceneObject());
    crossFadeNumbered("gothit0", random().range(0, 10000) % 2 + 1);
    if (auto* s = sound()) s->PlayVoiceOverSound(2);
    if (bloodParticle)
        engine().instantiate(*bloodParticle, transform().localPosition() + yk::Vec3(0, 1.25f, 0),
                             yk::Quat(1, 0, 0, 0));

    currentHealth -= healthReduce;
    // A blow may take the health below 0, so the test is not for 0 alone.
    if (currentHealth <= 0) {
        die();
        return;
    }
    if (isHealthBarAttached && healthBar && totalHealth > 0) {
        // The share of health left: 70 of 100 gives 1 - 30 / 100 = 0.7 as the bar's z scale. The
        // casts keep the division from being done in integers.
        const float f = 1.0f - float(totalHealth - currentHealth) / float(totalHealth);
        healthBar->transform().setLocalScale({2, 2, f});
    }
}

void EnemyAI::die() {
    // Set first, so later hits return at once and attackCadence, whose loop runs on, starts no
    // more swings.
    isDied = true;
    // Any guard's death clears the player's target, whichever guard it was.
    if (mPlayerController && mPlayerController->ememyForTarget) {
        mPlayerController->ememyForTarget.reset();
        mPlayerController->isEnemyLocateHim = false;
    }
    GameConstants::EnemyDiedCounter += 1;
    if (auto* box = sceneObject().getComponent<yk::BoxCollider>()) box->setEnabled(false);
    if (healthBarCopy) healthBarCopy->setActive(false);
    showDeathAnimation(false);
    if (auto* marker = sceneObject().getComponent<yk::MiniMapMarker>()) marker->removeMarker(false);
}

void EnemyAI::showDeathAnimation(bool pIsLegHit) {
    (void)pIsLegHit;  // every death looks the same
    // The remainder plus 1 picks one of five clips, "death01" to "death05".
    crossFadeNumbered("death0", random().range(0, 1000) % 5 + 1);
    if (auto* s = sound()) s->PlayVoiceOverSound(3);
    startRoutine(DisableNavigation());
}

yk::Routine EnemyAI::DisableNavigation() {
    co_await yk::WaitSeconds(1.2f);
    if (reg) {
        // Without gravity and kinematic, the body stays where it lies once its box collider is
        // off.
        reg->setUseGravity(false);
        reg->setKinematic(true);
    }
    // die has already done this; it counts when showDeathAnimation is run as an operation of its
    // own.
    if (auto* box = sceneObject().getComponent<yk::BoxCollider>()) box->setEnabled(false);
    if (auto* indicator = sceneObject().getComponent<yk::ObjectiveIndicator>())
        indicator->deactivate(true);
    setAgentEnabled(false);
}

yk::Routine EnemyAI::showLevelFailed() {
    std::vector<yk::SceneObject*> guards;
    engine().findAllWithTag("Enemy", guards);
    // Being caught by one sentry sets every guard tagged "Enemy" on the player.
    for (yk::SceneObject* guard : guards)
        if (auto* ai = guard->getComponent<EnemyAI>()) ai->isAlwaysTracking = true;
    time().setTimeScale(0.1f);
    co_await yk::WaitSeconds(0.5f);
    // Normal speed is put back before the level ends, so the slow motion does not carry over into
    // the failed state.
    time().setTimeScale(1.0f);
    GameConstants::endLevel(GameState::LevelFailed);
}

// ---- reflection ----------------------------------------------------------------------------

void EnemyAI::reflect(yk::FieldList<EnemyAI>& f) {
    // The post and its heading, isReturningToPost, swingLanded and healthBarCopy are not listed
    // here; the post is recorded afresh by onStart.
    f.field("isAlwaysTracking", &EnemyAI::isAlwaysTracking)
        .field("isAlwaysFollowAfterTracking", &EnemyAI::isAlwaysFollowAfterTracking)
        .field("hasWeapon", &EnemyAI::hasWeapon)
        .field("isLevelFailWhenCaught", &EnemyAI::isLevelFailWhenCaught)
        .field("isDelayedRequired", &EnemyAI::isDelayedRequired)
        .field("isArrowAndSurrikenAccepted", &EnemyAI::isArrowAndSurrikenAccepted)
        .field("isTalking", &EnemyAI::isTalking)
        .field("isSitting", &EnemyAI::isSitting)
        .field("patrolSpeed", &EnemyAI::patrolSpeed)
        .field("atTargetWaitTime", &EnemyAI::atTargetWaitTime)
        .field("rangeDistance", &EnemyAI::rangeDistance)
        .field("hitDelayTime", &EnemyAI::hitDelayTime)
        .field("currentHealth", &EnemyAI::currentHealth)
        .field("patrolWayPoints", &EnemyAI::patrolWayPoints)
        .field("player", &EnemyAI::player)
        .field("nav", &EnemyAI::nav)
        .field("ani", &EnemyAI::ani)
        .field("reg", &EnemyAI::reg)
        .field("calculatingDistance", &EnemyAI::calculatingDistance)
        .field("waitAtTargetTimer", &EnemyAI::waitAtTargetTimer)
        .field("wayPointIndex", &EnemyAI::wayPointIndex)
        .field("isPatrolling", &EnemyAI::isPatrolling)
        .field("isStartTracking", &EnemyAI::isStartTracking)
        .field("isDied", &EnemyAI::isDied)
        .field("isGotHit", &EnemyAI::isGotHit)
        .field("isReached", &EnemyAI::isReached)
        .field("bloodParticle", &EnemyAI::bloodParticle)
        .field("attackingDelayTime", &EnemyAI::attackingDelayTime)
        .field("mPlayerController", &EnemyAI::mPlayerController)
        .field("totalHealth", &EnemyAI::totalHealth)
        .field("healthBar", &EnemyAI::healthBar)
        .field("weapons", &EnemyAI::weapons)
        .field("weaponColliders", &EnemyAI::weaponColliders)
        .field("isHealthBarAttached", &EnemyAI::isHealthBarAttached)
        .operation("WeaponActivated", &EnemyAI::WeaponActivated)
        .operation("WalkOrRun", &EnemyAI::WalkOrRun)
        .operation("InitAgent", &EnemyAI::InitAgent)
        .operation("SetNextTarget", &EnemyAI::SetNextTarget)
        .operation("GotHit", &EnemyAI::GotHit)
        .operation("showDeathAnimation", &EnemyAI::showDeathAnimation);
}

}  // namespace game
