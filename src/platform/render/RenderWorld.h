#pragma once

#include <algorithm>
#include <vector>

namespace yk {

class Camera;
class DirectionalLight;
class Environment;
class MeshRenderer;
class ParticleSystem;
class PointLight;
class SkinnedMeshRenderer;
class TrailRenderer;

// Everything that is drawn this frame: components join in onEnable and leave in onDisable.
class RenderWorld {
public:
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
    std::vector<PointLight*> pointLights;
    std::vector<Environment*> environments;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;

    template <class T>
    static void join(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void leave(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
};

class Engine;
// The world of the engine's renderer, or null when there is none (headless runs).
RenderWorld* renderWorldOf(Engine& engine);

}  // namespace yk
