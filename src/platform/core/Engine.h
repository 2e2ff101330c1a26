#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../input/Input.h"
#include "../input/VirtualInput.h"
#include "Application.h"
#include "Assets.h"
#include "BehaviourList.h"
#include "EngineModule.h"
#include "EventRecorder.h"
#include "Preferences.h"
#include "Random.h"
#include "RoutineScheduler.h"
#include "Scene.h"
#include "SceneManager.h"
#include "Time.h"
#include "TypeRegistry.h"

namespace yk {

struct EngineConfig {
    bool headless = true;
    std::string dataDir = "assets";
    std::string saveDir;  // empty: Preferences::defaultDirectory()
    uint32_t seed = 1;
};

// Owns the frame loop, the scenes and the engine services. One engine is current at a time
// (Engine::current()); game code reaches it through its components.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    VirtualInput& virtualInput() { return virtualInput_; }
    Preferences& prefs() { return prefs_; }
    Application& app() { return app_; }
    Assets& assets() { return assets_; }
    TypeRegistry& types() { return types_; }
    EventRecorder& events() { return events_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // Modules run in the order they were added.
    template <class M>
    M& addModule(std::unique_ptr<M> module) {
        M& ref = *module;
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class M>
    M* module() const {
        for (auto& m : modules_)
            if (auto* p = dynamic_cast<M*>(m.get())) return p;
        return nullptr;
    }

    // One frame of `realDelta` seconds, in the documented order.
    void runFrame(double realDelta);
    // Seconds the last frame spent before drawing: input, physics, behaviours, animation
    // (for the frame overlay).
    double lastSimulationSeconds() const { return simulationSeconds_; }

    // Objects: lookup among every running scene (active objects only, like the game expects).
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* findObjectOfType() const;

    // A copy of `original` (a template or a live object) with every field copied and every
    // reference into it redirected to the copy. Placed at the given world pose, under
    // `parent` when given (else as a root of the active scene).
    SceneObject* instantiate(const SceneObject& original, const Vec3& position,
                             const Quat& rotation, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // Destroyed at the end of this frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    void dontDestroyOnLoad(SceneObject& object);

    // Lists and state of the frame loop, used by scene objects and components.
    void componentWentLive(Component& c);
    void componentWentDormant(Component& c);
    void componentCreated(Component& c);
    void appPaused(bool paused);

    const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& templateScene() { return *templates_; }
    // Where copies are built before they are placed; nothing in it runs.
    Scene& stagingScene() { return *staging_; }

    // Tears down every object of a scene (end of frame or engine shutdown).
    void destroySceneObjects(Scene& scene);

    bool inFrame() const { return inFrame_; }

private:
    void runPendingStarts();
    void flushDestroyed();
    void forEachRunningScene(const std::function<bool(Scene&)>& fn) const;

    EngineConfig config_;
    Time time_;
    Random random_;
    Input input_;
    VirtualInput virtualInput_;
    Preferences prefs_;
    EventRecorder events_{time_};
    Application app_;
    Assets assets_;
    TypeRegistry types_;
    RoutineScheduler routines_{time_};
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<Scene> staging_;
    SceneManager scenes_;

    BehaviourList update_{0};
    BehaviourList lateUpdate_{1};
    BehaviourList fixedStep_{2};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool inFrame_ = false;
    double simulationSeconds_ = 0;
    Engine* previous_ = nullptr;
};

template <class T>
T* Engine::findObjectOfType() const {
    T* found = nullptr;
    forEachRunningScene([&](Scene& s) {
        for (auto& root : s.roots())
            if ((found = root->getComponentInChildren<T>())) return false;
        return true;
    });
    return found;
}

}  // namespace yk
