#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AppOptions.h"
#include "platform/scenario/ScenarioRunner.h"

#include <nlohmann/json.hpp>

namespace yk {
class Engine;
class ReplayPlayer;
class ReplayRecorder;
struct ReplayFile;
}  // namespace yk

namespace game {

// Puts the engine together for the game (types, subsystems, first scene), runs the frame
// loop until the game quits, and writes the run's report.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Process exit code: 0 normal end, 1 a scenario step failed, 2 bad options or values,
    // 3 a fatal error (no window could be opened).
    int run();

    // Several scenarios in one run: when one ends, `next` is told how (and why it failed) and
    // may give another, which plays from its own start (shared state as at launch, its prefs,
    // level and first scene) in the same engine; the run ends when it gives none. Without a
    // report file a chained run keeps no events of the scenarios before. Set before run().
    using ScenarioChain = std::function<bool(yk::ScenarioRunner::Outcome outcome,
                                             const std::string& failure, yk::Scenario& next)>;
    void setScenarioChain(ScenarioChain next) { chain_ = std::move(next); }

    // The game's version; a replay plays only on the version that recorded it.
    static const char* version();

private:
    bool setUp(std::string& error);
    // The recorded run's own options (scene, level, ads, time limit, how ads show).
    void takeReplayOptions(const yk::ReplayFile& replay);
    void startRecording(const nlohmann::json& scenarioDoc);
    void applyStart(const yk::Scenario& scenario);
    void scenarioEnded(yk::ScenarioRunner::Outcome outcome);
    // A crash report for a fatal error, and a message box in a window; returns what to print.
    std::string tellFatal(const std::string& message);
    void loop();
    bool writeReport();

    AppOptions options_;
    std::unique_ptr<yk::Engine> engine_;
    yk::ScenarioRunner* runner_ = nullptr;
    ScenarioChain chain_;
    yk::ReplayPlayer* player_ = nullptr;
    std::unique_ptr<yk::ReplayRecorder> recorder_;
    uint32_t seed_ = 1;
    double frameTime_ = 1.0 / 60.0;
    int logListener_ = 0;
    bool settingUpModules_ = false;
    bool fatal_ = false;
    int crashListener_ = 0;
    // Save folder made for a scenario run without --save-dir; removed at the end.
    std::string scratchSaveDir_;
};

}  // namespace game
