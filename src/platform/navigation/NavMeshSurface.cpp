/*
 * Turns the level geometry and the settings into a mesh and lends it to the navigation module
 * while the surface is enabled. onStart runs rebuild, which gathers, loads or bakes; later
 * onEnable and onDisable calls just hand over or withdraw the mesh kept in mesh_. Geometry added
 * after that has no effect until rebuild is called again.
 */
#include "NavMeshSurface.h"

#include <filesystem>

#include "../core/Engine.h"
#include "../core/Log.h"
#include "../core/SceneObject.h"
#include "NavGeometryProvider.h"
#include "NavMesh.h"
#include "NavigationWorld.h"

namespace yk {

void NavMeshSurface::reflect(FieldList<NavMeshSurface>& f) {
    f.field("settings", &NavMeshSurface::settings);
    f.field("cacheFile", &NavMeshSurface::cacheFile);
    f.operation("rebuild", &NavMeshSurface::rebuild);
}

NavGeometry NavMeshSurface::gatherGeometry() const {
    // Starts from a copy, so repeated rebuilds don't pile provider triangles onto extra_.
    NavGeometry geometry = extra_;
    std::vector<Component*> components;
    sceneObject().getComponentsInChildren<Component>(components, true);
    for (Component* c : components)
        if (auto* provider = dynamic_cast<NavGeometryProvider*>(c))
            provider->appendNavGeometry(geometry);
    return geometry;
}

bool NavMeshSurface::rebuild() {
    auto* world = engine().module<NavigationWorld>();
    if (!world) {
        Log::warning("NavMeshSurface on " + sceneObject().path() + ": no navigation module");
        return false;
    }
    const std::string path = cachePath();
    std::unique_ptr<NavMesh> mesh =
        NavMeshCache::loadOrBake(gatherGeometry(), settings, path, &origin_);
    // A failed bake leaves the previous mesh_ in place, here and in the module.
    if (!mesh) return false;
    mesh_ = std::move(mesh);
    // A disabled surface just keeps the new mesh; onEnable hands it over later.
    if (isActiveAndEnabled()) world->setNavMesh(mesh_, this);
    return true;
}

std::string NavMeshSurface::cachePath() const {
    if (cacheFile.empty()) return "";
    const std::filesystem::path file(cacheFile);
    if (file.is_absolute()) return cacheFile;
    // The save folder is writable on every platform (the data folder is not on a phone), and
    // each test run and scenario has its own.
    const std::filesystem::path saveDir =
        std::filesystem::path(engine().prefs().path()).parent_path();
    // With preferences in /save/a/prefs and cacheFile "one.nav" this gives
    // /save/a/navcache/one.nav.
    return (saveDir / "navcache" / file).string();
}

void NavMeshSurface::onStart() {
    rebuild();
}

void NavMeshSurface::onEnable() {
    if (!mesh_) return;
    if (auto* world = engine().module<NavigationWorld>()) world->setNavMesh(mesh_, this);
}

void NavMeshSurface::onDisable() {
    if (auto* world = engine().module<NavigationWorld>()) world->clearNavMesh(this);
}

}  // namespace yk
