/*
 * Shared ground for the ad tests: an engine without a window, wired to the scripted test network,
 * and a recorder for placement callbacks. A test builds an AdsWorld from settings, starts loads or
 * showings through ads(), then calls run() so that simulated time passes and reports arrive. What
 * happened is read back as plain text lines, either from the engine's event record or from the
 * recorder, so expectations are simple string comparisons.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/ads/AdsModule.h"
#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/ads/PlacementInitializationListener.h"
#include "platform/ads/PlacementLoadListener.h"
#include "platform/ads/PlacementShowListener.h"
#include "platform/ads/TestAdServer.h"
#include "platform/core/Engine.h"

namespace adstest {

inline std::string uniqueDir(const std::string& name) {
    static std::atomic<int> next{0};
    // The process id separates test processes running side by side, and the counter separates
    // calls within one process, so the same name can be used repeatedly.
    const std::string dir = ::testing::TempDir() + "/ads-" + name + "-" +
                            std::to_string(::getpid()) + "-" + std::to_string(next++);
    std::filesystem::create_directories(dir);
    return dir;
}

// The settings the shipped file gives the test network's placements.
inline yk::TestAdSettings placementSettings() {
    yk::TestAdSettings s;
    s.placements = {{"Inter", "interstitial"}, {"Reward", "rewarded"}, {"Strip", "banner"}};
    return s;
}

// A headless engine with the test network, run in fixed frames of 1/60 s.
class AdsWorld {
public:
    explicit AdsWorld(yk::TestAdSettings settings = placementSettings())
        : engine_({.headless = true, .saveDir = uniqueDir("save")}) {
        // adEvents() reads this record, so recording is on before the ads module is added.
        engine_.events().setEnabled(true);
        // Read before the call below, which moves settings away; the order in which a call's
        // arguments are evaluated is not fixed.
        const double autoClose = settings.autoCloseSeconds;
        // The engine takes ownership of the module; ads_ is a borrowed pointer that must not
        // outlive engine_.
        ads_ = &engine_.addModule(std::make_unique<yk::AdsModule>(
            engine_, std::move(settings), std::make_unique<yk::HeadlessAdPresenter>(autoClose)));
    }

    yk::Engine& engine() { return engine_; }
    yk::AdsModule& ads() { return *ads_; }
    // Relies on the module having a test server, as the constructor arranges; a module made from
    // real adapters returns null here.
    yk::TestAdServer& server() { return *ads_->testServer(); }

    void run(double seconds) {
        // Rounds to the nearest frame, so a product just below a whole number does not lose one:
        // 0.1 s gives 6 frames and 0.6 s gives 36.
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine_.runFrame(1.0 / 60.0);
    }

    // The report's ad events as "network action format placement".
    std::vector<std::string> adEvents() {
        std::vector<std::string> out;
        // Fields without a value still leave their separator, so an initialize event reads "full
        // initialize  " with two trailing spaces.
        for (auto& e : engine_.events().events())
            if (e["kind"] == "ad")
                out.push_back(
                    e["network"].get<std::string>() + " " + e["action"].get<std::string>() + " " +
                    e["format"].get<std::string>() + " " + e["placement"].get<std::string>());
        return out;
    }
    int countAdEvents(const std::string& text) {
        int n = 0;
        // Compares whole lines, each match adding 1; a partial text counts nothing.
        for (auto& e : adEvents()) n += e == text;
        return n;
    }

private:
    yk::Engine engine_;
    yk::AdsModule* ads_ = nullptr;
};

// Records every callback of the placement network as a line.
class PlacementRecorder : public yk::PlacementInitializationListener,
                          public yk::PlacementLoadListener,
                          public yk::PlacementShowListener {
public:
    std::vector<std::string> lines;

    void OnInitializationComplete() override { lines.push_back("init complete"); }
    void OnInitializationFailed(yk::PlacementInitializationError error,
                                const std::string& message) override {
        lines.push_back(std::string("init failed ") + yk::toString(error) + " " + message);
    }
    void OnPlacementAdsAdLoaded(const std::string& id) override { lines.push_back("loaded " + id); }
    void OnPlacementAdsFailedToLoad(const std::string& id, yk::PlacementLoadError error,
                                    const std::string&) override {
        // The message is left out here and for show failures, so those lines depend on the id and
        // error alone.
        lines.push_back("load failed " + id + " " + yk::toString(error));
    }
    void OnPlacementAdsShowFailure(const std::string& id, yk::PlacementShowError error,
                                   const std::string&) override {
        lines.push_back("show failed " + id + " " + yk::toString(error));
    }
    void OnPlacementAdsShowStart(const std::string& id) override { lines.push_back("start " + id); }
    void OnPlacementAdsShowClick(const std::string& id) override { lines.push_back("click " + id); }
    void OnPlacementAdsShowComplete(const std::string& id,
                                    yk::PlacementShowCompletion state) override {
        lines.push_back("complete " + id + " " + yk::toString(state));
    }
};

}  // namespace adstest
