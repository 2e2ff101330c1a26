/*
 * Connects the render components to the engine: their types and enum names go into the type
 * registry, and loaders for meshes and textures into the assets. setUpRender() does both before it
 * looks at the window flag, so a headless run knows the same types and assets.
 */
#include "RenderTypes.h"

#include "../core/Engine.h"
#include "Billboard.h"
#include "Camera.h"
#include "DirectionalLight.h"
#include "Environment.h"
#include "GltfMeshLoader.h"
#include "Material.h"
#include "MeshRenderer.h"
#include "ParticleSystem.h"
#include "PointLight.h"
#include "Renderer.h"
#include "SkinnedMeshRenderer.h"
#include "Texture.h"
#include "TrailRenderer.h"

namespace yk {

void registerRenderTypes(TypeRegistry& types) {
    // The names stand in the order in which PrimitiveShape declares its values.
    types.addEnum<PrimitiveShape>("PrimitiveShape", {"None", "Box", "Plane", "Sphere", "Capsule"});
    types.addEnum<Shading>("Shading", {"Lit", "Water"});
    types.add<Camera>("Camera");
    types.add<Billboard>("Billboard");
    types.add<MeshRenderer>("MeshRenderer");
    types.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    types.add<DirectionalLight>("DirectionalLight");
    types.add<PointLight>("PointLight");
    types.add<Environment>("Environment");
    types.add<ParticleSystem>("ParticleSystem");
    types.add<TrailRenderer>("TrailRenderer");
}

void registerRenderAssets(Assets& assets) {
    // The loader holds a reference to the assets it is registered with and passes it on, so it
    // must not be called after they are gone.
    assets.setLoader<Mesh>([&assets](const std::string& path, std::string& error) {
        return GltfMeshLoader::load(path, error, &assets);
    });
    assets.setLoader<Texture>(
        [](const std::string& path, std::string& error) { return Texture::load(path, error); });
}

Renderer* setUpRender(Engine& engine, bool withWindow, const WindowOptions& options) {
    registerRenderTypes(engine.types());
    registerRenderAssets(engine.assets());
    if (!withWindow) return nullptr;
    // A second call returns the renderer already there, and its options go unused.
    if (Renderer* existing = engine.module<Renderer>()) return existing;
    return &engine.addModule(std::make_unique<Renderer>(options));
}

}  // namespace yk
