#pragma once

#include <string_view>
#include <vector>

#include "platform/animation/ClipPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class HeroCtrl;

// A guard, on an object tagged "Enemy" next to its NavMeshAgent, ClipPlayer, Rigidbody and
// BoxCollider. It stands or walks its way-points, notices the player within `rangeDistance`
// (straight-line distance only), runs to him, stops at striking distance and attacks on a
// cadence drawn once per guard. It parries some melee hits, shows a health bar once hurt and
// dies with a counted kill. A sentry (`isLevelFailWhenCaught`) fails the level while it
// tracks the player.
class EnemyAI : public yk::Behaviour {
public:
    // Level data and run-time state; see the comments in the source for who writes what.
    bool isAlwaysTracking = false;
    bool isAlwaysFollowAfterTracking = false;
    bool hasWeapon = false;
    bool isLevelFailWhenCaught = false;
    bool isDelayedRequired = false;
    // Arrows and shurikens do no harm to this guard (the weapon-hit side tests it).
    bool isArrowAndSurrikenAccepted = false;
    bool isTalking = false;
    bool isSitting = false;
    float patrolSpeed = 3;
    float atTargetWaitTime = 3;
    float rangeDistance = 3;
    float hitDelayTime = 2;
    int currentHealth = 100;
    std::vector<yk::Ref<yk::SceneObject>> patrolWayPoints;
    yk::Ref<yk::SceneObject> player;
    yk::Ref<yk::NavMeshAgent> nav;
    yk::Ref<yk::ClipPlayer> ani;
    yk::Ref<yk::Rigidbody> reg;
    float calculatingDistance = 0;
    float waitAtTargetTimer = 0;
    int wayPointIndex = 0;
    bool isPatrolling = false;
    bool isStartTracking = false;
    bool isDied = false;
    // While true the attack routine starts no attack; only level data sets it.
    bool isGotHit = false;
    bool isReached = false;
    yk::Ref<yk::SceneObject> bloodParticle;
    yk::WaitSeconds attackingDelayTime;
    yk::Ref<HeroCtrl> mPlayerController;
    int totalHealth = 0;
    // The bar template; after the first undefended hit, the first child of this guard's copy.
    yk::Ref<yk::SceneObject> healthBar;
    std::vector<yk::Ref<yk::SceneObject>> weapons;
    std::vector<yk::Ref<yk::BoxCollider>> weaponColliders;
    bool isHealthBarAttached = false;

    static constexpr float kArmedStrikingDistance = 2.5f;
    static constexpr float kUnarmedStrikingDistance = 1.5f;
    static constexpr float kWalkSpeed = 1.5f;
    static constexpr float kRunSpeed = 3.0f;

    void WeaponActivated(bool isActivated);
    void WalkOrRun(bool isRun);
    void InitAgent();
    void SetNextTarget();
    void Track();
    void Patrol();
    void GotHit(int healthReduce, bool isDefend, bool isArrow);
    void showDeathAnimation(bool pIsLegHit);

    yk::Routine DisableNavigation();
    yk::Routine HittingToPlayerWithWeapon();
    yk::Routine HittingToPlayerWithoutWeapon();
    yk::Routine showLevelFailed();

    // Whether one of the six attack clips plays, during which the weapons hurt.
    bool isPlayingAttackClip() const;

    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const yk::Collision& collision) override;

    static void reflect(yk::FieldList<EnemyAI>& f);

private:
    yk::Routine attackCadence(bool armed);
    bool findPlayer();
    bool playerAlive() const;
    float distanceToPlayer() const;
    // The give-up test of a chase; true when the guard went back to its patrol.
    bool gaveUpChase(bool logPatrol);
    // Back at his post after a chase given up, a standing guard stands as he did at the start.
    void walkBackToPost();
    void stand();
    void faceTowards(const yk::Vec3& point);
    void standUpright();
    void crossFade(std::string_view clip);
    void crossFadeNumbered(std::string_view stem, int number);
    bool isPlaying(std::string_view clip) const;
    void setAgentEnabled(bool on);
    void setKinematic(bool on);
    void attachHealthBar();
    void die();

    // A weapon's own hit logic (PlayerWeapon) deals the blow.
    void strikePlayerWith(yk::Collider& weaponCollider, yk::SceneObject& playerObject);
    void takeHitFrom(yk::SceneObject& weaponObject);

    yk::Ref<yk::SceneObject> healthBarCopy;
    // Where a standing guard stood on first activation, and whether he is walking back there.
    yk::Vec3 post{0};
    yk::Quat postRotation{1, 0, 0, 0};
    bool isReturningToPost = false;
    static constexpr float kPostMargin = 0.3f;
    // The current swing has struck the player; the next swing clears it.
    bool swingLanded = false;
};

}  // namespace game
