#pragma once

#include <optional>
#include <string>

namespace game {

// Command-line options of the game binary.
struct AppOptions {
    bool headless = false;
    bool fixedStep = false;  // a window stepped like a headless run
    bool help = false;
    bool version = false;
    bool soundCheck = false;
    std::string scene;
    std::optional<int> level;
    std::string scenarioFile;
    std::string reportFile;
    std::string screenshotFile;
    std::string adsMode;
    double seconds = 0;
    std::optional<uint32_t> seed;
    std::string saveDir;
    std::string dataDir;
    std::string recordFile;  // write the run's inputs there (a replay)
    std::string replayFile;  // play a recorded run back instead of the devices
    // Which way the test ad network shows its ads; unset: as the run is (a replay sets it).
    std::optional<bool> windowedAds;
    // A crash writes a short report into the save folder (the game's own process only: a
    // test's crash is the test tool's to report).
    bool crashReports = false;

    // False with `error` set for an unknown option or a bad value.
    static bool parse(int argc, char** argv, AppOptions& out, std::string& error);
    static const char* usage();
};

}  // namespace game
