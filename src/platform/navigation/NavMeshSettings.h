#pragma once

#include "../core/TypeInfo.h"

namespace yk {

// How a level's navigation mesh is baked: the size of the walking characters and the
// resolution of the voxel grid Recast works on. Lengths in metres, slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Regions smaller than this many square cells are dropped (stray ledges, table tops).
    float minRegionArea = 8.0f;

    static void reflect(FieldList<NavMeshSettings>& f) {
        f.field("agentRadius", &NavMeshSettings::agentRadius);
        f.field("agentHeight", &NavMeshSettings::agentHeight);
        f.field("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
        f.field("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
        f.field("cellSize", &NavMeshSettings::cellSize);
        f.field("cellHeight", &NavMeshSettings::cellHeight);
        f.field("minRegionArea", &NavMeshSettings::minRegionArea);
    }
};

}  // namespace yk
