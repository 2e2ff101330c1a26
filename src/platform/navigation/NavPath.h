#pragma once

#include <vector>

#include "../core/MathTypes.h"

namespace yk {

// A walkable route on the navigation mesh: the corner points from start to end.
struct NavPath {
    enum class Status {
        None,     // no route: a point is off the mesh
        Partial,  // the end cannot be reached; the route ends as near to it as possible
        Complete,
    };
    Status status = Status::None;
    std::vector<Vec3> corners;

    bool found() const { return status != Status::None; }
    // Length along the corners; 0 without a route.
    float length() const {
        float sum = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            sum += glm::distance(corners[i - 1], corners[i]);
        return sum;
    }
};

}  // namespace yk
