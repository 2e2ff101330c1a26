#pragma once

#include <string>

#include "Window.h"

namespace yk {

class Assets;
class Engine;
class Renderer;
class TypeRegistry;

// Registers Camera, MeshRenderer, SkinnedMeshRenderer, DirectionalLight, Environment,
// ParticleSystem, TrailRenderer and the PrimitiveShape names.
void registerRenderTypes(TypeRegistry& types);
// Lets scene files name meshes ("models/x.glb" as a Mesh) and textures ("images/x.png").
void registerRenderAssets(Assets& assets);
// Types and asset loaders always; the window and the Renderer module only with a screen.
// Returns the renderer, or null for headless runs.
Renderer* setUpRender(Engine& engine, bool withWindow, const WindowOptions& options = {});

}  // namespace yk
