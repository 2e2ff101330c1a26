#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

// Where the ninja gets in a level on his own, beyond walking its navigation mesh: from the foot
// of a climb that tops out (a ledge he can pull himself over, a climbing wall) to its top, and
// from one end of a beam to the other (both ways). Water needs no crossing of its own: its
// floor and slipways are on the mesh.
namespace levelreach {

struct Crossing {
    std::string what;
    yk::Vec3 from, to;
};

inline bool isClimbable(const std::string& name) {
    return name == "climbObject" || name == "climbObjectOh" || name == "climbObjectTop" ||
           name == "climbObjectTopOh" || name == "climbWall" || name == "climbArea";
}

inline bool isClimbOver(const std::string& name) {
    return name == "climbObjectTop" || name == "climbObjectTopOh" || name == "climbWall";
}

// A box on the climbing layer that is no climbable: a beam, its longer side its walkway.
inline bool isBeam(const yk::SceneObject& o) {
    return o.layer() == 9 && !isClimbable(o.name()) && o.getComponent<yk::BoxCollider>();
}

inline yk::Vec3 flatForward(const yk::SceneObject& o) {
    yk::Vec3 f = o.transform().forward();
    f.y = 0;
    return glm::length(f) > 1e-3f ? glm::normalize(f) : yk::Vec3(0, 0, 1);
}

inline void collectCrossings(yk::SceneObject& o, const yk::PhysicsWorld& physics,
                             std::vector<Crossing>& out) {
    const yk::Transform& t = o.transform();
    if (o.layer() == 9 && isClimbOver(o.name())) {
        const yk::Vec3 forward = flatForward(o);
        // The foot: on whatever floor lies below the spot before the face.
        const yk::Vec3 before = t.position() - forward * 0.9f - yk::Vec3(0, 0.5f, 0);
        yk::RaycastHit floor;
        if (physics.raycast(before, yk::Vec3(0, -1, 0), floor, 20.0f))
            out.push_back({o.path(), floor.point, t.position() + forward * 0.6f});
    } else if (isBeam(o)) {
        const yk::Vec3 scale = t.lossyScale();
        const yk::Vec3 axis = scale.z >= scale.x ? t.forward() : t.right();
        const float half = std::max(scale.x, scale.z) / 2 + 0.6f;
        const yk::Vec3 a = t.position() + axis * half, b = t.position() - axis * half;
        out.push_back({o.path(), a, b});
        out.push_back({o.path(), b, a});
    }
    for (size_t i = 0; i < t.childCount(); ++i) collectCrossings(t.childObject(i), physics, out);
}

// Whether the mesh leads from somewhere already reached to `goal`, ending by it.
inline bool walkable(const yk::NavigationWorld& nav, const std::vector<yk::Vec3>& reached,
                     const yk::Vec3& goal) {
    for (const yk::Vec3& from : reached) {
        const yk::NavPath path = nav.findPath(from, goal);
        if (path.status == yk::NavPath::Status::Complete && !path.corners.empty() &&
            glm::length(path.corners.back() - goal) < 0.6f)
            return true;
    }
    return false;
}

// Everywhere reached from `start`: it, and the landing of every crossing whose beginning is
// walkable from somewhere reached, until no more is gained. `unlanded` collects the crossings
// that lead nowhere on the mesh.
inline std::vector<yk::Vec3> reachedFrom(const yk::NavigationWorld& nav, const yk::Vec3& start,
                                         const std::vector<Crossing>& crossings,
                                         std::vector<std::string>* unlanded = nullptr) {
    std::vector<yk::Vec3> reached = {start};
    std::vector<bool> taken(crossings.size(), false);
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < crossings.size(); ++i) {
            if (taken[i] || !walkable(nav, reached, crossings[i].from)) continue;
            taken[i] = more = true;
            if (const auto landing = nav.nearestPoint(crossings[i].to))
                reached.push_back(*landing);
            else if (unlanded)
                unlanded->push_back(crossings[i].what);
        }
    }
    return reached;
}

}  // namespace levelreach
