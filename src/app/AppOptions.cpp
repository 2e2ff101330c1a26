/*
 * Turns the command line into an options struct and holds the help text. Parsing goes through the
 * arguments once from left to right, where an option with a value also uses up the argument after
 * it, and then refuses combinations that contradict each other. The first problem ends it with a
 * message for the caller, and the struct then holds whatever was read up to there. Nothing is
 * printed here.
 */
#include "AppOptions.h"

#include <charconv>
#include <cstring>

namespace game {

const char* AppOptions::usage() {
    return "usage: yamikage [options]\n"
           "  --headless          run without window or audio device, fixed frame time\n"
           "  --fixed-step        in a window too, step the scenario's frame time, however\n"
           "                      long a frame takes to draw (screenshots of a given moment)\n"
           "  --scene NAME        first scene instead of the splash\n"
           "  --level N           current level (0-9)\n"
           "  --scenario FILE     play a scenario (JSON steps)\n"
           "  --report FILE       write the run's events as JSON\n"
           "  --seconds S         stop after S seconds\n"
           "  --seed N            random seed\n"
           "  --save-dir DIR      where preferences are kept\n"
           "  --data-dir DIR      where assets are read from\n"
           "  --screenshot FILE   write a PNG of the final frame\n"
           "  --ads MODE          test ad network: fill, nofill, flaky, off\n"
           "  --record FILE       write the run's inputs, seed and frame times (a replay)\n"
           "  --replay FILE       play a recorded run back (headless or in a window); its\n"
           "                      scene, level, seed, ads and scenario come from the file\n"
           "  --sound-check       play every sound once, with its name in the log\n"
           "  --version           the game's version (a replay plays only on its own)\n"
           "  --help              this text\n"
           "exit codes: 0 normal end, 1 a scenario step failed, 2 bad options, 3 a fatal error\n"
           "a crash or fatal error writes crash.log into the save folder\n";
}

namespace {
// Accepts the text only if the whole of it is a number that fits T: an overflow shows in ec, and p
// short of the end means something trails. So "7" passes, while "7x", " 7" and the empty text
// fail, as does "-1" for an unsigned T.
template <class T>
bool number(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

bool AppOptions::parse(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i onto the next argument, so the loop does not read the value as an option.
        // Whatever stands there is taken: "--scene --headless" asks for a scene named
        // "--headless". The comma in the return sets the message and yields false in one
        // statement.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) return error = a + " needs a value", false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless")
            out.headless = true;
        else if (a == "--fixed-step")
            out.fixedStep = true;
        else if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--version")
            out.version = true;
        else if (a == "--sound-check")
            out.soundCheck = true;
        else if (a == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
        } else if (a == "--scenario") {
            if (!value(v)) return false;
            out.scenarioFile = v;
        } else if (a == "--report") {
            if (!value(v)) return false;
            out.reportFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshotFile = v;
        } else if (a == "--save-dir") {
            if (!value(v)) return false;
            out.saveDir = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            out.recordFile = v;
        } else if (a == "--replay") {
            if (!value(v)) return false;
            out.replayFile = v;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            out.adsMode = v;
            // Besides the four modes, text with ".json" anywhere in it passes as a script; whether
            // the file exists is not checked here.
            if (out.adsMode != "fill" && out.adsMode != "nofill" && out.adsMode != "flaky" &&
                out.adsMode != "off" && out.adsMode.find(".json") == std::string::npos)
                return error = "--ads: expected fill, nofill, flaky, off or a .json script", false;
        } else if (a == "--level") {
            int n = 0;
            // The tests run left to right, so n is compared with the range only once number() has
            // filled it. A missing value ends in this message too, which replaces the one from
            // value().
            if (!value(v) || !number(v, n) || n < 0 || n > 9)
                return error = "--level: expected a level number 0-9", false;
            out.level = n;
        } else if (a == "--seed") {
            uint32_t n = 0;
            if (!value(v) || !number(v, n)) return error = "--seed: expected a whole number", false;
            out.seed = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            // strtod stops at the first character it cannot use, so end must point at the
            // terminator: "2.5" is taken and "2.5s" refused. Empty text gives 0, which fails the
            // test for a positive number.
            out.seconds = std::strtod(v, &end);
            if (!end || *end || out.seconds <= 0)
                return error = "--seconds: expected a positive number", false;
        } else {
            return error = "unknown option " + a, false;
        }
    }
    // Checked after the loop, because the options may come in either order. Level and seed are
    // tested for being present, not for their number, so "--level 0" counts as given.
    if (!out.replayFile.empty() && (!out.scenarioFile.empty() || !out.scene.empty() || out.level ||
                                    out.seed || !out.adsMode.empty() || out.seconds > 0))
        return error =
                   "--replay takes the run's scene, level, seed, ads, time limit and "
                   "scenario from its file; leave those options out",
               false;
    // Saving the recording would replace the run being played back. The names are compared as
    // text.
    if (!out.replayFile.empty() && out.replayFile == out.recordFile)
        return error = "--record and --replay name the same file", false;
    return true;
}

}  // namespace game
