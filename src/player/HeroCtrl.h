#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "AnimControllers.h"
#include "BaseState.h"
#include "ClimbState.h"
#include "WeaponState.h"
#include "Weapons.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Collision.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"

namespace game {

class HUD;

// The player controller, on the object named "Ninja" tagged "Player". At each physics step it
// reads the on-screen controls into an input snapshot, casts the ground ray, feeds the
// animation controller and runs the step of the current locomotion mode. On the ground the
// body moves by the animation's root motion; this class adds jumps, landing, turning and the
// switching between modes, and holds the player's ammunition, health and equipment.
class HeroCtrl : public yk::Behaviour {
public:
    // Ammunition and health.
    int maxArrowContains = 5;
    int maxSurrikenContains = 5;
    int currentHealth = 100;
    bool isDied = false;

    // Physics layer masks.
    uint32_t groundLayers = 0xffffffffu;
    uint32_t wallRunLayers = 0xffffffffu;
    uint32_t climbLayers = 1u << 9;

    // Ground locomotion.
    bool canRotate = true;
    float rotSpeed = 90;
    float baseDrag = 0;
    float animSpeed = 1;
    float moveSpeed = 1.15f;
    bool canJump = true;
    float jumpHeight = 4;  // upward speed of a jump, units per second
    float groundedDistance = 2;
    float setFloatDampTime = 0.15f;

    // Modes and animation state.
    BaseState baseState = BaseState::Base;
    WeaponState weaponState = WeaponState::None;
    ClimbState climbState = ClimbState::None;
    yk::Ref<yk::Animator> a;
    AnimControllers animCtrl;

    // Equipment and effects (level data).
    Weapons weapons;
    yk::Ref<yk::SceneObject> Arrow;
    yk::Ref<yk::SceneObject> ArrowPosition;
    yk::Ref<yk::SceneObject> surrikenHandPosition;
    yk::Ref<yk::SceneObject> bloodParticle;
    yk::Ref<yk::SceneObject> shieldParticle;
    yk::Ref<yk::SceneObject> shieldIndicator;

    // Links to other objects.
    yk::Transform* hero = nullptr;
    yk::Ref<yk::Rigidbody> rb;
    yk::Ref<yk::CapsuleCollider> col;
    std::vector<yk::Ref<yk::SceneObject>> bones;
    yk::Ref<yk::SceneObject> rootBone;
    yk::Ref<yk::SceneObject> cam;
    yk::Ref<HUD> mHUD;
    yk::Ref<yk::Joystick> leftStick;  // taken from the HUD; the axes are read by name
    yk::Ref<yk::SceneObject> ememyForTarget;
    bool isEnemyLocateHim = false;

    // Melee feel. A punch, kick or sword blow pressed with a living guard this near turns the
    // ninja to the nearest one first; a hit throws him into the hit reaction only when the
    // last one began at least `hitStaggerCooldown` seconds earlier (blows in between still
    // hurt), and the stick or an attack ends the reaction early.
    float meleeTurnReach = 2.5f;
    float hitStaggerCooldown = 1.0f;

    // Input snapshot, rewritten at every physics step while the game is in play.
    float h = 0;
    float v = 0;
    float mX = 0;  // turn input; nothing writes it, it keeps its level-data value
    bool doJumpDown = false;
    bool doAtk1Down = false;
    bool doAtk1 = false;
    bool doAtk2Down = false;
    bool doAtk2 = false;
    bool doCombat = false;
    bool doClimb = false;
    bool doWalk = false;
    bool doThrow = false;
    bool changeCamState = false;

    // Climbing.
    bool canClimb = true;
    float climbSpeed = 0.7f;
    float climbCheckRadius = 0.4f;
    float climbCheckDistance = 3;
    float climbOffsetToWall = 0.2f;
    float heightOffsetToEdge = 2.12f;
    float smoothDistanceSpeed = 2;

    // Wall run, swimming, ragdoll and foot placement.
    bool canWallRun = true;
    bool canSwim = true;
    float swimSpeed = 2.5f;
    float diveRotSpeed = 1;
    float waterDrag = 1.4f;
    float offsetToSurf = 1.6f;
    yk::Vec3 liftVector{0, 0, 0};
    bool canRagdoll = true;
    // A fall ragdolls only this fast (metres per second downward): some 8 m down.
    static constexpr float kRagdollFallSpeed = 12.5f;
    float startRagTime = 0.4f;
    float endRagForce = 0.1f;
    bool startRagdoll = false;
    bool endRagdoll = false;
    bool useIdleFeetPlacement = true;

    bool Grounded() const { return grounded; }
    // Whom the ninja faces in third person: the guard his melee blow went for while it lasts,
    // else the guard that found him (ememyForTarget); null for the camera's heading.
    yk::SceneObject* facingTarget() const;
    HUD* getHUD() const;
    int getTotalHealth() const { return totalHealth; }
    bool IsGotHit() const { return isGotHit; }
    // What the climb and the water hold now (read by the playtest bot).
    yk::SceneObject* climbedObject() const { return curT.get(); }
    bool holdsATop() const { return isTop; }
    float waterSurfaceY() const { return distY; }

    // Health. A hit of `hittingAmount` (half the striking weapon's power); ignored while dead
    // and still recovering from the previous hit, harmless under the shield.
    void GotHit(int hittingAmount);
    void Died();
    // The priest's shield: every hit harmless for 2 s + GameConstants::Shield_Time.
    void showShieldOnPlayer();
    // Revive at the start position; health and the game state stay as they are.
    void ResetPlayerAllStates();

    // Aim. Arrows and shurikens fly from the bow and the hand toward the point the camera's
    // sight line meets past the ninja (or the end of its reach): where the aim marker sits.
    static constexpr float kAimReach = 60;
    yk::Vec3 aimPoint() const;
    // A shot can be made now: the bow drawn with arrows left, or shurikens in hand on foot.
    bool canShoot() const;

    // Weapons. NextWeapon advances `weaponState` to the next weapon present on the body.
    void NextWeapon();
    yk::Routine DrawHolster(float sec, yk::Ref<yk::SceneObject> on, yk::Ref<yk::SceneObject> off);
    yk::Routine JustHolster();
    yk::Routine showNextWeapon(float delay);
    yk::Routine HideArrow();
    yk::Routine showSurrikenThrow();
    yk::Routine DeActiveActions();
    yk::Routine offAliveStatus();
    yk::Routine showShieldEffectOnPlayer();

    // Mode steps, one per BaseState.
    void _Base();
    void _Climb();
    void _Swim();
    void _Combat();
    void _PhysX();

    // Switches the navigation agent off for `jumpDelay`, then on again.
    yk::Routine NavControllerInJump();

    void onStart() override;
    void onFixedStep() override;
    void onAnimatorMove() override;
    void onLateUpdate() override;
    void onAnimatorIK(int layerIndex) override;

    // Distance matching while climbing: steps along `positive` when `dist` is above
    // `desiredDist`, along `negative` when below; fast beyond 0.1 of it, slowly within.
    void MatchP(float dist, float desiredDist, const yk::Vec3& positive, const yk::Vec3& negative);
    void onCollisionEnter(const yk::Collision& collision) override;
    void onTriggerEnter(yk::Collider& other) override;
    void onTriggerExit(yk::Collider& other) override;

    static void reflect(yk::FieldList<HeroCtrl>& f);

private:
    void readInput();
    // The layers of the ninja's own body and ragdoll, which the rays down look past.
    static uint32_t ownLayers() { return 1u << yk::layers::kRagdoll; }
    void castGroundRay();
    void feedAnimator(float stepTime);
    void turnStep(float stepTime);
    void jump(bool withUpwardSpeed);
    // Grounded steps: the horizontal movement comes from root motion alone, so the body's own
    // horizontal velocity goes, except while a running jump takes off with the run's speed.
    void holdToTheGround();
    void followJumpCarry();
    void landingTimerGrounded(float stepTime);
    void landingTimerAirborne(float stepTime);
    void ragdollTrigger();
    void clearFlagsOfState();
    void toggleCamera();

    // Combat and weapons.
    // Turns the ninja to the camera's heading, so that a shot leaves the way he faces.
    void faceTheAim();
    // Makes `projectile` at `from`, its local `flightAxis` toward the aim point, clear of the
    // ninja's own body.
    void launch(const yk::SceneObject& projectile, yk::Vec3 from, const yk::Vec3& flightAxis);
    bool isOwnCollider(const yk::Collider& c) const;
    void weaponDrawStep();
    void surrikenThrowStep();
    void unarmedAttackStep();
    void SetWeaponStatus();
    void setSwordDrawn(bool drawn);
    void hideAllWeapons();
    void setArrowAtBowActive(bool active);
    const char* weaponFlag(WeaponState state) const;
    float holsterTime(WeaponState state) const;
    yk::SceneObject* handOf(WeaponState state) const;
    yk::SceneObject* holsterOf(WeaponState state) const;
    void stowDrawnWeapon();
    void hudWeaponSelected();
    // Melee: the turn to the nearest guard in reach, and a blow landed or taken felt (the
    // struck body flashes, the view shakes).
    void turnToMeleeTarget();
    void feelHit(yk::SceneObject& struck);
    // Climbing.
    void CheckClimb();
    // Swimming, entered and left through the "WaterTrigger" volume.
    void enterWater(yk::Collider& water);
    void leaveWater(yk::Collider& water);
    // Wall run, ragdoll and swimming.
    void WallGround();
    void WallRun();
    void StartRagdoll();
    void DiveRotation(float speed);
    yk::Routine WallRunCoolDown(float sec);
    void Floating(float distToSurf, const yk::Vec3& liftVec);
    void EndRagdoll(int s);
    // Wakes the ragdoll bones or makes them passive again; `eachBody` then sees each bone body.
    void setRagdollLive(bool live, const std::function<void(yk::Rigidbody&)>& eachBody = {});
    void MainRotationRagDoll(float f);
    // Where a direction of the standing figure points by the root bone's pose now.
    yk::Vec3 rootAxis(const yk::Vec3& restAxis) const;
    void FeetPlacementIK();
    void AimLookIK();
    // Climbing moves, one per climbState.
    void ClimbTo();
    void PullUp();
    void CornerLerp(float speed);
    void WallClimb();
    void EdgeClimb();
    void ExitClimb();

    // Melee feel.
    yk::Ref<yk::SceneObject> meleeTarget;
    double meleeTargetUntil = -1;
    double lastStagger = -1e9;
    std::vector<yk::SceneObject*> guardScratch;

    // Health.
    int totalHealth = 0;
    bool isGotHit = false;
    yk::WaitSeconds delayGotHit{2.0f};
    yk::Ref<yk::SceneObject> shield;
    yk::Vec3 startingPosition{0, 0, 0};

    // Ground locomotion.
    bool grounded = false;
    yk::RaycastHit groundHit;
    float groundTime = 0;
    yk::WaitSeconds jumpDelay{1.2f};
    // The root motion's ground speed in the last frame, which a running jump carries on.
    yk::Vec3 groundVelocity{0, 0, 0};
    bool jumpCarry = false;
    bool carryLeftGround = false;
    float carryTime = 0;
    yk::AnimatorStateInfo st;

    // Re-entry guards of the weapon routines.
    bool canNextWeapon = true;
    bool canDrawHolster = true;
    bool isSurrikenThrow = false;
    bool isArrowReleased = false;

    // Climbing.
    yk::Ref<yk::SceneObject> curT;
    yk::Vec3 nextPoint{0, 0, 0};
    float cacheDist = 0;
    bool isClimb = false;
    bool climbUp = false;
    bool climbLong = false;
    bool isTop = false;
    bool isOverhang = false;
    float cornerReach = 0.4f;
    bool reset = false;
    bool jumpOffNext = false;

    // Swimming.
    float distY = 0;
    float curAngle = 0;
};

}  // namespace game
