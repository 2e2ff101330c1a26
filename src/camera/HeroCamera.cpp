#include "HeroCamera.h"

#include <algorithm>
#include <cmath>

#include "gameflow/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {

// Angle input per unit of drag, before the speed fields.
constexpr float kDegreesPerUnit = 0.02f;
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
        // Crosswise: the yaw starts from the camera's pitch and the pitch from its yaw.
        const yk::Vec3 e = cam->transform().eulerAngles();
        xAngl = e.x;
        yAngl = e.y;
    }
    curDist = desDist = finalDist = heroDistance;
    engine().app().setCursorVisible(false);
    if (!headBone) headBone = findHead();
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

namespace {

// How far along the lens's line (from the pivot, away along -forward) the surface of a hit
// on a line test from `from` to `to` lies. The test line is not the lens's own line, so the
// hit is carried over by its share of the tested line, and no farther than where the lens's
// line meets the plane of the surface: a slanted test never puts the lens past a wall or under
// the floor.
float reachAlongLens(const yk::RaycastHit& hit, const yk::Vec3& from, const yk::Vec3& to,
                     const yk::Vec3& pivot, const yk::Vec3& forward, float testedReach) {
    const float tested = glm::length(to - from);
    const float share = tested > 1e-6f ? glm::length(hit.point - from) / tested : 0;
    float reach = testedReach * share;
    const float approach = glm::dot(hit.normal, forward);
    const float ahead = glm::dot(hit.normal, pivot - hit.point);
    if (approach > 1e-4f && ahead > 0) reach = std::min(reach, ahead / approach);
    return reach;
}

}  // namespace

yk::Vec3 HeroCamera::wallTestedPosition(const yk::Quat& rotation, bool thirdPersonTest) {
    const yk::Vec3 player = transform().position();
    const yk::Vec3 lookPoint = player + yk::Vec3(0, heroHeight, 0);
    const yk::Vec3 pivot = player + yk::Vec3(0, heroHeight / 1.2f, 0);
    const yk::Vec3 forward = rotation * yk::axis::kForward;
    yk::Vec3 testPoint = pivot - forward * desDist;
    // The third-person test aims a metre lower and a metre toward world forward.
    if (thirdPersonTest) testPoint += yk::Vec3(0, -1, 1);

    const float dt = time().deltaTime();
    yk::RaycastHit hit;
    const yk::PhysicsWorld* physics = engine().module<yk::PhysicsWorld>();
    if (physics && physics->linecast(lookPoint, testPoint, hit, collisionLayers)) {
        finalDist =
            reachAlongLens(hit, lookPoint, testPoint, pivot, forward, desDist) - offsetFromWall;
        if (curDist < finalDist)
            curDist = lerpClamped(curDist, finalDist, dt * zoomDampening);
        else
            curDist = finalDist;
    } else {
        curDist = lerpClamped(curDist, finalDist, dt * zoomDampening);
    }
    yk::Vec3 lens = pivot - forward * curDist;

    // The shifted third-person test can pass beside a wall straight behind (on one heading)
    // or under a beam above the lens's line; a second test along the sight line itself
    // catches what the first missed.
    if (thirdPersonTest && physics && physics->linecast(lookPoint, lens, hit, collisionLayers)) {
        const float safe =
            reachAlongLens(hit, lookPoint, lens, pivot, forward, curDist) - offsetFromWall;
        if (safe < curDist) {
            curDist = finalDist = safe;
            lens = pivot - forward * curDist;
        }
    }
    return lens;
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
    if (!player || !player->ememyForTarget) return;
    // Upright: the ninja turns to the guard without leaning toward a higher or lower one.
    const yk::Vec3 to = player->ememyForTarget->transform().position() - transform().position();
    if (to.x * to.x + to.z * to.z < 1e-8f) return;
    turnHeroToYaw(std::atan2(to.x, to.z) * yk::math::kRadToDeg);
}

void HeroCamera::ThirdPerson() {
    if (!cam) return;
    turnHeroToTarget();
    updateDesiredDistance();
    const yk::Quat rotation = updateAngles();
    const yk::Vec3 position = wallTestedPosition(rotation, true);
    if (!camInput.doLShift) addPitchInput(virtualInput().touchpad().y);
    const HeroCtrl* player = hCtrl.get();
    if (!player || !player->ememyForTarget) turnHeroToYaw(xAngl);
    turnHeroToTarget();
    cam->transform().setPositionAndRotation(position, rotation);
}

void HeroCamera::Orbit() {
    if (!cam) return;
    updateDesiredDistance();
    const yk::Quat rotation = updateAngles();
    const yk::Vec3 position = wallTestedPosition(rotation, false);
    if (!camInput.doLShift) addPitchInput(pointerPixelsToUnits(input().axis("Mouse Y")));
    cam->transform().setPositionAndRotation(position, rotation);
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
    cam->transform().setPositionAndRotation(position, rotation);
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
        .field("fpsCamDist", &HeroCamera::fpsCamDist)
        .field("useIdleOrbit", &HeroCamera::useIdleOrbit)
        .field("camState", &HeroCamera::camState)
        .field("cam", &HeroCamera::cam)
        .field("hero", &HeroCamera::hero)
        .field("headBone", &HeroCamera::headBone)
        .field("minAngleY", &HeroCamera::minAngleY)
        .field("maxAngleY", &HeroCamera::maxAngleY)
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
        .operation("Orbit", &HeroCamera::Orbit);
}

}  // namespace game
