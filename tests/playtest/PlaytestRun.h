/*
 * Plays the whole game headless in the test's own process and hands back its exit code, report and
 * save folder. runScenario writes its JSON into the run's folder and passes the file on to
 * runScenarioFile, which reads the report once the game has returned. Both build the same folder
 * from the name and process id, so two runs of one name share it.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameApp.h"

// One headless run of the whole game with a scenario file, in a save folder of its own.
struct PlaytestRun {
    int exitCode = -1;
    nlohmann::json report;
    std::string saveDir;

    // The last "dump" event's values (null without one).
    nlohmann::json lastDump() const {
        nlohmann::json last;
        if (report.is_object())
            for (const auto& e : report["events"])
                if (e["kind"] == "dump") last = e["values"];
        return last;
    }
    // Needs a parsed report with at least one event.
    const nlohmann::json& end() const { return report["events"].back(); }
};

inline PlaytestRun runScenarioFile(const std::string& scenarioFile, const std::string& name,
                                   bool freshSave = true) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("playtest-" + name + "-" + std::to_string(::getpid()));
    if (freshSave) fs::remove_all(dir);
    fs::create_directories(dir);
    game::AppOptions o;
    o.headless = true;
    o.scenarioFile = scenarioFile;
    o.reportFile = (dir / "report.json").string();
    o.saveDir = (dir / "save").string();
    o.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    PlaytestRun run;
    run.saveDir = o.saveDir;
    run.exitCode = game::GameApp(o).run();
    std::ifstream in(o.reportFile);
    // A missing or malformed report becomes a discarded value rather than an exception;
    // is_object() is then false.
    run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}

inline PlaytestRun runScenario(const nlohmann::json& scenario, const std::string& name,
                               bool freshSave = true) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("playtest-" + name + "-" + std::to_string(::getpid()));
    if (freshSave) fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "scenario.json";
    std::ofstream(file) << scenario.dump(1);
    // No second clean here: it would delete the scenario just written.
    return runScenarioFile(file.string(), name, false);
}
