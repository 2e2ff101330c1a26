#pragma once

#include <vector>

#include "../core/MathTypes.h"

namespace yk {

class NavMesh;

// Lines and triangles for the renderer's debug overlay: the mesh's polygons and outlines,
// and each agent's route.
struct NavDebugGeometry {
    struct Line {
        Vec3 from, to;
        Color color;
    };
    struct Triangle {
        Vec3 a, b, c;
        Color color;
    };
    std::vector<Line> lines;
    std::vector<Triangle> triangles;

    // Appends the mesh as Detour's debug drawer paints it.
    void addMesh(const NavMesh& mesh);
    void addPath(const std::vector<Vec3>& corners, const Color& color);
};

}  // namespace yk
