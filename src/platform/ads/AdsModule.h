#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AdReportQueue.h"
#include "FullAdNetwork.h"
#include "PlacementAdNetwork.h"
#include "TestAdSettings.h"
#include "platform/core/EngineModule.h"

namespace yk {

class AdPresenter;
class TestAdServer;

// The two ad networks and the queue through which their reports reach the main thread,
// delivered at the start of each frame. Game code reaches the networks through
// engine.module<AdsModule>().
class AdsModule : public EngineModule {
public:
    // Real adapters. Each is made with the queue to which it posts its reports from any
    // thread; the module delivers them on the main thread.
    using FullFactory = std::function<std::unique_ptr<FullAdNetwork>(AdReportQueue&)>;
    using PlacementFactory = std::function<std::unique_ptr<PlacementAdNetwork>(AdReportQueue&)>;
    AdsModule(const FullFactory& makeFull, const PlacementFactory& makePlacement);
    // The built-in test network, with the given presenter (headless: closes ads by itself;
    // windowed: drawn by the interface and answered by taps).
    AdsModule(Engine& engine, TestAdSettings settings, std::unique_ptr<AdPresenter> presenter);
    ~AdsModule() override;

    // The test network set up from the "testNetwork" section of the settings file at
    // `settingsPath` (under the data directory) and the `--ads` mode (fill, nofill, flaky,
    // off or a script file). A missing or bad file or mode is logged and the defaults serve.
    // Headless engines get the headless presenter, windowed ones the windowed presenter,
    // unless `windowed` says which (a replay answers its ads as the recorded run did).
    static std::unique_ptr<AdsModule> createTestNetwork(Engine& engine, const std::string& mode,
                                                        const std::string& settingsPath,
                                                        std::optional<bool> windowed = {});

    const char* name() const override { return "ads"; }
    void beginFrame(Engine& engine) override;
    // What the player did to a test ad this frame.
    void input(Engine& engine) override;

    FullAdNetwork& full() { return *full_; }
    PlacementAdNetwork& placement() { return *placement_; }
    AdReportQueue& reports() { return reports_; }
    // Null unless the test network serves.
    TestAdServer* testServer() { return server_.get(); }

private:
    AdReportQueue reports_;
    std::unique_ptr<TestAdServer> server_;
    std::unique_ptr<FullAdNetwork> full_;
    std::unique_ptr<PlacementAdNetwork> placement_;
    bool polled_ = false;  // the panel took this frame's input at its start
};

}  // namespace yk
