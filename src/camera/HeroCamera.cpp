#include "HeroCamera.h"

#include <algorithm>
#include <cmath>

#include "ShakeCamera.h"
#include "gameflow/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {

// Angle input per unit of drag, before the speed fields.
constexpr float kDegreesPerUnit = 0.02f;
// Nearer than this to the pivot the lens is inside the ninja's head.
constexpr float kHeadClearance = 0.7f;
// The radius of the sweep that starts where the lens's own ball would overlap a surface.
constexpr float kThinSweep = 0.02f;
// Rate at which a player leaving orbit turns to the camera's heading.
constexpr float kTurnToCameraRate = 35;

float lerpClamped(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Normalised linear blend along the shorter way round.
yk::Quat nlerp(const yk::Quat& from, yk::Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0) to = -to;
    const yk::Quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                     from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    return glm::normalize(q);
}

void lastNamed(yk::SceneObject& object, std::string_view name, yk::SceneObject*& found) {
    if (object.name() == name) found = &object;
    const yk::Transform& t = object.transform();
    for (size_t i = 0; i < t.childCount(); ++i) lastNamed(t.childObject(i), name, found);
}

}  // namespace

void HeroCamera::CamInput::reflect(yk::FieldList<CamInput>& f) {
    f.field("mX", &CamInput::mX)
        .field("mSW", &CamInput::mSW)
        .field("doFPS", &CamInput::doFPS)
        .field("do3rdP", &CamInput::do3rdP)
        .field("doOrbit", &CamInput::doOrbit)
        .field("doLShift", &CamInput::doLShift);
}

float HeroCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    // Written out rather than std::clamp, which must not see min > max from bad level data.
    return std::max(min, std::min(angle, max));
}

void HeroCamera::onStart() {
    hero = &sceneObject();
    hCtrl = sceneObject().getComponent<HeroCtrl>();
    if (!cam)
        if (yk::Camera* main = yk::Camera::main(engine())) cam = &main->sceneObject();
    if (cam) {
        // The yaw from the camera's yaw and the pitch from its pitch: the level's start pose
        // of the camera is the view the player gets.
        const yk::Vec3 e = cam->transform().eulerAngles();
        xAngl = e.y;
        yAngl = e.x > 180 ? e.x - 360 : e.x;
        startPitch_ = yAngl;
        // The lens keeps `lensRadius` from every surface; a near plane within it never cuts
        // into the wall the lens has backed up to.
        if (yk::Camera* lens = cam->getComponent<yk::Camera>())
            lens->nearClipPlane = std::min(lens->nearClipPlane, lensRadius * 0.4f);
    }
    curDist = desDist = finalDist = heroDistance;
    engine().app().setCursorVisible(false);
    if (!headBone) headBone = findHead();
    if (!shake) makeShake();
}

// Felt, not seen: a tenth of a metre and a couple of degrees, gone in a sixth of a second.
void HeroCamera::makeShake() {
    yk::Scene* scene = sceneObject().scene();
    if (!scene) return;
    ShakeCamera* s = scene->createObject("CameraShake").addComponent<ShakeCamera>();
    s->shakePosition = true;
    s->shakeRotation = true;
    s->shakeIntensity = 0.1f;
    s->shakeDecay = 0.01f;
    shake = s;
}

void HeroCamera::HandBack() {
    xAngl = transform().eulerAngles().y;
    yAngl = startPitch_;
    desDist = std::clamp(heroDistance, minDistance, std::max(minDistance, maxDistance));
    curDist = finalDist = desDist;
    if (useIdleOrbit) IdleOrbit();
    if (GameConstants::currentGameState == GameState::GamePlay) runModeStep();
}

void HeroCamera::Shake() {
    if (ShakeCamera* s = shake.get()) s->DoShake();
}

void HeroCamera::placeLens(const yk::Vec3& position, const yk::Quat& rotation) {
    ShakeCamera* s = shake.get();
    if (!s || !s->isShakeRunning) {
        // At rest the shake's object waits at the origin, so that its next shake jitters
        // around no offset at all.
        if (s) s->transform().setPositionAndRotation(yk::Vec3(0), yk::Quat(1, 0, 0, 0));
        cam->transform().setPositionAndRotation(position, rotation);
        return;
    }
    const yk::Transform& jitter = s->transform();
    cam->transform().setPositionAndRotation(position + rotation * jitter.position(),
                                            rotation * jitter.rotation());
}

void HeroCamera::onLateUpdate() {
    if (GameConstants::currentGameState != GameState::GamePlay) return;
    readInput();
    if (camInput.doFPS) {
        setFieldOfView(kFirstPersonFieldOfView);
        camState = CameraState::FirstPerson;
    } else if (camInput.doOrbit) {
        setFieldOfView(kFieldOfView);
        camState = CameraState::Orbit;
    } else if (camInput.do3rdP) {
        setFieldOfView(kFieldOfView);
        camState = CameraState::ThirdPerson;
    } else if (useIdleOrbit) {
        IdleOrbit();
    }
    runModeStep();
}

void HeroCamera::ChangeGameControls(CameraState pCamState) {
    setFieldOfView(pCamState == CameraState::FirstPerson ? kFirstPersonFieldOfView : kFieldOfView);
    camState = pCamState;
    if (GameConstants::currentGameState == GameState::GamePlay) runModeStep();
}

void HeroCamera::runModeStep() {
    switch (camState) {
        case CameraState::FirstPerson:
            return FirstPerson();
        case CameraState::ThirdPerson:
            return ThirdPerson();
        case CameraState::Orbit:
            return Orbit();
    }
}

void HeroCamera::readInput() {
    const yk::Input& in = input();
    camInput.doFPS = in.keyDown(yk::Key::Digit1);
    camInput.doOrbit = in.keyDown(yk::Key::Digit2);
    camInput.do3rdP = in.keyDown(yk::Key::Digit3);
    camInput.doLShift = in.key(yk::Key::LeftShift);
    camInput.mX = virtualInput().touchpad().x;
}

void HeroCamera::IdleOrbit() {
    HeroCtrl* player = hCtrl.get();
    if (!player) return;
    if (player->v == 0 && player->h == 0) {
        player->canRotate = false;
        camState = CameraState::Orbit;
    } else if (camState == CameraState::Orbit) {
        if (cam) {
            yk::Transform& t = player->transform();
            const float cameraYaw = cam->transform().eulerAngles().y;
            t.setRotation(nlerp(t.rotation(), yk::math::euler(0, cameraYaw, 0),
                                time().deltaTime() * kTurnToCameraRate));
        }
        player->canRotate = true;
        camState = CameraState::ThirdPerson;
    }
}

void HeroCamera::updateDesiredDistance() {
    desDist -= camInput.mSW * time().deltaTime() * float(zoomRate) * std::abs(desDist);
    desDist = std::clamp(desDist, minDistance, std::max(minDistance, maxDistance));
    finalDist = desDist;
}

yk::Quat HeroCamera::updateAngles() {
    xAngl += camInput.mX * xSpeed * kDegreesPerUnit;
    yAngl = ClampAngle(yAngl, float(minAngleY), float(maxAngleY));
    return yk::math::euler(yAngl, xAngl, 0);
}

yk::Vec3 HeroCamera::wallTestedPosition(const yk::Quat& rotation) {
    const yk::Vec3 pivot = transform().position() + yk::Vec3(0, heroHeight / 1.2f, 0);
    const yk::Vec3 back = -(rotation * yk::axis::kForward);
    const float dt = time().deltaTime();
    // One sweep a frame of the lens itself, a ball of `lensRadius`, from the pivot back along
    // its sight line: it stops short of walls, floors, beams and characters alike, so no
    // surface comes nearer the lens than its radius (the near plane sits inside it). It starts
    // inside the ninja's own body, which sweeps skip; a body left behind by this frame's root
    // motion (the physics places it at the next step), or a weapon, is passed by a further
    // sweep begun inside it.
    // A ball that starts in a surface does not see it: with the pivot within the lens's
    // radius of something (the ninja hugging a wall, a guard at his shoulder) a thin sweep
    // finds it instead, and the lens keeps its radius back from the hit along the line.
    const yk::PhysicsWorld* physics = engine().module<yk::PhysicsWorld>();
    bool crowded = false;
    if (physics) {
        touching_.clear();
        physics->overlapSphere(pivot, lensRadius, touching_, collisionLayers);
        for (const yk::Collider* c : touching_) crowded = crowded || !passedThrough(c);
    }
    const float radius = crowded ? kThinSweep : lensRadius;
    float reach = -1;
    float from = 0;
    yk::RaycastHit hit;
    for (int sweep = 0; sweep < 3 && physics && desDist > from; ++sweep) {
        if (!physics->sphereCast(pivot + back * from, radius, back, hit, desDist - from,
                                 collisionLayers))
            break;
        if (!passedThrough(hit.collider)) {
            reach = std::max(0.0f, from + hit.distance - (lensRadius - radius));
            break;
        }
        from += hit.distance + 0.02f;
    }
    if (reach >= 0) {
        finalDist = std::max(0.0f, reach - offsetFromWall);
        if (curDist < finalDist)
            curDist = lerpClamped(curDist, finalDist, dt * zoomDampening);
        else
            curDist = finalDist;
    } else {
        curDist = lerpClamped(curDist, finalDist, dt * zoomDampening);
    }
    // Backed right up to a wall, the lens would sit in the ninja's head: it rises above him
    // instead, as far as the ceiling lets it, and looks on over his shoulders.
    yk::Vec3 lens = pivot + back * curDist;
    // The rise that brings the lens kHeadClearance from the pivot: |back·d + up·u| = c.
    const float d = curDist, b = back.y;
    const float lift =
        d >= kHeadClearance
            ? 0.0f
            : -d * b +
                  std::sqrt(std::max(0.0f, kHeadClearance * kHeadClearance - d * d * (1 - b * b)));
    if (lift > 0 && physics) {
        float room = lift;
        // Thin, like the crowded sweep: the lens there may already be near a surface.
        if (physics->sphereCast(lens, kThinSweep, yk::axis::kUp, hit, lift + lensRadius,
                                collisionLayers) &&
            !passedThrough(hit.collider))
            room = std::clamp(hit.distance - lensRadius - offsetFromWall, 0.0f, lift);
        lens.y += room;
    }
    return lens;
}

bool HeroCamera::passedThrough(const yk::Collider* collider) const {
    // A swinging weapon crossing the view for a moment must not yank the camera in.
    return isOwnBody(collider) || (collider && collider->sceneObject().compareTag("Weapon"));
}

bool HeroCamera::isOwnBody(const yk::Collider* collider) const {
    if (!collider) return false;
    const yk::Rigidbody* body = collider->attachedRigidbody();
    for (const yk::SceneObject* o = body ? &body->sceneObject() : &collider->sceneObject(); o;
         o = o->parent())
        if (o == &sceneObject()) return true;
    return false;
}

float HeroCamera::pointerPixelsToUnits(float pixels) const {
    const float height = std::max(1.0f, input().screenSize().y);
    return pixels * kPointerUnitsPerPixel * 720.0f / height;
}

void HeroCamera::addPitchInput(float units) {
    const float p = units * ySpeed * kDegreesPerUnit;
    yAngl += invertMouseY ? p : -p;
}

void HeroCamera::turnHeroToYaw(float yaw) const {
    yk::Transform& t = transform();
    const yk::Vec3 e = t.eulerAngles();
    t.setRotation(yk::math::euler(e.x, yaw, e.z));
}

void HeroCamera::turnHeroToTarget() const {
    const HeroCtrl* player = hCtrl.get();
    const yk::SceneObject* target = player ? player->facingTarget() : nullptr;
    if (!target) return;
    // Upright: the ninja turns to the guard without leaning toward a higher or lower one.
    const yk::Vec3 to = target->transform().position() - transform().position();
    if (to.x * to.x + to.z * to.z < 1e-8f) return;
    turnHeroToYaw(std::atan2(to.x, to.z) * yk::math::kRadToDeg);
}

void HeroCamera::followIntoTheFight() {
    const HeroCtrl* player = hCtrl.get();
    if (!player || !player->facingTarget() || camInput.mX != 0) return;
    // Facing a guard, the ninja may have turned toward the camera: the view swings round
    // behind him, so that the guard is in front of both (the player's own look input wins).
    float off = std::fmod(transform().eulerAngles().y - xAngl + 180.0f, 360.0f);
    if (off < 0) off += 360.0f;
    off -= 180.0f;
    xAngl += off * std::clamp(time().deltaTime() * fightFollowRate, 0.0f, 1.0f);
}

void HeroCamera::ThirdPerson() {
    if (!cam) return;
    turnHeroToTarget();
    followIntoTheFight();
    updateDesiredDistance();
    const yk::Quat rotation = updateAngles();
    const yk::Vec3 position = wallTestedPosition(rotation);
    if (!camInput.doLShift) addPitchInput(virtualInput().touchpad().y);
    const HeroCtrl* player = hCtrl.get();
    if (!player || !player->facingTarget()) turnHeroToYaw(xAngl);
    turnHeroToTarget();
    placeLens(position, rotation);
}

void HeroCamera::Orbit() {
    if (!cam) return;
    followIntoTheFight();
    updateDesiredDistance();
    const yk::Quat rotation = updateAngles();
    const yk::Vec3 position = wallTestedPosition(rotation);
    if (!camInput.doLShift) addPitchInput(pointerPixelsToUnits(input().axis("Mouse Y")));
    placeLens(position, rotation);
}

void HeroCamera::FirstPerson() {
    if (!cam) return;
    xAngl += camInput.mX * xSpeed * kDegreesPerUnit;
    yAngl = ClampAngle(yAngl, float(minAngleY) / 1.5f, float(maxAngleY) / 1.1f);
    desDist = fpsCamDist;
    const yk::Quat rotation = yk::math::euler(yAngl, xAngl, 0);
    // The lens offsets use last frame's axes of the camera.
    const yk::Transform& lens = cam->transform();
    const yk::Vec3 head = headBone ? headBone->transform().position()
                                   : transform().position() + yk::Vec3(0, heroHeight, 0);
    const yk::Vec3 position = head - lens.forward() * desDist + lens.up() * (heroHeight / 4);
    addPitchInput(virtualInput().touchpad().y);
    turnHeroToYaw(xAngl);
    placeLens(position, rotation);
}

void HeroCamera::setFieldOfView(float degrees) const {
    if (!cam) return;
    if (yk::Camera* lens = cam->getComponent<yk::Camera>()) lens->fieldOfView = degrees;
}

yk::SceneObject* HeroCamera::findHead() const {
    yk::SceneObject* found = nullptr;
    lastNamed(sceneObject(), "head", found);
    return found;
}

void HeroCamera::reflect(yk::FieldList<HeroCamera>& f) {
    f.field("collisionLayers", &HeroCamera::collisionLayers)
        .field("heroHeight", &HeroCamera::heroHeight)
        .field("heroDistance", &HeroCamera::heroDistance)
        .field("minDistance", &HeroCamera::minDistance)
        .field("maxDistance", &HeroCamera::maxDistance)
        .field("zoomRate", &HeroCamera::zoomRate)
        .field("zoomDampening", &HeroCamera::zoomDampening)
        .field("xSpeed", &HeroCamera::xSpeed)
        .field("ySpeed", &HeroCamera::ySpeed)
        .field("invertMouseY", &HeroCamera::invertMouseY)
        .field("offsetFromWall", &HeroCamera::offsetFromWall)
        .field("lensRadius", &HeroCamera::lensRadius)
        .field("fightFollowRate", &HeroCamera::fightFollowRate)
        .field("fpsCamDist", &HeroCamera::fpsCamDist)
        .field("useIdleOrbit", &HeroCamera::useIdleOrbit)
        .field("camState", &HeroCamera::camState)
        .field("cam", &HeroCamera::cam)
        .field("hero", &HeroCamera::hero)
        .field("headBone", &HeroCamera::headBone)
        .field("minAngleY", &HeroCamera::minAngleY)
        .field("maxAngleY", &HeroCamera::maxAngleY)
        .field("shake", &HeroCamera::shake)
        .field("xAngl", &HeroCamera::xAngl)
        .field("yAngl", &HeroCamera::yAngl)
        .field("curDist", &HeroCamera::curDist)
        .field("desDist", &HeroCamera::desDist)
        .field("finalDist", &HeroCamera::finalDist)
        .field("camInput", &HeroCamera::camInput)
        .operation("ChangeGameControls", &HeroCamera::ChangeGameControls)
        .operation("IdleOrbit", &HeroCamera::IdleOrbit)
        .operation("FirstPerson", &HeroCamera::FirstPerson)
        .operation("ThirdPerson", &HeroCamera::ThirdPerson)
        .operation("Orbit", &HeroCamera::Orbit)
        .operation("Shake", &HeroCamera::Shake)
        .operation("HandBack", &HeroCamera::HandBack);
}

}  // namespace game
