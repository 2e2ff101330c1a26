#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace yk::test {

inline std::string sourceDir() {
    if (const char* env = std::getenv("YK_SOURCE_DIR")) return env;
    return YK_SOURCE_DIR;
}

inline std::string modelPath(const std::string& file) {
    return sourceDir() + "/assets/models/" + file;
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own per test, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& stem) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("yk-anim-" + stem + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace yk::test

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Model.h"
#include "platform/core/Engine.h"

namespace yk::test {

// The generated ninja, loaded once per test program (it is read-only).
inline std::shared_ptr<Model> ninja() {
    static std::shared_ptr<Model> model = [] {
        std::string error;
        auto m = Model::loadFile(modelPath("ninja.glb"), error);
        if (!m) throw std::runtime_error(error);
        return m;
    }();
    return model;
}

inline std::shared_ptr<AnimationController> controller(const nlohmann::json& j) {
    std::string error;
    auto c = AnimationController::fromJson(j, error);
    if (!c) throw std::runtime_error(error);
    return c;
}

// A headless engine with the animation area set up and one character in it.
struct AnimationWorld {
    static constexpr float kFrame = 0.02f;

    TempDir saveDir{"save"};  // tests may run in parallel: each world has its own
    Engine engine{{.headless = true, .saveDir = saveDir.path()}};
    SceneObject* character = nullptr;
    Animator* animator = nullptr;

    AnimationWorld() { setUpAnimation(engine); }

    Animator& spawn(std::shared_ptr<Model> model, std::shared_ptr<AnimationController> c,
                    const std::string& name = "Ninja") {
        character = &engine.persistentScene().createObject(name);
        animator = character->addComponent<Animator>();
        animator->setModel(std::move(model));
        animator->setController(std::move(c));
        return *animator;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // Runs frames until `done` holds or `limit` frames passed; returns the frames run.
    template <class F>
    int until(F done, int limit = 1000) {
        int n = 0;
        while (!done() && n < limit) {
            engine.runFrame(kFrame);
            ++n;
        }
        return n;
    }
};

}  // namespace yk::test
