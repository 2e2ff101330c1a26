#pragma once

#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SceneLoader.h"

namespace yk {

class Engine;
class Scene;

// Progress of a background scene load. The file is read on a worker thread; the objects are
// built on the main thread at the start of the first frame after it is read.
struct SceneLoadProgress {
    std::string name;
    float progress = 0;  // 0..0.9 while reading, 1 when the scene is running
    bool isDone = false;
    bool failed = false;
};

// Scenes by name (assets/scenes/<Name>.json). One game scene runs at a time; loading another
// replaces it at the start of the next frame, and objects marked to survive scene loads stay.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Replaces the running scene at the start of the next frame.
    void loadScene(const std::string& name);
    // Reads in the background; the scene replaces the running one as soon as it is ready.
    std::shared_ptr<SceneLoadProgress> loadSceneAsync(const std::string& name);
    // Builds and starts a scene now (start-up, tests). False with `error` if the file is bad;
    // the running scene is then kept.
    bool loadNow(const std::string& name, std::string& error);
    bool loadFromJson(const std::string& name, const nlohmann::json& doc, std::string& error);

    Scene* activeScene() const { return active_.get(); }
    const std::string& activeName() const;
    bool exists(const std::string& name) const;
    std::string fileOf(const std::string& name) const { return "scenes/" + name + ".json"; }

    SceneLoader& loader() { return loader_; }
    // Headless runs read background scenes on the main thread, so that the frame a scene
    // arrives in never depends on thread timing and replays match.
    void setDeterministic(bool on) { deterministic_ = on; }

    // Engine side: carries out pending loads (start of frame).
    void processPending();
    void shutdown();

private:
    bool activate(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots);

    Engine& engine_;
    SceneLoader loader_;
    std::unique_ptr<Scene> active_;
    std::string pendingName_;
    bool pending_ = false;
    bool deterministic_ = false;
    struct AsyncLoad {
        std::shared_ptr<SceneLoadProgress> progress;
        std::future<std::pair<bool, std::string>> reading;
        nlohmann::json doc;
    };
    std::unique_ptr<AsyncLoad> async_;
};

}  // namespace yk
