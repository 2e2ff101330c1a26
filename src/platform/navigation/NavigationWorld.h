#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "../core/EngineModule.h"
#include "../core/MathTypes.h"
#include "NavDebugGeometry.h"
#include "NavPath.h"

class dtCrowd;

namespace yk {

class NavMesh;
class NavMeshAgent;

// The navigation subsystem: the level's mesh and the crowd of agents walking on it. After
// each frame's updates it steps the crowd once and moves every agent's object.
class NavigationWorld : public EngineModule {
public:
    static constexpr int kMaxAgents = 256;

    NavigationWorld();
    ~NavigationWorld() override;
    const char* name() const override { return "Navigation"; }
    void afterUpdate(Engine& engine, float dt) override;

    // The mesh agents walk on. Agents already enabled join it at once; `owner` marks who
    // may take it away again with clearNavMesh.
    void setNavMesh(std::shared_ptr<NavMesh> mesh, const void* owner = nullptr);
    void clearNavMesh(const void* owner);
    const NavMesh* navMesh() const { return mesh_.get(); }

    // Queries on the current mesh; nothing (or no route) without one.
    std::optional<Vec3> nearestPoint(const Vec3& point) const;
    NavPath findPath(const Vec3& from, const Vec3& to) const;

    // The mesh (when `withMesh`) and every agent's route ahead, for a debug overlay.
    NavDebugGeometry debugGeometry(bool withMesh = true) const;

    const std::vector<NavMeshAgent*>& agents() const { return agents_; }
    dtCrowd* crowd() const { return crowd_; }

    // Kept up by the agents as they are enabled and disabled.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

private:
    void rebuildCrowd();

    std::shared_ptr<NavMesh> mesh_;
    const void* meshOwner_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace yk
