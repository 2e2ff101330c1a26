#pragma once

#include <DetourNavMesh.h>

#include <vector>

#include "../core/Component.h"
#include "../core/MathTypes.h"
#include "../core/TypeInfo.h"

struct dtCrowdAgent;

namespace yk {

class NavigationWorld;

// A character that walks on the level's navigation mesh. While enabled it moves its object
// along the route to its destination each frame, turns toward where it is heading, and
// stops at its stopping distance; other agents steer around it. Without a destination it
// follows its object (moved by root motion or physics) and moves it only as far as the
// crowd pushes it, sideways. A disabled agent neither moves its object nor answers with a
// route.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;

    static void reflect(FieldList<NavMeshAgent>& f);

    // Sends the agent to the point of the mesh nearest `target`. False when the agent is
    // not enabled or the point is off the mesh. Before the level's mesh exists the request
    // is kept and sent once it does.
    bool setDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    // Distance left along the route. Routes are planned at once; while one is still being
    // worked out (no mesh yet, or the crowd replanning) it is the straight distance to the
    // destination, so it reads 0 only at the destination. 0 without a destination or while
    // disabled.
    float remainingDistance() const;
    // Moves the agent at once to the mesh point nearest `point` and drops its route.
    bool warp(const Vec3& point);
    // Halts the agent where it is; its route is kept for resume().
    void stop();
    void resume();
    bool isStopped() const { return stopped_; }
    bool hasPath() const;
    bool pathPending() const;
    Vec3 velocity() const;
    // The route ahead as corner points, starting at the agent.
    std::vector<Vec3> pathCorners() const;
    // Whether the agent stands on the mesh and takes part in the crowd.
    bool onNavMesh() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;

    // Called by the navigation world around each crowd step.
    void joinCrowd();
    void leftCrowd() { crowdIndex_ = -1; }
    void beforeStep();
    void afterStep(float dt);
    void followObject(dtCrowdAgent& ag);

    bool inCrowd() const { return crowdIndex_ >= 0; }
    const dtCrowdAgent* crowdAgent() const;
    dtCrowdAgent* editableCrowdAgent() const;
    bool sendRequest();
    bool planRoute(dtPolyRef targetRef, const Vec3& target);
    bool arrivedNow() const;
    void halt();
    void clearRoute();

    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    Vec3 destination_{0, 0, 0};
    Vec3 lastWritten_{0, 0, 0};
    bool hasDestination_ = false;
    bool requestWaiting_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    bool warnedOffMesh_ = false;
    // Set between a step's two halves while the agent follows its object.
    bool following_ = false;
    Vec3 followedFrom_{0, 0, 0};
};

}  // namespace yk
