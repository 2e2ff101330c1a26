#pragma once

#include <memory>
#include <string>

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "NavGeometry.h"
#include "NavMeshCache.h"
#include "NavMeshSettings.h"

namespace yk {

class NavMesh;

// The level's navigation mesh. On first activation it gathers the static geometry below its
// object (every NavGeometryProvider, plus triangles given from code), reads the cached mesh
// or bakes a new one, and hands it to the navigation module.
class NavMeshSurface : public Component {
public:
    NavMeshSettings settings;
    // Cache file name, kept in "navcache/" of the save folder (an absolute path is used as it
    // is); empty: always bake.
    std::string cacheFile;

    static void reflect(FieldList<NavMeshSurface>& f);

    // Triangles the level gives from code, baked along with the providers' geometry.
    void addGeometry(const NavGeometry& geometry) { extra_.append(geometry); }
    // Gathers, loads or bakes again and replaces the module's mesh. False when no mesh came out.
    bool rebuild();
    NavGeometry gatherGeometry() const;

    const std::shared_ptr<NavMesh>& navMesh() const { return mesh_; }
    NavMeshCache::Origin lastOrigin() const { return origin_; }
    // Where the cache file goes ("" without one).
    std::string cachePath() const;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    NavGeometry extra_;
    std::shared_ptr<NavMesh> mesh_;
    NavMeshCache::Origin origin_ = NavMeshCache::Origin::Baked;
};

}  // namespace yk
