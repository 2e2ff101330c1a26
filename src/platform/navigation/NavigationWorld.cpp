/*
 * Owns the Detour crowd that moves the agents over the current mesh. Setting or clearing the mesh
 * rebuilds the crowd, and the listed agents leave the old one and join the new one. The agent list
 * outlives each crowd, so agents may register before there is a mesh.
 */
#include "NavigationWorld.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "../core/Log.h"
#include "NavMesh.h"
#include "NavMeshAgent.h"

namespace yk {
namespace {
// Sizes the crowd's neighbour grid; agents wider than this still work, only slower.
constexpr float kMaxAgentRadius = 1.0f;
}  // namespace

NavigationWorld::NavigationWorld() = default;

NavigationWorld::~NavigationWorld() {
    // Agents can outlive the module, so their back pointers are cut before the crowd goes.
    for (NavMeshAgent* a : agents_) {
        a->leftCrowd();
        a->world_ = nullptr;
    }
    dtFreeCrowd(crowd_);
}

void NavigationWorld::setNavMesh(std::shared_ptr<NavMesh> mesh, const void* owner) {
    mesh_ = std::move(mesh);
    meshOwner_ = owner;
    rebuildCrowd();
}

void NavigationWorld::clearNavMesh(const void* owner) {
    // If surface B has set its mesh since A did, A's late call must not remove B's.
    if (owner != meshOwner_) return;
    mesh_.reset();
    meshOwner_ = nullptr;
    rebuildCrowd();
}

void NavigationWorld::rebuildCrowd() {
    // A crowd is bound to one mesh at init, so a new mesh needs a new crowd, and slots in the old
    // one mean nothing afterwards.
    for (NavMeshAgent* a : agents_) a->leftCrowd();
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    if (!mesh_) return;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, &mesh_->detour())) {
        Log::error("Navigation: could not set up the crowd");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Copied first, so the parameters not set below keep Detour's defaults.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    for (NavMeshAgent* a : agents_) a->joinCrowd();
}

void NavigationWorld::addAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
    agent.joinCrowd();
}

void NavigationWorld::removeAgent(NavMeshAgent& agent) {
    // The slot is released first, while crowdIndex_ still refers to it.
    if (crowd_ && agent.inCrowd()) crowd_->removeAgent(agent.crowdIndex_);
    agent.leftCrowd();
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavigationWorld::afterUpdate(Engine&, float dt) {
    if (!crowd_ || dt <= 0) return;
    // All agents prepare before the single step, since the crowd steers them around one another.
    for (NavMeshAgent* a : agents_) a->beforeStep();
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) a->afterStep(dt);
}

std::optional<Vec3> NavigationWorld::nearestPoint(const Vec3& point) const {
    if (!mesh_) return std::nullopt;
    return mesh_->nearestPoint(point);
}

NavPath NavigationWorld::findPath(const Vec3& from, const Vec3& to) const {
    if (!mesh_) return {};
    return mesh_->findPath(from, to);
}

NavDebugGeometry NavigationWorld::debugGeometry(bool withMesh) const {
    NavDebugGeometry out;
    if (!mesh_) return out;
    if (withMesh) out.addMesh(*mesh_);
    for (const NavMeshAgent* a : agents_) out.addPath(a->pathCorners(), Color{1.0f, 0.6f, 0.1f, 1});
    return out;
}

}  // namespace yk
