#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "sound/SoundManager.h"
#include "sound/SoundTypes.h"

namespace soundtest {

constexpr double kFrame = 0.02;

// A folder of its own for each test and process, so parallel runs never share files.
inline std::string uniqueDir(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = what + "-" + std::to_string(getpid());
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const std::string dir = ::testing::TempDir() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One recorded source event, as the run's report has it.
struct Played {
    double t;
    uint64_t frame;
    std::string source;  // the child's name, "SoundAudioSource", ...
    std::string clip;    // asset path
    std::string action;
    double pitch;
    double volume;
    bool loop;
};

// A headless engine with the game's assets and the audio module, recording every source
// event. Scenes are given as JSON; the sound manager comes from its template.
struct SoundRig : ::testing::Test {
    std::vector<Played> events;
    std::unique_ptr<yk::Engine> engine;

    static nlohmann::json managerScene() {
        return {{"objects", {{{"template", "templates/SoundManager.json"}}}}};
    }

    void SetUp() override {
        engine = std::make_unique<yk::Engine>(
            yk::EngineConfig{.headless = true,
                             .dataDir = std::string(YK_SOURCE_DIR) + "/assets",
                             .saveDir = uniqueDir("sound")});
        yk::registerAudioTypes(engine->types());
        game::registerSoundTypes(engine->types());
        engine->addModule(std::make_unique<yk::AudioSystem>(*engine));
        engine->events().setObserver([this](const nlohmann::ordered_json& e) {
            if (e["kind"] != "audio") return;
            std::string source = e["source"];
            if (auto slash = source.rfind('/'); slash != std::string::npos)
                source = source.substr(slash + 1);
            events.push_back({e["t"], e["frame"], source, e["clip"], e["action"], e["pitch"],
                              e["volume"], e["loop"]});
        });
    }
    void TearDown() override { engine.reset(); }

    void load(const std::string& name, const nlohmann::json& scene) {
        std::string error;
        ASSERT_TRUE(engine->scenes().loadFromJson(name, scene, error)) << error;
    }
    // The game's manager in a first scene, after its first frame (menu music started).
    game::SoundManager& startManager() {
        load("First", managerScene());
        frames(1);
        auto* sound = game::SoundManager::Instance();
        EXPECT_NE(sound, nullptr);
        return *sound;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(kFrame);
    }
    void run(double seconds) { frames(int(std::lround(seconds / kFrame))); }
    double now() const { return engine->time().unscaledTime(); }

    // Events of one source (and action, when given) since index `from`.
    std::vector<Played> of(const std::string& source, const std::string& action = "",
                           size_t from = 0) const {
        std::vector<Played> out;
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].source == source && (action.empty() || events[i].action == action))
                out.push_back(events[i]);
        return out;
    }
    std::vector<std::string> clipsPlayedOn(const std::string& source, size_t from = 0) const {
        std::vector<std::string> out;
        for (auto& p : of(source, "play", from)) out.push_back(p.clip);
        return out;
    }
    yk::AudioSource& source(const std::string& name) const {
        yk::SceneObject* o = engine->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<yk::AudioSource>();
    }
};

}  // namespace soundtest
