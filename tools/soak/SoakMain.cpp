// yamikage_soak MINUTES SCENARIO... : plays the scenarios one after another in one headless
// game, round after round until MINUTES have passed (the last round is finished), and prints
// per round the failed scenarios, the errors the game logged and the peak memory. Exit code 0
// when nothing failed, nothing was logged as an error and the memory held.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameApp.h"
#include "SoakRounds.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const double minutes = argc > 2 ? std::strtod(argv[1], &end) : 0;
    if (argc < 3 || !end || *end || minutes <= 0) {
        std::fprintf(stderr, "usage: yamikage_soak MINUTES SCENARIO...\n");
        return 2;
    }
    SoakRounds rounds(std::vector<std::string>(argv + 2, argv + argc), minutes);
    yk::Scenario first;
    std::string error;
    if (!rounds.first(first, error)) {
        std::fprintf(stderr, "yamikage_soak: %s\n", error.c_str());
        return 2;
    }
    const auto saveDir =
        std::filesystem::temp_directory_path() / ("yamikage-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);

    game::AppOptions options;
    options.headless = true;
    options.scenarioFile = argv[2];
    options.saveDir = saveDir.string();
    options.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    // Echoed lines would drown the rounds; errors are printed by the rounds.
    yk::Log::setEchoToStderr(false);
    const int listener = yk::Log::addListener([&](yk::Log::Level level, std::string_view line) {
        if (level == yk::Log::Level::Error) rounds.error(std::string(line));
    });
    int code = 0;
    {
        game::GameApp app(options);
        app.setScenarioChain([&](auto outcome, const std::string& failure, yk::Scenario& next) {
            return rounds.next(outcome, failure, next);
        });
        code = app.run();
    }
    yk::Log::removeListener(listener);
    std::filesystem::remove_all(saveDir);

    int failures = 0, errors = 0;
    for (const auto& r : rounds.rounds()) failures += r.failures, errors += r.errors;
    std::string verdict;
    const bool held = rounds.memoryHeld(verdict);
    std::printf("soak: %zu rounds, %d failed scenarios, %d errors; %s%s\n", rounds.rounds().size(),
                failures, errors, verdict.c_str(), held ? "" : ": the memory GREW");
    return code == 2 ? 2 : (failures || errors || !held) ? 1 : 0;
}
