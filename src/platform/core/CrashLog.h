#pragma once

#include <string>

namespace yk {

// A short report when the game stops unexpectedly (a crash signal, an uncaught exception, a
// fatal error): what stopped it, where in the code, and the last lines of the log, written to
// a file in the save folder; the player is told where it is (on the terminal at once, and on
// screen at the next start). The report is written with the calls a crashing process may
// still make: no allocation once installed.
class CrashLog {
public:
    // Writes to `path` (in the save folder) from now on; `title` heads the report.
    static void install(const std::string& path, const std::string& title);
    // The report for a fatal error found by the game itself (not a crash); returns its path.
    static std::string writeFatal(const std::string& message);
    // A report left by an earlier run: it is moved aside to "<path>.previous" (so that it is
    // told once) and that path returned; empty when there is none.
    static std::string takeEarlierReport(const std::string& path);
    // Keeps the last lines of the log for the report (installed with the crash log).
    static void remember(const std::string& line);
};

}  // namespace yk
