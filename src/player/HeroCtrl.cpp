/*
 * Runs the player: at each physics step in play it takes an input snapshot, casts a ray for the
 * ground and hands control to the step of the current mode, of which the on-foot one is here. The
 * results reach the body by two paths: flags and axes go to the animator, whose root motion
 * onAnimatorMove applies, while a jump writes the rigid body's velocity directly. The fields
 * grounded, groundHit, st and jumpCarry carry state between these steps, so their order matters.
 * onStart must come first, since it finds the components and makes the bones passive.
 */
#include "HeroCtrl.h"

#include <cmath>

#include "camera/HeroCamera.h"
#include "gameflow/GameConstants.h"
#include "hud/HUD.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/packages/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

using yk::Key;
using yk::Vec3;

constexpr int kFootstepsOn = 3;
constexpr int kFootstepsOff = 0;
constexpr int kJumpSound = 10;

// Without a SoundManager the call does nothing, so the controller also runs in a scene that has
// none.
void playSound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

void playExtraSound(int id, float pitch) {
    if (auto* sound = SoundManager::Instance()) sound->PlayExtraSound(id, pitch);
}

// Every object of a tree, the root first.
void collectTree(yk::SceneObject& o, std::vector<yk::Ref<yk::SceneObject>>& out) {
    out.emplace_back(&o);
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        collectTree(o.transform().childObject(i), out);
}

// Running state that the data may read (scenarios, debugging) but never write.
template <class V>
void readOnly(yk::FieldList<HeroCtrl>& f, std::string name, V (*get)(const HeroCtrl&)) {
    using Tr = yk::FieldTraits<V>;
    // The setter refuses with a message instead of ignoring the value, so data that names such a
    // field gets an error. The copy function is empty: a clone does not take over the running
    // state of its source. The name is captured by value because the lambdas outlive this call.
    f.fields.push_back(yk::FieldInfo{
        name, Tr::typeName(),
        [get](const void* s) { return Tr::toJson(get(*static_cast<const HeroCtrl*>(s))); },
        [name](void*, const yk::Json&, yk::LoadContext&, std::string& err) {
            err = "HeroCtrl." + name + " is read-only";
            return false;
        },
        [](void*, const void*, const yk::CloneMap&) {}});
}

}  // namespace

HUD* HeroCtrl::getHUD() const {
    return mHUD.get();
}

// ---- Set-up on first activation ----------------------------------------------------------

void HeroCtrl::onStart() {
    yk::SceneObject& self = sceneObject();
    a = self.getComponent<yk::Animator>();
    col = self.getComponent<yk::CapsuleCollider>();
    hero = &transform();
    rb = self.getComponent<yk::Rigidbody>();

    startingPosition = hero->localPosition();
    // The health set before the start becomes the full health: a currentHealth of 100 gives a
    // totalHealth of 100.
    totalHealth = currentHealth;
    if (a) a->speed = animSpeed;

    if (!rootBone)
        yk::Log::warning(
            "Root Bone not assigned! -  Please assign your character's root bone to the Root "
            "Bone field");

    if (a && a->layerCount() > 1) a->setLayerWeight(1, 1);

    if (rb) {
        rb->setMass(3);
        // Collisions must not tip the capsule over; the hero turns through his transform instead,
        // in turnStep and onAnimatorMove.
        rb->setFreezeRotation(true);
    }
    if (auto* physics = engine().module<yk::PhysicsWorld>())
        physics->ignoreLayerCollision(yk::layers::kRagdoll, yk::layers::kClimbable);

    cacheDist = climbCheckDistance;

    // The ragdoll's bodies are made first, so that they are among the bones made passive.
    if (auto* ragdoll = self.getComponent<yk::Ragdoll>()) ragdoll->build();
    // Ragdoll bones stay passive until a ragdoll wakes them.
    bones.clear();
    collectTree(self, bones);
    std::vector<yk::Collider*> colliders;
    for (auto& bone : bones) {
        // The player's own body is in the list too, as the root of the tree. Made kinematic, it
        // would no longer answer to gravity or to the velocity that jump() sets.
        if (auto* body = bone->getComponent<yk::Rigidbody>(); body && body != rb.get())
            body->setKinematic(true);
        colliders.clear();
        bone->getComponents(colliders);
        // As triggers, the other colliders of the tree report overlaps without pushing against
        // anything; the capsule alone stays solid.
        for (yk::Collider* c : colliders)
            if (c != static_cast<yk::Collider*>(col.get())) c->setTrigger(true);
    }

    // Written at the start over whatever the field held, so a liftVector from the data does not
    // last.
    liftVector = Vec3(0, 2, 0);

    if (HUD* hud = mHUD.get()) {
        if (hud->mMap) {
            hud->mMapTarget = &self;
            if (auto* map = hud->mMap->getComponent<yk::MiniMap>()) map->target = &self;
        }
        leftStick = hud->leftStick;
    }

    if (weapons.sword_Hand)
        if (auto* box = weapons.sword_Hand->getComponent<yk::BoxCollider>()) box->setEnabled(false);
    SetWeaponStatus();
}

// ---- Each physics step -------------------------------------------------------------------

void HeroCtrl::onFixedStep() {
    // Out of play the step ends before readInput, so the input snapshot keeps its last values and
    // neither the ground ray nor a mode step runs.
    if (GameConstants::currentGameState != GameState::GamePlay) {
        playExtraSound(kFootstepsOff, 0);
        return;
    }
    readInput();
    if (!a || !a->controller) return;

    const float stepTime = time().deltaTime();
    // The ray comes first because followJumpCarry and the mode steps read its result. The carry is
    // settled before the mode step, where holdToTheGround depends on it.
    castGroundRay();
    followJumpCarry();
    feedAnimator(stepTime);
    // The pitch follows the stick: 0 at rest, about 0.56 for a full push forward and about 1.11
    // with both axes at 1.
    playExtraSound(kFootstepsOn, (std::fabs(v) + std::fabs(h)) / 1.8f);
    a->setBool("Grounded", grounded);

    switch (baseState) {
        case BaseState::Base:
            _Base();
            break;
        case BaseState::Climb:
            _Climb();
            break;
        case BaseState::Swim:
            _Swim();
            break;
        case BaseState::Combat:
            _Combat();
            break;
        case BaseState::PhysX:
            _PhysX();
            break;
    }
}

void HeroCtrl::readInput() {
    const yk::VirtualInput& controls = virtualInput();
    const yk::Input& keys = input();
    h = controls.axis("Horizontal");
    v = controls.axis("Vertical");
    // Space, C, E and G reach these through the desktop bindings, which the player may change;
    // only the development keys (1, 2, X) are read here.
    doJumpDown = controls.buttonDownThisStep("Jump");
    doAtk1Down = controls.buttonDownThisStep("Punch") || keys.keyDownThisStep(Key::Digit1);
    // The held state is read beside the press because clearFlagsOfState looks at it late in the
    // first blow to decide whether the second follows.
    doAtk1 = controls.buttonHeld("Punch") || keys.key(Key::Digit1);
    doAtk2Down = controls.buttonDownThisStep("Kick") || keys.keyDownThisStep(Key::Digit2);
    doAtk2 = controls.buttonHeld("Kick") || keys.key(Key::Digit2);
    doCombat = controls.buttonDownThisStep("SelectWeapon");
    doClimb = controls.buttonDownThisStep("Climb");
    doWalk = keys.keyDownThisStep(Key::X);
    doThrow = controls.buttonDownThisStep("Throw");
    // Kept until the late step has read it: a frame may hold several physics steps.
    changeCamState = changeCamState || controls.buttonDownThisStep("CamControl");
}

void HeroCtrl::castGroundRay() {
    const auto* physics = engine().module<yk::PhysicsWorld>();
    // The ray starts at the capsule's centre, scaled with the hero, and not at his feet, so
    // groundedDistance is measured from there. With the centre 1 m up and a distance of 2, ground
    // up to 1 m below his origin still counts as grounded.
    const float centreHeight = col ? col->center().y * hero->lossyScale().y : 0.0f;
    const Vec3 origin = hero->position() + hero->up() * centreHeight;
    // Cleared before the cast, so that a miss leaves no collider of an earlier step for _Base to
    // read.
    groundHit = yk::RaycastHit{};
    grounded = physics && physics->raycast(origin, -hero->up(), groundHit, groundedDistance,
                                           groundLayers & ~ownLayers());
}

void HeroCtrl::feedAnimator(float stepTime) {
    // The two stick axes are given a hundred times the step, 2 s for a step of 0.02 s against a
    // damping time of 0.15 s, while MouseX gets the true step and 0.6 s. The stick is therefore
    // hardly smoothed and the turn input clearly so.
    a->setFloat("AxisY", v, setFloatDampTime, 100 * stepTime);
    a->setFloat("AxisX", h, setFloatDampTime, 100 * stepTime);
    a->setFloat("MouseX", mX, 4 * setFloatDampTime, stepTime);
}

void HeroCtrl::turnStep(float stepTime) {
    if (mX == 0) return;
    // Turns at half of rotSpeed: with mX at 1 and rotSpeed at 90, a step of 0.02 s turns by 0.9.
    hero->rotate(Vec3(0, mX * rotSpeed * 0.5f * stepTime, 0));
}

// ---- On foot: the Base step --------------------------------------------------------------

void HeroCtrl::_Base() {
    // Also run from routines outside the physics step; without a controller there is no step.
    if (!a || !a->controller) return;
    const float stepTime = time().deltaTime();

    // 1. One action, the first that matches.
    if (doCombat && canDrawHolster) {
        weaponDrawStep();
        // With no weapon selected after the draw step, the whole step ends here: no ragdoll check,
        // no fresh st and no ground or air handling this time.
        if (weaponState == WeaponState::None) return;
    } else if (doThrow && !isSurrikenThrow) {
        surrikenThrowStep();
    } else if (doClimb) {
        // With climbing switched off, a press of the climb button also skips the rest of this
        // step.
        if (!canClimb) return;
        CheckClimb();
        if (climbState != ClimbState::None && animCtrl.climb) {
            a->setController(animCtrl.climb);
            startRoutine(JustHolster());
            // The rest of this Base step still runs after the switch; _Climb takes over at the
            // next physics step, when onFixedStep reads baseState again.
            baseState = BaseState::Climb;
        }
    }

    // 2. Ragdoll trigger, on the state of the previous step.
    ragdollTrigger();

    // 3.
    st = a->currentStateInfo(0);

    if (grounded) {
        // The state tags keep a second press from starting another jump during a jump or a
        // landing. From a ledge jump only the animation is started, without the upward speed.
        if (doJumpDown && canJump && !st.isTag("Jump") && !st.isTag("Land"))
            jump(!st.isTag("LedgeJump"));
        // Must follow jump(): a running jump has set jumpCarry by now and keeps its velocity,
        // while a standing one loses nothing, since the vertical speed is left alone.
        holdToTheGround();
        if (canRotate) turnStep(stepTime);
        if (weaponState == WeaponState::None) unarmedAttackStep();
        // Works as a toggle: the key turns walking off if the walk state is playing, otherwise on.
        if (doWalk) a->setBool("Walking", !st.isName("WalkTree.TreeW"));
        WallGround();
        const bool onBalancing = groundHit.collider && groundHit.collider->sceneObject().layer() ==
                                                           yk::layers::kClimbable;
        a->setBool("Balancing", onBalancing);
        landingTimerGrounded(stepTime);
    } else {
        landingTimerAirborne(stepTime);
        if (canRotate) turnStep(stepTime);
        WallRun();
        if (jumpOffNext) {
            // A jump asked for through jumpOffNext starts only in the air and sets no velocity
            // here. The flag is cleared at once, so one request gives one jump.
            startRoutine(NavControllerInJump());
            a->setBool("Jump", true);
            jumpOffNext = false;
            playSound(kJumpSound);
        }
    }

    // During a transition the flags are left as they are, so a jump or a blow just asked for is
    // not cancelled before its state plays.
    if (a->isInTransition(0)) return;
    clearFlagsOfState();
}

void HeroCtrl::jump(bool withUpwardSpeed) {
    startRoutine(NavControllerInJump());
    a->setBool("Jump", true);
    playSound(kJumpSound);
    if (!withUpwardSpeed || !rb) return;
    // A running jump keeps the run's speed through the air (the jump clips carry none); a
    // standing one goes straight up.
    const Vec3 up = hero->up();
    // Takes the part along the hero's up axis out of the run, so that only jumpHeight sets the
    // upward speed. A groundVelocity of (3, 1, 0) with up at (0, 1, 0) leaves (3, 0, 0), and with
    // jumpHeight 4 the body starts at (3, 4, 0).
    const Vec3 run = groundVelocity - up * glm::dot(groundVelocity, up);
    rb->setVelocity(up * jumpHeight + run);
    // Up to 0.1 units per second counts as standing; holdToTheGround then goes on removing
    // horizontal speed while he is grounded.
    jumpCarry = glm::length(run) > 0.1f;
    carryLeftGround = false;
    carryTime = 0;
}

void HeroCtrl::holdToTheGround() {
    if (!rb || rb->isKinematic() || jumpCarry) return;
    const Vec3 vel = rb->velocity();
    rb->setVelocity(Vec3(0, vel.y, 0));
}

void HeroCtrl::followJumpCarry() {
    if (!jumpCarry) return;
    carryTime += time().deltaTime();
    // Over on landing (the ray finds the ground again after the flight), in any mode but the
    // two on foot, and after a flight that never left the ground.
    if (!grounded) carryLeftGround = true;
    const bool onFoot = baseState == BaseState::Base || baseState == BaseState::Combat;
    if (!onFoot || (grounded && (carryLeftGround || carryTime > 0.5f))) jumpCarry = false;
}

// Both landing timers share groundTime. Here it counts up while CanLand is off and turns it on at
// 0.4 s; the next grounded step sets it back to 0, ready for the next time in the air.
void HeroCtrl::landingTimerGrounded(float stepTime) {
    if (a->getBool("CanLand")) {
        groundTime = 0;
        return;
    }
    groundTime += stepTime;
    if (groundTime >= 0.4f) a->setBool("CanLand", true);
}

void HeroCtrl::landingTimerAirborne(float stepTime) {
    // From 0, the first 0.2 s in the air turn CanLand off and the time after that turns it on;
    // past 0.3 s nothing changes until he is grounded. After a hop of 0.1 s CanLand is still off,
    // and the grounded timer needs another 0.3 s to restore it.
    if (groundTime > 0.3f) return;
    groundTime += stepTime;
    a->setBool("CanLand", groundTime >= 0.2f);
}

void HeroCtrl::ragdollTrigger() {
    if (!canRagdoll) return;
    // While a fall state plays, startRagdoll is not looked at; the request waits until the state
    // has changed or the animator is off.
    if (st.isTag("Fall") && a->enabled()) {
        // Only in the air and falling fast, some 8 m down: a wall run, a drop from a ledge or
        // a jump off a wall stays on its feet however long it is in the air, and just after a
        // ragdoll the state still reads as the fall it began in.
        const bool fallingFast = rb && -rb->velocity().y >= kRagdollFallSpeed;
        if (st.normalizedTime > startRagTime && !a->isInTransition(0) && !grounded && fallingFast)
            StartRagdoll();
    } else if (startRagdoll) {
        StartRagdoll();
    }
}

// Flags that a state clears once it plays (not during a transition).
void HeroCtrl::clearFlagsOfState() {
    if (st.isTag("Jump") || st.isTag("LedgeJump")) {
        a->setBool("Jump", false);
    } else if (st.isTag("Action")) {
        a->setBool("Throw", false);
    } else if (st.isTag("StandUp")) {
        a->setInteger("RandomM", 3);
        a->setBool("StandUp", false);
    }

    // Combo release: a tap gives one blow, holding the button chains the second.
    if ((st.isName("PunchCombo.Punch1") && st.normalizedTime > 0.7f && !doAtk1) ||
        st.isName("PunchCombo.Punch2"))
        a->setBool("Attack1", false);
    // Before 0.7 of the first kick the flag stays set even if the button is already up. From there
    // on a released button clears it, and a held one leaves it set until the second kick plays and
    // clears it.
    if ((st.isName("KickCombo.Kick1") && st.normalizedTime > 0.7f && !doAtk2) ||
        st.isName("KickCombo.Kick2"))
        a->setBool("Attack2", false);

    // Cleared only on the ground, so a run along a wall is not cut short in the air.
    if (st.isTag("WallRun") && grounded) {
        a->setBool("WallRunL", false);
        a->setBool("WallRunR", false);
        a->setBool("WallRunUp", false);
    }
}

yk::Routine HeroCtrl::NavControllerInJump() {
    // The agent is off for the jump so that it does not steer him or hold him to the navigation
    // mesh in flight.
    if (auto* agent = sceneObject().getComponent<yk::NavMeshAgent>()) agent->setEnabled(false);
    co_await jumpDelay;
    // Looked up again because the component may have gone during the wait.
    if (auto* agent = sceneObject().getComponent<yk::NavMeshAgent>()) agent->setEnabled(true);
}

// ---- After root motion, after the frame --------------------------------------------------

void HeroCtrl::onAnimatorMove() {
    // Root motion moves him only in the two modes on foot; in the others it is dropped here.
    if (baseState != BaseState::Base && baseState != BaseState::Combat) return;
    if (!a || !hero) return;
    Vec3 step = a->deltaPosition() * moveSpeed;
    if (jumpCarry) {
        // The carried velocity moves him through the air; the run's root motion, still
        // playing in the first frames of the jump, would add to it.
        step = hero->up() * glm::dot(step, hero->up());
    } else if (const float dt = time().deltaTime(); dt > 0) {
        // Recorded only while no carry runs, so the speed taken at the take-off is not overwritten
        // in flight. A step of 0.1 in a frame of 0.02 s gives 5 units per second; the test of dt
        // avoids a division by zero.
        groundVelocity = step / dt;
    }
    if (rb)
        rb->setPosition(rb->position() + step);
    else
        hero->setPosition(hero->position() + step);
    // Multiplied on the right, so the animation's turn is applied about the hero's own axes.
    hero->setRotation(hero->rotation() * a->deltaRotation());
}

void HeroCtrl::onLateUpdate() {
    if (GameConstants::currentGameState != GameState::GamePlay) {
        playExtraSound(kFootstepsOff, 0);
        return;
    }
    // Swimming returns before the camera request is read, so a press made in the water stays in
    // changeCamState and takes effect at the first late update in play after he has left the swim
    // mode.
    if (canSwim && baseState == BaseState::Swim) {
        DiveRotation(diveRotSpeed);
        return;
    }
    if (changeCamState) {
        // Cleared before the switch, so that one press toggles the view once even if no camera is
        // found.
        changeCamState = false;
        toggleCamera();
    }
}

void HeroCtrl::toggleCamera() {
    auto* camera = sceneObject().getComponent<HeroCamera>();
    if (!camera) return;
    using State = HeroCamera::CameraState;
    // Just these two views swap; in another camera state the press has no effect.
    if (camera->camState == State::ThirdPerson)
        camera->ChangeGameControls(State::FirstPerson);
    else if (camera->camState == State::FirstPerson)
        camera->ChangeGameControls(State::ThirdPerson);
}

// ---- Steps of the other modes and features -----------------------------------------------
// Combat is in HeroCtrlCombat.cpp, health and trigger volumes in HeroCtrlHealth.cpp, climbing
// in HeroCtrlClimbing.cpp; wall runs, swimming, the ragdoll and IK in HeroCtrlMovement.cpp.

// ---- Reflection --------------------------------------------------------------------------

void HeroCtrl::reflect(yk::FieldList<HeroCtrl>& f) {
    // The strings are the names by which data refers to the fields, so changing one breaks the
    // data that uses it. The components found by onStart (a, rb, col, hero, bones) are left out.
    // Setting startRagdoll through the data is enough to start a ragdoll, as ragdollTrigger reads
    // it in the Base step.
    f.field("maxArrowContains", &HeroCtrl::maxArrowContains)
        .field("maxSurrikenContains", &HeroCtrl::maxSurrikenContains)
        .field("currentHealth", &HeroCtrl::currentHealth)
        .field("isDied", &HeroCtrl::isDied)
        .field("groundLayers", &HeroCtrl::groundLayers)
        .field("wallRunLayers", &HeroCtrl::wallRunLayers)
        .field("climbLayers", &HeroCtrl::climbLayers)
        .field("canRotate", &HeroCtrl::canRotate)
        .field("rotSpeed", &HeroCtrl::rotSpeed)
        .field("baseDrag", &HeroCtrl::baseDrag)
        .field("animSpeed", &HeroCtrl::animSpeed)
        .field("moveSpeed", &HeroCtrl::moveSpeed)
        .field("canJump", &HeroCtrl::canJump)
        .field("jumpHeight", &HeroCtrl::jumpHeight)
        .field("groundedDistance", &HeroCtrl::groundedDistance)
        .field("setFloatDampTime", &HeroCtrl::setFloatDampTime)
        .field("baseState", &HeroCtrl::baseState)
        .field("weaponState", &HeroCtrl::weaponState)
        .field("climbState", &HeroCtrl::climbState)
        .field("animCtrl", &HeroCtrl::animCtrl)
        .field("weapons", &HeroCtrl::weapons)
        .field("Arrow", &HeroCtrl::Arrow)
        .field("ArrowPosition", &HeroCtrl::ArrowPosition)
        .field("surrikenHandPosition", &HeroCtrl::surrikenHandPosition)
        .field("bloodParticle", &HeroCtrl::bloodParticle)
        .field("shieldParticle", &HeroCtrl::shieldParticle)
        .field("shieldIndicator", &HeroCtrl::shieldIndicator)
        .field("rootBone", &HeroCtrl::rootBone)
        .field("cam", &HeroCtrl::cam)
        .field("mHUD", &HeroCtrl::mHUD)
        .field("ememyForTarget", &HeroCtrl::ememyForTarget)
        .field("isEnemyLocateHim", &HeroCtrl::isEnemyLocateHim)
        .field("meleeTurnReach", &HeroCtrl::meleeTurnReach)
        .field("hitStaggerCooldown", &HeroCtrl::hitStaggerCooldown)
        .field("h", &HeroCtrl::h)
        .field("v", &HeroCtrl::v)
        .field("mX", &HeroCtrl::mX)
        .field("doJumpDown", &HeroCtrl::doJumpDown)
        .field("doAtk1Down", &HeroCtrl::doAtk1Down)
        .field("doAtk1", &HeroCtrl::doAtk1)
        .field("doAtk2Down", &HeroCtrl::doAtk2Down)
        .field("doAtk2", &HeroCtrl::doAtk2)
        .field("doCombat", &HeroCtrl::doCombat)
        .field("doClimb", &HeroCtrl::doClimb)
        .field("doWalk", &HeroCtrl::doWalk)
        .field("doThrow", &HeroCtrl::doThrow)
        .field("changeCamState", &HeroCtrl::changeCamState)
        .field("canClimb", &HeroCtrl::canClimb)
        .field("climbSpeed", &HeroCtrl::climbSpeed)
        .field("climbCheckRadius", &HeroCtrl::climbCheckRadius)
        .field("climbCheckDistance", &HeroCtrl::climbCheckDistance)
        .field("climbOffsetToWall", &HeroCtrl::climbOffsetToWall)
        .field("heightOffsetToEdge", &HeroCtrl::heightOffsetToEdge)
        .field("smoothDistanceSpeed", &HeroCtrl::smoothDistanceSpeed)
        .field("canWallRun", &HeroCtrl::canWallRun)
        .field("canSwim", &HeroCtrl::canSwim)
        .field("swimSpeed", &HeroCtrl::swimSpeed)
        .field("diveRotSpeed", &HeroCtrl::diveRotSpeed)
        .field("waterDrag", &HeroCtrl::waterDrag)
        .field("offsetToSurf", &HeroCtrl::offsetToSurf)
        .field("liftVector", &HeroCtrl::liftVector)
        .field("canRagdoll", &HeroCtrl::canRagdoll)
        .field("startRagTime", &HeroCtrl::startRagTime)
        .field("endRagForce", &HeroCtrl::endRagForce)
        .field("startRagdoll", &HeroCtrl::startRagdoll)
        .field("endRagdoll", &HeroCtrl::endRagdoll)
        .field("useIdleFeetPlacement", &HeroCtrl::useIdleFeetPlacement)
        .operation("GotHit", &HeroCtrl::GotHit)
        .operation("showShieldOnPlayer", &HeroCtrl::showShieldOnPlayer)
        .operation("ResetPlayerAllStates", &HeroCtrl::ResetPlayerAllStates);
    // These are results of the steps themselves; a write from outside could contradict the timers
    // and routines that keep them.
    readOnly<bool>(f, "Grounded", [](const HeroCtrl& c) { return c.grounded; });
    readOnly<int>(f, "totalHealth", [](const HeroCtrl& c) { return c.totalHealth; });
    readOnly<float>(f, "groundTime", [](const HeroCtrl& c) { return c.groundTime; });
    readOnly<bool>(f, "isGotHit", [](const HeroCtrl& c) { return c.isGotHit; });
    readOnly<yk::Vec3>(f, "startingPosition", [](const HeroCtrl& c) { return c.startingPosition; });
    readOnly<bool>(f, "canDrawHolster", [](const HeroCtrl& c) { return c.canDrawHolster; });
    readOnly<bool>(f, "canNextWeapon", [](const HeroCtrl& c) { return c.canNextWeapon; });
    readOnly<bool>(f, "isSurrikenThrow", [](const HeroCtrl& c) { return c.isSurrikenThrow; });
    readOnly<bool>(f, "isArrowReleased", [](const HeroCtrl& c) { return c.isArrowReleased; });
    readOnly<bool>(f, "jumpOffNext", [](const HeroCtrl& c) { return c.jumpOffNext; });
    readOnly<float>(f, "cacheDist", [](const HeroCtrl& c) { return c.cacheDist; });
    // Only the count is given, the root object included, since onStart collects the whole tree.
    readOnly<int>(f, "boneCount", [](const HeroCtrl& c) { return int(c.bones.size()); });
    // Reads as an empty name while no object is held, so a null curT is never followed.
    readOnly<std::string>(
        f, "curT", [](const HeroCtrl& c) { return c.curT ? c.curT->name() : std::string(); });
    readOnly<yk::Vec3>(f, "nextPoint", [](const HeroCtrl& c) { return c.nextPoint; });
    readOnly<bool>(f, "isClimb", [](const HeroCtrl& c) { return c.isClimb; });
    readOnly<bool>(f, "isTop", [](const HeroCtrl& c) { return c.isTop; });
    readOnly<bool>(f, "isOverhang", [](const HeroCtrl& c) { return c.isOverhang; });
    readOnly<float>(f, "distY", [](const HeroCtrl& c) { return c.distY; });
    readOnly<float>(f, "curAngle", [](const HeroCtrl& c) { return c.curAngle; });
}

}  // namespace game
