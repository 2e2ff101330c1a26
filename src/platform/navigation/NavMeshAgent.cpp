#include "NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>

#include "../core/Engine.h"
#include "../core/Log.h"
#include "../core/MathUtil.h"
#include "../core/SceneObject.h"
#include "NavMesh.h"
#include "NavigationWorld.h"

namespace yk {
namespace {
// Below this an agent counts as at its destination even with a stopping distance of 0
// (Detour slows down toward the end and would otherwise only creep closer).
constexpr float kArrivalTolerance = 0.05f;
// A new destination this close to the current one slides the route's end instead of
// planning afresh, so chasing a moving target keeps a route every frame.
constexpr float kRetargetRange = 1.5f;
// A sideways jump of the object larger than this between frames was made by game code
// placing it; smaller offsets (a body settling, rounding) are overwritten by the agent.
constexpr float kTeleportThreshold = 0.5f;
constexpr float kTurnMinSpeed = 0.05f;
constexpr float kSameTarget = 0.01f;
// Below this a push is rounding, not the crowd's shove.
constexpr float kSamePlace = 1e-4f;
// A replan by the crowd under way is not restarted for a target that stays this near.
constexpr float kRestartRange = 8.0f;
// Below the corridor size the crowd was set up with (256).
constexpr int kMaxRoutePolys = 255;

Vec3 toVec(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

bool isPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

void NavMeshAgent::reflect(FieldList<NavMeshAgent>& f) {
    f.field("speed", &NavMeshAgent::speed);
    f.field("acceleration", &NavMeshAgent::acceleration);
    f.field("angularSpeed", &NavMeshAgent::angularSpeed);
    f.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    f.field("radius", &NavMeshAgent::radius);
    f.field("height", &NavMeshAgent::height);
    f.operation("setDestination", &NavMeshAgent::setDestination);
    f.operation("remainingDistance", &NavMeshAgent::remainingDistance);
    f.operation("warp", &NavMeshAgent::warp);
    f.operation("stop", &NavMeshAgent::stop);
    f.operation("resume", &NavMeshAgent::resume);
    f.operation("isStopped", &NavMeshAgent::isStopped);
    f.operation("hasPath", &NavMeshAgent::hasPath);
    f.operation("pathPending", &NavMeshAgent::pathPending);
    f.operation("velocity", &NavMeshAgent::velocity);
}

void NavMeshAgent::onEnable() {
    world_ = engine().module<NavigationWorld>();
    if (!world_) {
        Log::warning("NavMeshAgent on " + sceneObject().path() +
                     ": no navigation module, the agent stays put");
        return;
    }
    world_->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (world_) world_->removeAgent(*this);
    crowdIndex_ = -1;
    clearRoute();
}

const dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    return inCrowd() ? world_->crowd()->getAgent(crowdIndex_) : nullptr;
}
dtCrowdAgent* NavMeshAgent::editableCrowdAgent() const {
    return inCrowd() ? world_->crowd()->getEditableAgent(crowdIndex_) : nullptr;
}

void NavMeshAgent::clearRoute() {
    hasDestination_ = false;
    requestWaiting_ = false;
    arrived_ = false;
}

void NavMeshAgent::joinCrowd() {
    dtCrowd* crowd = world_ ? world_->crowd() : nullptr;
    if (!crowd || inCrowd()) return;
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = speed;
    params.collisionQueryRange = radius * 12.0f;
    params.pathOptimizationRange = radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.userData = this;
    Vec3 pos = transform().position();
    if (auto onMesh = world_->navMesh()->nearestPoint(pos)) pos = *onMesh;
    crowdIndex_ = crowd->addAgent(&pos.x, &params);
    if (crowdIndex_ < 0) {
        Log::warning("NavMeshAgent on " + sceneObject().path() + ": the crowd is full");
        return;
    }
    lastWritten_ = transform().position();
    if (crowdAgent()->state == DT_CROWDAGENT_STATE_INVALID && !warnedOffMesh_) {
        warnedOffMesh_ = true;
        Log::warning("NavMeshAgent on " + sceneObject().path() + " is off the navigation mesh");
    }
    if (hasDestination_) requestWaiting_ = true;
}

bool NavMeshAgent::onNavMesh() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    if (!isActiveAndEnabled() || !world_) return false;
    if (!inCrowd()) {
        // The mesh is not there yet: keep the request for when it is.
        destination_ = target;
        hasDestination_ = true;
        requestWaiting_ = true;
        return true;
    }
    const auto onMesh = world_->navMesh()->nearestPoint(target);
    if (!onMesh) return false;
    destination_ = *onMesh;
    hasDestination_ = true;
    requestWaiting_ = true;
    return sendRequest();
}

bool NavMeshAgent::sendRequest() {
    dtCrowdAgent* ag = editableCrowdAgent();
    if (!ag) return false;
    requestWaiting_ = false;
    const NavMesh& mesh = *world_->navMesh();
    dtPolyRef ref = 0;
    Vec3 target = destination_;
    const float extents[3] = {NavMesh::kSearchHorizontal, NavMesh::kSearchVertical,
                              NavMesh::kSearchHorizontal};
    mesh.query().findNearestPoly(&destination_.x, extents, &mesh.filter(), &ref, &target.x);
    if (!ref) {
        hasDestination_ = false;
        return false;
    }
    destination_ = target;
    const float moved = glm::distance(toVec(ag->targetPos), target);
    if (isPending(ag->targetState) && moved < kRestartRange) return true;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && moved < kRetargetRange) {
        // An unreachable target moved a little stays unreachable.
        if (ag->partial) return true;
        ag->corridor.moveTargetPosition(&target.x, &mesh.query(), &mesh.filter());
        if (glm::distance(toVec(ag->corridor.getTarget()), target) < kSameTarget) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            return true;
        }
    }
    return planRoute(ref, target);
}

bool NavMeshAgent::planRoute(dtPolyRef targetRef, const Vec3& target) {
    // The crowd's own planner shares 100 search steps a frame among all agents, which leaves
    // a crowd of guards without routes for seconds. Routes are planned here at once instead
    // and handed to the crowd as if its planner had found them; the crowd still replans
    // when a route breaks or ends short of the target.
    dtCrowdAgent* ag = editableCrowdAgent();
    const NavMesh& mesh = *world_->navMesh();
    const dtPolyRef start = ag->corridor.getFirstPoly();
    dtPolyRef polys[kMaxRoutePolys];
    int count = 0;
    if (!start ||
        dtStatusFailed(mesh.query().findPath(start, targetRef, ag->npos, &target.x, &mesh.filter(),
                                             polys, &count, kMaxRoutePolys)) ||
        count == 0)
        return world_->crowd()->requestMoveTarget(crowdIndex_, targetRef, &target.x);
    Vec3 end = target;
    const bool reachesTarget = polys[count - 1] == targetRef;
    if (!reachesTarget)
        mesh.query().closestPointOnPoly(polys[count - 1], &target.x, &end.x, nullptr);
    ag->corridor.setCorridor(&end.x, polys, count);
    ag->boundary.reset();
    ag->partial = !reachesTarget;
    ag->targetRef = targetRef;
    dtVcopy(ag->targetPos, &target.x);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!isActiveAndEnabled() || !hasDestination_) return 0.0f;
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || requestWaiting_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        const Vec3 from = ag ? toVec(ag->npos) : transform().position();
        return glm::distance(from, destination_);
    }
    if (ag->corridor.getPathCount() == 0) return 0.0f;
    return world_->navMesh()->straightPathLength(toVec(ag->npos), toVec(ag->corridor.getTarget()),
                                                 ag->corridor.getPath(),
                                                 ag->corridor.getPathCount());
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0)
        return {};
    return world_->navMesh()->straightPath(toVec(ag->npos), toVec(ag->corridor.getTarget()),
                                           ag->corridor.getPath(), ag->corridor.getPathCount());
}

bool NavMeshAgent::arrivedNow() const {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || !hasDestination_ || requestWaiting_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return false;
    const float limit = std::max(stoppingDistance, kArrivalTolerance);
    // The crowd's look-ahead corners give a cheap lower bound; the full route is measured
    // only when that bound is already within reach.
    float ahead = 0;
    Vec3 at = toVec(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = toVec(&ag->cornerVerts[i * 3]);
        ahead += glm::distance(at, corner);
        at = corner;
    }
    if (ag->ncorners == 0) ahead = glm::distance(toVec(ag->npos), toVec(ag->corridor.getTarget()));
    if (ahead > limit) return false;
    const bool exact =
        ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    return exact || remainingDistance() <= limit;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = crowdAgent();
    return isActiveAndEnabled() && hasDestination_ && !requestWaiting_ && ag &&
           ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    if (!isActiveAndEnabled() || !hasDestination_) return false;
    const dtCrowdAgent* ag = crowdAgent();
    return requestWaiting_ || !ag || isPending(ag->targetState);
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag && isActiveAndEnabled() ? toVec(ag->vel) : Vec3(0);
}

void NavMeshAgent::halt() {
    if (dtCrowdAgent* ag = editableCrowdAgent()) {
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

void NavMeshAgent::stop() {
    stopped_ = true;
    halt();
}

void NavMeshAgent::resume() {
    stopped_ = false;
}

bool NavMeshAgent::warp(const Vec3& point) {
    if (!isActiveAndEnabled() || !world_ || !world_->navMesh()) return false;
    const auto onMesh = world_->navMesh()->nearestPoint(point);
    if (!onMesh) return false;
    if (inCrowd()) world_->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    clearRoute();
    transform().setPosition(*onMesh);
    joinCrowd();
    return true;
}

void NavMeshAgent::beforeStep() {
    dtCrowdAgent* ag = editableCrowdAgent();
    if (!ag) return;
    if (!hasDestination_) return followObject(*ag);
    const Vec3 offset = transform().position() - lastWritten_;
    if (glm::length(Vec2(offset.x, offset.z)) > kTeleportThreshold) {
        // Game code placed the object elsewhere: the agent goes with it, route and all.
        world_->crowd()->removeAgent(crowdIndex_);
        crowdIndex_ = -1;
        joinCrowd();
        ag = editableCrowdAgent();
        if (!ag) return;
    }
    const bool endBehind = hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                           !ag->partial &&
                           glm::distance(toVec(ag->targetPos), destination_) > kSameTarget;
    if (requestWaiting_ || endBehind) sendRequest();
    arrived_ = arrivedNow();

    const float maxSpeed = (stopped_ || arrived_) ? 0.0f : std::max(speed, 0.0f);
    dtCrowdAgentParams& p = ag->params;
    if (p.maxSpeed != maxSpeed || p.maxAcceleration != acceleration || p.radius != radius ||
        p.height != height) {
        dtCrowdAgentParams next = p;
        next.maxSpeed = maxSpeed;
        next.maxAcceleration = std::max(acceleration, 0.0f);
        next.radius = std::max(radius, 0.0f);
        next.height = std::max(height, 0.01f);
        next.collisionQueryRange = next.radius * 12.0f;
        next.pathOptimizationRange = next.radius * 30.0f;
        world_->crowd()->updateAgentParameters(crowdIndex_, &next);
    }
    if (stopped_ || arrived_) halt();
}

void NavMeshAgent::followObject(dtCrowdAgent& ag) {
    // Whatever moves the object (root motion, physics) leads; the agent stands where the
    // object is, on the mesh below it, so that the others steer round it.
    const Vec3 at = transform().position();
    const Vec3 offset = at - toVec(ag.npos);
    const NavMesh& mesh = *world_->navMesh();
    bool placed = false;
    if (ag.state == DT_CROWDAGENT_STATE_WALKING &&
        glm::length(Vec2(offset.x, offset.z)) <= kTeleportThreshold) {
        placed = ag.corridor.movePosition(&at.x, &mesh.query(), &mesh.filter());
        if (placed) dtVcopy(ag.npos, ag.corridor.getPos());
    }
    if (!placed) {
        world_->crowd()->removeAgent(crowdIndex_);
        crowdIndex_ = -1;
        joinCrowd();
    }
    halt();
    following_ = true;
    if (const dtCrowdAgent* now = crowdAgent()) followedFrom_ = toVec(now->npos);
}

void NavMeshAgent::afterStep(float dt) {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    if (following_) {
        following_ = false;
        // Only the crowd's push moves it: the others shoving past. Its height is its own.
        const Vec3 push = toVec(ag->npos) - followedFrom_;
        Transform& t = transform();
        if (glm::length(Vec2(push.x, push.z)) > kSamePlace)
            t.setPosition(t.position() + Vec3(push.x, 0, push.z));
        lastWritten_ = t.position();
        return;
    }
    if (!arrived_ && arrivedNow()) {
        arrived_ = true;
        halt();
    }
    const Vec3 pos = toVec(ag->npos);
    Transform& t = transform();
    if (pos != lastWritten_) t.setPosition(pos);
    lastWritten_ = pos;

    const Vec3 heading(ag->vel[0], 0.0f, ag->vel[2]);
    if (glm::length(heading) > kTurnMinSpeed && angularSpeed > 0) {
        const Quat facing = math::lookRotation(glm::normalize(heading));
        t.setRotation(math::rotateTowards(t.rotation(), facing, angularSpeed * dt));
    }
}

}  // namespace yk
