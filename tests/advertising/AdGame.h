#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "advertising/AdsManager.h"
#include "advertising/AdvertisingTypes.h"
#include "advertising/RewardReceiver.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/AdsTypes.h"
#include "platform/ads/TestAdServer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace adtest {

// Stands in for the main menu, a requester of rewarded ads.
class MenuStandIn : public game::RewardReceiver {
public:
    int unlocks = 0;
    int toldUnavailable = 0;
    void RewardEarned() override {
        ++unlocks;
        yk::Log::info("menu: level unlocked by a video");
    }
    void RewardedAdUnavailable() override {
        ++toldUnavailable;
        yk::Log::info("menu: no video to show");
    }
    static void reflect(yk::FieldList<MenuStandIn>& f) {
        f.field("unlocks", &MenuStandIn::unlocks)
            .field("toldUnavailable", &MenuStandIn::toldUnavailable);
    }
};

inline std::string uniqueDir(const std::string& name) {
    static std::atomic<int> next{0};
    const std::string dir = ::testing::TempDir() + "/advertising-" + name + "-" +
                            std::to_string(::getpid()) + "-" + std::to_string(next++);
    // Process ids come round again; what an earlier run left under the same name goes.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A data folder with the shipped ads settings file and the given scenes.
inline std::string dataDir(const nlohmann::json& scenes) {
    namespace fs = std::filesystem;
    const std::string dir = uniqueDir("data");
    fs::create_directories(dir + "/settings");
    fs::create_directories(dir + "/scenes");
    fs::copy_file(std::string(YK_SOURCE_DIR) + "/assets/settings/ads.json",
                  dir + "/settings/ads.json");
    for (auto& [name, doc] : scenes.items())
        std::ofstream(dir + "/scenes/" + name + ".json") << doc.dump(1);
    return dir;
}

// A scene with an ad manager (its fields set from `manager`) and a menu stand-in.
inline nlohmann::json menuScene(nlohmann::json manager = nlohmann::json::object()) {
    manager["type"] = "AdsManager";
    return {{"objects",
             {{{"name", "Ads"}, {"components", {manager}}},
              {{"name", "Menu"}, {"components", {{{"type", "MenuStandIn"}}}}}}}};
}

// Menu: the first manager and the menu. Level: a second manager as the first root, then the
// level's own objects. Quiet: a manager with the master gate shut. Street: no ad manager.
inline nlohmann::json standardScenes() {
    return {{"Menu", menuScene()},
            {"Level",
             {{"objects",
               {{{"name", "LevelAds"}, {"components", {{{"type", "AdsManager"}}}}},
                {{"name", "Hud"}, {"components", {{{"type", "MenuStandIn"}}}}}}}}},
            {"Quiet", menuScene({{"isDaySkipped", false}})},
            {"Street", {{"objects", {{{"name", "Street"}}}}}}};
}

// The game's advertising on the test network in a headless engine: the ads settings file,
// the `--ads` mode, the types, and the log as the report keeps it.
class AdGame {
public:
    // `ads` is a mode name or a script object (written to a file and passed as its path).
    // A scenario, when given, runs ahead of the ads module, as in the game.
    using MakeModule = std::function<std::unique_ptr<yk::EngineModule>(yk::Engine&)>;
    AdGame(const nlohmann::json& ads, const nlohmann::json& scenes, MakeModule runner = nullptr)
        : dir_(dataDir(scenes)),
          engine_(std::make_unique<yk::Engine>(
              yk::EngineConfig{.headless = true, .dataDir = dir_, .saveDir = dir_ + "/save"})) {
        yk::Engine& e = *engine_;
        e.events().setEnabled(true);
        logListener_ = yk::Log::addListener([this](yk::Log::Level, std::string_view line) {
            log.emplace_back(line);
            if (engine_) engine_->events().record("log", {{"line", line}});
        });
        yk::registerAdsTypes(e.types());
        game::registerAdvertisingTypes(e.types());
        e.types().add<MenuStandIn>("MenuStandIn");
        registerTestControls();
        if (runner) runner_ = &e.addModule(runner(e));
        std::string mode = ads.is_string() ? ads.get<std::string>() : dir_ + "/script.json";
        if (ads.is_object()) std::ofstream(mode) << ads.dump();
        ads_ = &e.addModule(yk::AdsModule::createTestNetwork(e, mode, "settings/ads.json"));
    }
    ~AdGame() {
        engine_.reset();
        yk::Log::removeListener(logListener_);
    }

    yk::Engine& engine() { return *engine_; }
    yk::TestAdServer& server() { return *ads_->testServer(); }
    game::AdsManager* manager() { return game::AdsManager::Instance(); }
    MenuStandIn* menu() { return engine_->findObjectOfType<MenuStandIn>(); }

    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine_->scenes().loadNow(scene, error)) << error;
    }
    void run(double seconds) {
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine_->runFrame(1.0 / 60.0);
    }

    // Ad events as "network action format placement".
    std::vector<std::string> adEvents(const std::string& action = "") {
        std::vector<std::string> out;
        for (auto& ev : engine_->events().events())
            if (ev["kind"] == "ad" && (action.empty() || ev["action"] == action))
                out.push_back(
                    ev["network"].get<std::string>() + " " + ev["action"].get<std::string>() + " " +
                    ev["format"].get<std::string>() + " " + ev["placement"].get<std::string>());
        return out;
    }
    int count(const std::string& adEvent) {
        int n = 0;
        for (auto& ev : adEvents()) n += ev == adEvent;
        return n;
    }
    int logged(const std::string& line) const {
        int n = 0;
        for (auto& l : log) n += l == line;
        return n;
    }

    std::vector<std::string> log;

private:
    // Scene changes, app pause and resume, and a count of live managers, for scenarios.
    void registerTestControls() {
        yk::Engine& e = *engine_;
        e.types().addStatic("TestGame", [&e](yk::FieldList<yk::StaticMembers>& f) {
            static yk::Engine* engine = nullptr;
            engine = &e;
            f.staticOperation(
                "load", +[](std::string scene) { engine->scenes().loadScene(scene); });
            f.staticOperation(
                "pause", +[] { engine->appPaused(true); });
            f.staticOperation(
                "resume", +[] { engine->appPaused(false); });
            f.staticProperty<int>(
                "adsManagers", [] { return countManagers(*engine); }, [](const int&) {});
        });
    }

public:
    static int countManagers(yk::Engine& e) {
        int n = 0;
        auto countIn = [&n](yk::Scene& scene) {
            for (auto& root : scene.roots()) {
                if (root->pendingDestroy()) continue;
                std::vector<game::AdsManager*> found;
                root->getComponentsInChildren(found, true);
                n += int(found.size());
            }
        };
        if (e.scenes().activeScene()) countIn(*e.scenes().activeScene());
        countIn(e.persistentScene());
        return n;
    }

private:
    std::string dir_;
    std::unique_ptr<yk::Engine> engine_;
    yk::AdsModule* ads_ = nullptr;
    yk::EngineModule* runner_ = nullptr;
    int logListener_ = 0;
};

}  // namespace adtest
