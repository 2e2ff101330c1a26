/*
 * Runs one game scene at a time and swaps it at a frame boundary. Requests made during play are
 * only noted, and processPending carries them out: first a finished background read, then a plain
 * request, whose scene therefore replaces the other if both fall in the same frame. Both paths
 * build the new objects fully before the old scene is torn down, so a bad file leaves the running
 * scene in place.
 */
#include "SceneManager.h"

#include <filesystem>

#include "Engine.h"
#include "Log.h"
#include "Ref.h"
#include "SceneObject.h"

namespace yk {

SceneManager::SceneManager(Engine& engine) : engine_(engine), loader_(engine) {}

SceneManager::~SceneManager() = default;

const std::string& SceneManager::activeName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

bool SceneManager::exists(const std::string& name) const {
    return std::filesystem::exists(engine_.assets().resolve(fileOf(name)));
}

void SceneManager::loadScene(const std::string& name) {
    engine_.events().record("scene", {{"action", "load"}, {"name", name}});
    // A second request before the next processPending overwrites the first, so the last name wins.
    pendingName_ = name;
    pending_ = true;
}

std::shared_ptr<SceneLoadProgress> SceneManager::loadSceneAsync(const std::string& name) {
    engine_.events().record("scene", {{"action", "loadAsync"}, {"name", name}});
    auto load = std::make_unique<AsyncLoad>();
    load->progress = std::make_shared<SceneLoadProgress>();
    load->progress->name = name;
    const std::string path = engine_.assets().resolve(fileOf(name));
    // The worker writes through this pointer. It stays good when `load` moves into async_, as the
    // AsyncLoad itself does not move; `doc` must be left alone until `reading` is ready.
    AsyncLoad* raw = load.get();
    if (deterministic_) {
        std::string error;
        const bool ok = SceneLoader::readJsonFile(path, raw->doc, error);
        // An already fulfilled promise lets processPending treat this like a finished worker read.
        std::promise<std::pair<bool, std::string>> done;
        done.set_value({ok, error});
        load->reading = done.get_future();
        load->progress->progress = 0.9f;
        auto progress = load->progress;
        async_ = std::move(load);
        return progress;
    }
    load->reading = std::async(std::launch::async, [raw, path]() {
        std::string error;
        const bool ok = SceneLoader::readJsonFile(path, raw->doc, error);
        return std::make_pair(ok, error);
    });
    auto progress = load->progress;
    async_ = std::move(load);
    return progress;
}

bool SceneManager::loadNow(const std::string& name, std::string& error) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (!loader_.buildScene(fileOf(name), roots, error)) return false;
    return activate(name, std::move(roots));
}

bool SceneManager::loadFromJson(const std::string& name, const nlohmann::json& doc,
                                std::string& error) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (!loader_.buildSceneFromJson(doc, name, roots, error)) return false;
    return activate(name, std::move(roots));
}

bool SceneManager::activate(const std::string& name,
                            std::vector<std::unique_ptr<SceneObject>> roots) {
    if (active_) {
        for (auto& m : engine_.modules()) m->sceneUnloading(engine_, *active_);
        engine_.destroySceneObjects(*active_);
    }
    active_ = std::make_unique<Scene>(engine_, name);
    // All roots join the scene before the first one wakes, so set-up code that searches the scene
    // can find later roots too.
    for (auto& r : roots) {
        r->moveToScene(active_.get());
        active_->rootsMutable().push_back(std::move(r));
    }
    // Wake objects in file order. A root's set-up may move roots to the persistent scene
    // (dontDestroyOnLoad) or free them, so the order is taken first; a freed root is skipped.
    std::vector<Ref<SceneObject>> order;
    order.reserve(active_->roots().size());
    for (auto& r : active_->roots()) order.emplace_back(r.get());
    for (auto& r : order)
        if (r) r->hierarchyChanged();
    Log::info("scene loaded: " + name);
    return true;
}

void SceneManager::processPending() {
    if (async_) {
        auto& a = *async_;
        if (a.reading.valid() &&
            a.reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            auto [ok, error] = a.reading.get();
            auto progress = a.progress;
            std::string why = error;
            std::vector<std::unique_ptr<SceneObject>> roots;
            if (ok && loader_.buildSceneFromJson(a.doc, fileOf(progress->name), roots, why)) {
                // Cleared before activate, since objects waking there may call loadSceneAsync, and
                // a later reset would drop their request. It ends the life of `a`, which is why
                // `progress` was copied out.
                async_.reset();
                activate(progress->name, std::move(roots));
                progress->progress = 1;
                progress->isDone = true;
            } else {
                async_.reset();
                Log::error("cannot load scene \"" + progress->name + "\": " + why);
                progress->failed = true;
                progress->isDone = true;
            }
        } else if (a.progress->progress < 0.9f) {
            // Not a measured value: it rises by 0.1 a call while the read goes on and stops at
            // 0.9.
            a.progress->progress = std::min(0.9f, a.progress->progress + 0.1f);
        }
    }
    if (pending_) {
        // Cleared first so that a loadScene call from a waking object stays queued for the next
        // frame.
        pending_ = false;
        std::string error;
        if (!loadNow(pendingName_, error))
            Log::error("cannot load scene \"" + pendingName_ + "\": " + error);
    }
}

void SceneManager::shutdown() {
    // The worker still writes into the AsyncLoad, so it must finish before that is freed.
    if (async_ && async_->reading.valid()) async_->reading.wait();
    async_.reset();
    if (active_) engine_.destroySceneObjects(*active_);
    active_.reset();
}

}  // namespace yk
