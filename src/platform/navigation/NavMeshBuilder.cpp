/*
 * Turns level triangles into a single Detour tile by running Recast's stages in a fixed order:
 * voxelise, filter, compact, erode, split into regions, trace outlines, build polygons and height
 * detail, then serialise. Each stage works on what an earlier one produced. Settings are checked
 * before the grid is allocated, and a failing stage returns an empty vector with the reason in
 * `error`. The intermediate Recast objects sit in owning pointers, so those early returns release
 * them.
 */
#include "NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "../core/Log.h"

namespace yk {
namespace {

// Sends Recast's own complaints to the game log instead of dropping them.
class RecastLogContext : public rcContext {
public:
    // True switches logging on; otherwise rcContext would return before it reaches doLog.
    RecastLogContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Warnings and progress messages are dropped here; errors alone reach the log.
        if (category == RC_LOG_ERROR) Log::error("Recast: " + std::string(msg, size_t(len)));
    }
};

// Recast objects come from its own allocator and must go back through the matching free function,
// not `delete`.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

bool settingsValid(const NavMeshSettings& s, std::string& error) {
    const bool positive = s.agentRadius >= 0 && s.agentHeight > 0 && s.agentMaxClimb >= 0 &&
                          s.cellSize > 0 && s.cellHeight > 0 && s.minRegionArea >= 0;
    // An infinite cell size passes the sign tests above, and a NaN slope would pass both range
    // comparisons below, since comparisons with NaN are false.
    const bool finite = std::isfinite(s.agentRadius) && std::isfinite(s.agentHeight) &&
                        std::isfinite(s.agentMaxClimb) && std::isfinite(s.agentMaxSlope) &&
                        std::isfinite(s.cellSize) && std::isfinite(s.cellHeight);
    if (!positive || !finite || s.agentMaxSlope < 0 || s.agentMaxSlope > 90)
        return error = "navigation mesh settings out of range", false;
    return true;
}

}  // namespace

std::vector<uint8_t> NavMeshBuilder::build(const NavGeometry& geometry,
                                           const NavMeshSettings& settings, std::string& error) {
    if (!settingsValid(settings, error)) return {};
    if (geometry.empty()) return error = "no level geometry to bake", std::vector<uint8_t>{};

    RecastLogContext ctx;
    const float* verts = geometry.vertices().data();
    const int nverts = geometry.vertexCount();
    const int* tris = geometry.indices().data();
    const int ntris = geometry.triangleCount();

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Converts world sizes to whole cells, rounding against the agent: height and radius up, climb
    // down. With ch 0.2 and cs 0.3, a height of 1.9 becomes 10 cells, a climb of 0.5 becomes 2 and
    // a radius of 0.5 becomes 2.
    cfg.walkableHeight = int(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(settings.agentRadius / cfg.cs));
    // Twelve world units expressed in cells, for example 48 at a cell size of 0.25.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both region areas count cells, not square units, so their real size shrinks with the cell
    // size: 400 cells cover 25 square units at a cell size of 0.25.
    cfg.minRegionArea = int(settings.minRegionArea);
    cfg.mergeRegionArea = 400;
    // Six is the most vertices Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken as double because two int sides could overflow: 50000 by 50000 is
    // already 2.5 billion. A grid of 8000 by 8000 just passes.
    if (cfg.width <= 0 || cfg.height <= 0 || double(cfg.width) * cfg.height > 64.0e6)
        return error = "level too large for the navigation cell size", std::vector<uint8_t>{};

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return error = "could not allocate the voxel grid", std::vector<uint8_t>{};

    // Marking only sets triangles that are flat enough, so the rest must start as null. They are
    // still rasterised and act as obstacles.
    std::vector<unsigned char> areas(size_t(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return error = "could not rasterise the level", std::vector<uint8_t>{};

    // This filter can make spans walkable again while the next two only take walkability away, so
    // it runs first and its spans still get the ledge and headroom checks.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return error = "could not build the compact heightfield", std::vector<uint8_t>{};
    // The compact form no longer needs the voxel grid, so its memory is released before the later
    // stages allocate theirs.
    solid.reset();
    // Erosion pulls the walkable area back from walls by the agent's radius, so that its centre
    // can follow the mesh edge. The region split needs the distance field built just before it;
    // the 0 means no tile border, as there is one tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return error = "could not partition the walkable area", std::vector<uint8_t>{};

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return error = "could not trace the walkable outlines", std::vector<uint8_t>{};
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        return error = "could not build the polygon mesh", std::vector<uint8_t>{};
    // Height detail samples the compact heightfield again, so `chf` has to live until here.
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return error = "could not build the height detail", std::vector<uint8_t>{};
    // Recast treats an empty mesh as success, so a level with nothing but steep slopes gets this
    // far without an error.
    if (poly->npolys == 0)
        return error = "no walkable surface in the level", std::vector<uint8_t>{};

    // Detour's filter matches polygons by flag bits and passes over those with none. The flag must
    // be set before the area is reset to 0, or the comparison would fail for each polygon.
    for (int i = 0; i < poly->npolys; ++i) {
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        if (poly->areas[i] == RC_WALKABLE_AREA) poly->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    // These are borrowed pointers: `poly` and `detail` must outlive the dtCreateNavMeshData call.
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these in world units, unlike the cell counts in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Detour's vertex indices are 16 bits wide, so a mesh with 65535 or more vertices is refused
    // here.
    if (!dtCreateNavMeshData(&params, &data, &size))
        return error = "the level's navigation mesh exceeds Detour's limits",
               std::vector<uint8_t>{};
    // Detour allocated the block, so the bytes are copied out and the block goes back through
    // dtFree.
    std::vector<uint8_t> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace yk
