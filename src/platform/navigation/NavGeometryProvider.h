#pragma once

#include "NavGeometry.h"

namespace yk {

// A component that contributes static walkable geometry (floors, walls, props) to the
// navigation mesh of the level it sits in. NavMeshSurface asks every provider below it.
class NavGeometryProvider {
public:
    virtual ~NavGeometryProvider() = default;
    virtual void appendNavGeometry(NavGeometry& out) const = 0;
};

}  // namespace yk
