// Wall checks and wall runs, swimming, the ragdoll and the two inverse-kinematics passes (feet
// on uneven ground, the look along the camera's aim).
#include <algorithm>
#include <cmath>
#include <vector>

#include "HeroCtrl.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

using yk::Vec3;

constexpr int kJumpSound = 10;

void playJumpSound() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(kJumpSound);
}

}  // namespace

// ---- Walls -----------------------------------------------------------------------------------

void HeroCtrl::WallGround() {
    // Below 0.5 both flags are lowered and no ray is cast.
    if (v < 0.5f) {
        a->setBool("WallLow", false);
        a->setBool("WallHigh", false);
        return;
    }
    const auto* physics = engine().module<yk::PhysicsWorld>();
    const float radius = col ? col->radius() : 0.0f;
    const Vec3 position = hero->position();
    // Two rays tell a tall wall from a low one: an obstacle 1.2 high stops only the lower ray and
    // sets WallLow, one 2 high stops both and sets WallHigh. With a capsule radius of 0.3 they
    // reach 0.48 and 0.45, just past the capsule.
    const bool high = physics && physics->raycast(position + hero->up() * 1.4f, hero->forward(),
                                                  radius * 1.6f, wallRunLayers);
    const bool low = physics && physics->raycast(position + hero->up() * 1.0f, hero->forward(),
                                                 radius * 1.5f, wallRunLayers);
    if (doJumpDown) a->setInteger("RandomM", random().range(0, 3));
    a->setBool("WallHigh", high);
    // The upper hit wins, so the two flags are never up together.
    a->setBool("WallLow", low && !high);
}

void HeroCtrl::WallRun() {
    // WallRunCoolDown holds canWallRun down between runs and lowers the run flags itself, because
    // this return leaves them untouched.
    if (!canWallRun || v < 0.2f) return;
    const auto* physics = engine().module<yk::PhysicsWorld>();
    if (!physics) return;
    const Vec3 origin = hero->position() + hero->up();
    const float length = (col ? col->radius() : 0.0f) + 0.2f;
    const Vec3 forward = hero->forward();
    const Vec3 right = hero->right();
    // The side rays lean about 14 degrees forward (a quarter of forward added to a full step
    // sideways), so they meet the wall slightly ahead of him.
    const bool left = physics->raycast(origin, -right + forward / 4.0f, length, wallRunLayers);
    const bool rightHit = physics->raycast(origin, right + forward / 4.0f, length, wallRunLayers);
    const bool ahead = physics->raycast(origin, forward, length, wallRunLayers);

    // While the animator is blending between states, or the body is kinematic as after death,
    // velocity and flags stay as they are.
    if (a->isInTransition(0) || (rb && rb->isKinematic())) return;

    const char* flag = nullptr;
    const char* state = nullptr;
    // Left goes before right and right before ahead; this order picks the state and the velocity
    // when several rays hit, as in a corner.
    if (left) {
        flag = "WallRunL";
        state = "WallRun.RunL";
    } else if (rightHit) {
        flag = "WallRunR";
        state = "WallRun.RunR";
    } else if (ahead) {
        flag = "WallRunUp";
        state = "WallRun.RunUp";
        if (rb) rb->setVelocity(forward / 2.0f);
    } else {
        a->setBool("WallRunL", false);
        a->setBool("WallRunR", false);
        a->setBool("WallRunUp", false);
        return;
    }
    // The whole velocity is replaced, so any fall built up so far gives way to a steady climb of 3
    // along the wall.
    if ((left || rightHit) && rb) rb->setVelocity(forward * std::fabs(v) + hero->up() * 3.0f);

    // Starting a run also starts its time limit; once the named state is reported, further calls
    // leave the limit already running alone.
    if (!st.isName(state)) {
        a->setBool(flag, true);
        startRoutine(WallRunCoolDown(3));
    }
    if (doJumpDown) {
        startRoutine(NavControllerInJump());
        a->setBool("Jump", true);
        playJumpSound();
    }
    a->setBool("WallRunL", left);
    a->setBool("WallRunR", rightHit);
    a->setBool("WallRunUp", ahead);
}

// Called with 3, it allows 0.75 seconds of running, then lowers the flags and bars a new run for 3
// seconds.
yk::Routine HeroCtrl::WallRunCoolDown(float sec) {
    canWallRun = true;
    co_await yk::WaitSeconds(sec * 0.25f);
    canWallRun = false;
    if (a) {
        a->setBool("WallRunL", false);
        a->setBool("WallRunR", false);
        a->setBool("WallRunUp", false);
    }
    co_await yk::WaitSeconds(sec);
    canWallRun = true;
}

// ---- Water (entered and left in HeroCtrlHealth.cpp) ------------------------------------------

void HeroCtrl::Floating(float distToSurf, const yk::Vec3& liftVec) {
    if (!rb) return;
    // Deeper than offsetToSurf he is lifted, otherwise he is pushed the opposite way, so he hovers
    // around that depth: with an offset of 1.5, a depth of 2 lifts and 1.2 sinks.
    const Vec3 target = distToSurf > offsetToSurf ? liftVec : -liftVec;
    // The velocity eases towards the target, by 4% of the gap in a step of 0.02 seconds.
    rb->setVelocity(glm::mix(rb->velocity(), target, 2 * time().deltaTime()));
}

void HeroCtrl::_Swim() {
    if (!a || !a->controller || !hero) return;
    const float stepTime = time().deltaTime();
    const float depth = distY - hero->position().y;
    // Floating comes first, so he keeps bobbing when there is no input and the method returns
    // early below.
    Floating(depth, liftVector);
    a->setFloat("WaterLevel", depth);
    if (rb) rb->setDrag(waterDrag);
    if (mX != 0) hero->rotate(Vec3(0, mX * stepTime * diveRotSpeed * 55, 0));

    if (h == 0 && v == 0) return;
    const bool underWater = depth >= offsetToSurf;
    // Under water the swimmer goes where the camera looks; at the surface along its heading.
    const Vec3 forward = underWater && cam ? cam->transform().forward() : hero->forward();
    const Vec3 dir = hero->right() * h + forward * v;
    if (underWater || grounded) {
        // Normalizing keeps diagonal swimming at swimSpeed, not 1.41 times it; the length test
        // avoids normalizing a zero vector, which has no direction.
        if (rb && glm::dot(dir, dir) > 0) rb->setVelocity(glm::normalize(dir) * swimSpeed);
    } else {
        Floating(depth, dir + liftVector);
    }
}

void HeroCtrl::DiveRotation(float speed) {
    if (!cam || !rootBone || !hero) return;
    float tilt = yk::math::angle(cam->transform().forward(), hero->up());
    // A level camera is 90 degrees from up and gives 0; looking 30 degrees down is 120 and gives
    // 30. From 150 on the target is a fixed 140.
    tilt = tilt < 150 ? tilt - 90 : 140;
    const float target = grounded ? 0 : tilt;
    curAngle = glm::mix(curAngle, target, time().deltaTime() * speed);
    // The swimmer pitches forward about his own right axis through the hips, after the
    // animation has posed him (the drawn figure follows the bone objects).
    if (curAngle > 5) {
        yk::Transform& root = rootBone->transform();
        // Multiplying from the left turns the bone in world space, on top of the rotation the
        // animation gave it.
        root.setRotation(glm::angleAxis(curAngle * yk::math::kDegToRad, hero->right()) *
                         root.rotation());
    }
}

// ---- Ragdoll ---------------------------------------------------------------------------------

void HeroCtrl::setRagdollLive(bool live, const std::function<void(yk::Rigidbody&)>& eachBody) {
    // Every bone below the top that has a body of its own: live bodies collide and fall,
    // passive ones follow the animation as triggers.
    std::vector<yk::Collider*> colliders;
    // Starts at 1 because the top bone is not a limb.
    for (size_t i = 1; i < bones.size(); ++i) {
        yk::SceneObject* bone = bones[i].get();
        if (!bone) continue;
        auto* body = bone->getComponent<yk::Rigidbody>();
        // The character's own body is skipped, as is his capsule below; StartRagdoll and
        // EndRagdoll switch those two themselves.
        if (!body || body == rb.get()) continue;
        body->setKinematic(!live);
        colliders.clear();
        bone->getComponents(colliders);
        for (yk::Collider* c : colliders)
            if (c != static_cast<yk::Collider*>(col.get())) c->setTrigger(!live);
        // Called after the body has left or entered kinematic mode, so a velocity set here acts on
        // a live body. EndRagdoll passes no function, and calling an empty std::function would
        // throw.
        if (eachBody) eachBody(*body);
    }
}

void HeroCtrl::StartRagdoll() {
    if (!a || !hero) return;
    a->cullingMode = yk::Animator::CullingMode::AlwaysAnimate;
    // The animator has to stop, or it would go on posing the bones that physics now moves.
    a->setEnabled(false);

    Vec3 launch = hero->forward() * v * 2.0f + hero->right() * h * 2.0f;
    if (rb) {
        // The velocity is read before the body goes kinematic, so the limbs inherit the speed he
        // had.
        launch += rb->velocity();
        rb->setKinematic(true);
    }
    // The capsule would shove the limbs lying inside it; it comes back with the stand-up.
    if (col) col->setEnabled(false);
    // Limbs overlap at the joints and would push each other apart if they collided.
    if (auto* physics = engine().module<yk::PhysicsWorld>())
        physics->ignoreLayerCollision(yk::layers::kRagdoll, yk::layers::kRagdoll);

    // Every limb gets the same velocity, so the figure starts as one piece: a launch of (2, 1, 0)
    // becomes (2, -2, 0).
    setRagdollLive(true, [&](yk::Rigidbody& body) {
        body.setDrag(0);
        body.setVelocity(Vec3(launch.x, launch.y - 3, launch.z));
    });

    startRagdoll = false;
    startRoutine(JustHolster());
    // In this state the water triggers are ignored, until EndRagdoll returns to Base.
    baseState = BaseState::PhysX;
}

void HeroCtrl::_PhysX() {
    // A requested end takes effect at once, without waiting for the body to come to rest.
    if (endRagdoll) {
        EndRagdoll(1);
        return;
    }
    if (!rootBone || !hero) return;
    const float stepTime = time().deltaTime();

    // The character's origin follows the body lying on the ground.
    yk::Transform& root = rootBone->transform();
    const Vec3 p = root.position();
    // The blend is complete for steps of 0.01 seconds and longer: 0.016 * 100 is 1.6, cut to 1 so
    // that it cannot overshoot.
    hero->setPosition(glm::mix(hero->position(), p, std::min(1.0f, stepTime * 100)));
    // Moving the character carries the bones below it along, so the hips are put back where
    // physics had them.
    root.setPosition(p);

    auto* rootBody = rootBone->getComponent<yk::Rigidbody>();
    const float speed = rootBody ? glm::length(rootBody->velocity()) : 0.0f;
    if (speed <= endRagForce && grounded) {
        const Vec3 f = rootAxis(yk::axis::kForward);
        // The angle is 90 minus half of forward's tilt from up: near 90 when the hips face the
        // sky, 45 when they face sideways, 0 when they face the ground. The limit of 40 is a tilt
        // of 100 degrees, and it picks the stand-up variant, 0 or 1, and the turn that goes with
        // it.
        if (yk::math::angle(f - hero->up(), f) >= 40) {
            a->setInteger("RandomM", 0);
            MainRotationRagDoll(2);
            EndRagdoll(0);
        } else {
            if (rootBody) rootBody->setVelocity(Vec3(0));
            a->setInteger("RandomM", 1);
            MainRotationRagDoll(-2);
            EndRagdoll(1);
        }
    } else if (doClimb) {
        MainRotationRagDoll(-2);
        EndRagdoll(1);
    }
}

Vec3 HeroCtrl::rootAxis(const Vec3& restAxis) const {
    // The ragdoll knows how the root bone sat in the standing figure; a bare bone is taken
    // to face as the figure does.
    if (const auto* ragdoll = sceneObject().getComponent<yk::Ragdoll>();
        ragdoll && ragdoll->built())
        return ragdoll->rootDirection(restAxis);
    return rootBone->transform().rotation() * restAxis;
}

void HeroCtrl::MainRotationRagDoll(float f) {
    if (!rootBone || !hero) return;
    const yk::Transform& root = rootBone->transform();
    // The sign of the argument picks the side of the hips to face, so 2 and -2 turn him opposite
    // ways.
    const Vec3 q = root.position() + rootAxis(yk::axis::kRight) * f;
    // Keeping his own height in the target turns him about the vertical only; he stays upright.
    const Vec3 look(q.x, hero->position().y, q.z);
    // A target on his own position would give no direction to look in.
    if (glm::distance(look, hero->position()) > 1e-4f) hero->lookAt(look);
}

void HeroCtrl::EndRagdoll(int s) {
    // The origin has followed the hips, a hand's breadth above the ground; the figure gets
    // up with its feet on the ground under them.
    if (grounded && groundHit.collider && hero) {
        const Vec3 at = hero->position();
        hero->setPosition(Vec3(at.x, groundHit.point.y, at.z));
    }
    if (rb) rb->setKinematic(false);
    // The limbs turn passive before the capsule comes back, so the two never push against each
    // other.
    setRagdollLive(false);
    if (col) col->setEnabled(true);
    if (a) {
        a->setEnabled(true);
        a->cullingMode = yk::Animator::CullingMode::CullUpdateTransforms;
        a->setBool("StandUp", true);
        a->setInteger("RandomM", s);
    }
    endRagdoll = false;
    baseState = BaseState::Base;
}

// ---- Inverse kinematics ----------------------------------------------------------------------

void HeroCtrl::onAnimatorIK(int layerIndex) {
    if (!a || !hero) return;
    if (layerIndex == 1)
        FeetPlacementIK();
    else if (layerIndex == 2)
        AimLookIK();
}

void HeroCtrl::FeetPlacementIK() {
    if (!useIdleFeetPlacement) {
        // The layer is faded out entirely when the feature is off, and written only if it still
        // has weight.
        if (a->layerWeight(1) != 0) a->setLayerWeight(1, 0);
        return;
    }
    if (!grounded || !st.isTag("MoveTree")) return;
    const float frameTime = time().deltaTime();
    // This is the weight before the change below, and the rest of the pass uses it. With a step of
    // 0.02 seconds the layer loses 0.22 a pass on the move and gains 0.12 at rest.
    const float w = a->layerWeight(1);
    const bool moving = v != 0 || h != 0;
    // Fades out quickly on the move and back in at rest.
    if (moving && w > 0)
        a->setLayerWeight(1, w - (frameTime + 0.2f));
    else if (!moving && w < 1)
        a->setLayerWeight(1, w + (frameTime + 0.1f));

    if (w <= 0.1f) return;
    const auto* physics = engine().module<yk::PhysicsWorld>();
    if (!physics) return;
    // The rays start 1 above his origin and are 2 long, so they find ground down to 1 below his
    // feet.
    const Vec3 hip = hero->position() + hero->up();
    const Vec3 side = hero->right() / 4.5f;
    yk::RaycastHit left, right;
    // His own layers are taken out so that the rays do not stop on his own body.
    const uint32_t mask = groundLayers & ~ownLayers();
    if (!physics->raycast(hip - side, Vec3(0, -1, 0), left, 2, mask) ||
        !physics->raycast(hip + side, Vec3(0, -1, 0), right, 2, mask))
        return;
    const float e = std::fabs(left.distance - right.distance);
    // Distances of 1.0 and 1.3 differ by 0.3 and are corrected; a step under 0.25 is left to the
    // animation.
    if (e < 0.25f) return;
    a->setFootGoalWeight(yk::Animator::Foot::Left, w);
    a->setFootGoalWeight(yk::Animator::Foot::Right, w);
    // The body sinks by the height difference so that the lower foot can reach its ground: 0.3 at
    // a weight of 0.5 lowers it by 0.15.
    a->setBodyPosition(a->bodyPosition() - Vec3(0, e, 0) * w);
    a->setFootGoal(yk::Animator::Foot::Left, left.point + Vec3(0, 0.09f, 0));
    a->setFootGoal(yk::Animator::Foot::Right, right.point + Vec3(0, 0.09f, 0));
}

void HeroCtrl::AimLookIK() {
    if (baseState != BaseState::Combat || !cam) return;
    const yk::Transform& view = cam->transform();
    // A point well ahead on the camera's axis makes him look where the camera aims, though it
    // views from another place.
    a->setLookAtPosition(view.position() + view.forward() * 22.0f);
    a->setLookAtWeight(1, 0.5f, 0.7f, 0, 0.5f);
}

}  // namespace game
