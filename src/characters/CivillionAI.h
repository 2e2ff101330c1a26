#pragma once

#include "gameflow/Door.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// A civilian, tagged "Civillion", next to its NavMeshAgent, ClipPlayer, Rigidbody, a solid
// BoxCollider and a SphereCollider trigger. Ordinary civilians wander between the children of
// their way-point group and run off in terror when the player comes near; a priest prays and
// gives the player the timed shield instead; a prisoner waits for his cell door and leaves.
// A thrown weapon kills a civilian, which is counted.
class CivillionAI : public yk::Behaviour {
public:
    bool isPriest = false;
    bool isMale = false;
    bool isPrisoner = false;
    float atTargetWaitTime = 1;
    yk::Ref<yk::SceneObject> patrolWayPoints;  // a group; its children are the way-points
    yk::Ref<Door> mDoor;
    yk::Ref<yk::SceneObject> mExitPoint;
    yk::Ref<yk::NavMeshAgent> nav;
    yk::Ref<yk::ClipPlayer> ani;
    yk::Ref<yk::Rigidbody> reg;
    float waitAtTargetTimer = 0;
    int wayPointIndex = -1;  // -1: none chosen yet
    bool isTrackOnExitPoint = false;
    bool isDied = false;
    bool isTerrified = false;
    yk::Ref<yk::SceneObject> shieldParticleEffect;

    static constexpr float kWalkSpeed = 1;
    static constexpr float kRunSpeed = 2;
    static constexpr float kNearWayPoint = 10;

    void showDiedCivilion();
    void WalkOrRun(bool isRun);
    void SetNextTarget();
    void InitAgent();
    int getNearestWayPoint();
    void Patrol();
    void ExitPatrolling();

    yk::Routine showTerrifing(yk::Ref<yk::SceneObject> mPlayer);
    yk::Routine ResetCivillionPosition();

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(yk::Collider& other) override;
    void onCollisionEnter(const yk::Collision& collision) override;

    static void reflect(yk::FieldList<CivillionAI>& f);

private:
    int wayPointCount() const;
    yk::SceneObject* wayPoint(int index) const;
    void faceTowards(const yk::Vec3& point);
    void crossFade(std::string_view clip);
    // The next way-point in order, walking or running there (the 20 s advance and terror).
    void advanceWayPoint(bool run);
    // The end of a terror for a civilian without a way-point group.
    void carryOnAfterTerror();
    // A thrown weapon's own hit logic (PlayerWeapon) deals the blow.
    void takeHitFrom(yk::SceneObject& weaponObject);
    void grantShield(yk::SceneObject& playerObject);
};

}  // namespace game
