#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "NavGeometry.h"
#include "NavMeshSettings.h"

namespace yk {

// Bakes Detour navigation mesh data from level triangles with Recast (one tile covering the
// whole level).
class NavMeshBuilder {
public:
    // The serialised mesh data, or empty with `error` set when nothing walkable came out or
    // the settings make no sense.
    static std::vector<uint8_t> build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                      std::string& error);
};

}  // namespace yk
