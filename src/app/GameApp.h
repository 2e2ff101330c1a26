#pragma once

#include <memory>
#include <string>

#include "AppOptions.h"

namespace yk {
class Engine;
class ScenarioRunner;
}  // namespace yk

namespace game {

// Puts the engine together for the game (types, subsystems, first scene), runs the frame
// loop until the game quits, and writes the run's report.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Process exit code: 0 normal end, 1 a scenario step failed, 2 bad options or values.
    int run();

private:
    bool setUp(std::string& error);
    void loop();
    bool writeReport();

    AppOptions options_;
    std::unique_ptr<yk::Engine> engine_;
    yk::ScenarioRunner* runner_ = nullptr;
    uint32_t seed_ = 1;
    double frameTime_ = 1.0 / 60.0;
    int logListener_ = 0;
    // Save folder made for a scenario run without --save-dir; removed at the end.
    std::string scratchSaveDir_;
};

}  // namespace game
