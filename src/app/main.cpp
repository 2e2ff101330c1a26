/*
 * Parses the command line and runs the game with the result, returning its exit code, or 2 when
 * parsing fails.
 */
#include <iostream>

#include "AppOptions.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    game::AppOptions options;
    std::string error;
    if (!game::AppOptions::parse(argc, argv, options, error)) {
        std::cerr << "yamikage: " << error << "\n" << game::AppOptions::usage();
        return 2;
    }
    options.crashReports = true;
    return game::GameApp(std::move(options)).run();
}
