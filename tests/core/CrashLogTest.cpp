/*
 * Exercises the crash reporter from outside: a child process installs it, remembers two log lines
 * and stops in one of four ways, then the surviving parent reads the report file left on disk. A
 * second test writes a report by hand and checks how the next start picks it up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/core/CrashLog.h"

namespace {

// The folder exists but the report in it does not, so whatever is read later was written by this
// run. The process id keeps parallel runs apart.
std::string freshReport(const std::string& name) {
    const std::string dir =
        ::testing::TempDir() + "/crashlog-" + name + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir + "/crash.log";
}

// A missing file reads as an empty string, so an absent report shows up as a failed expectation.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

// Each way the game can stop leaves a report with what stopped it, a backtrace and the last
// lines of the log, and tells the terminal where the report is.
TEST(CrashLogDeathTest, ACrashLeavesAShortReportAndSaysWhereItIs) {
    struct Case {
        const char* name;
        void (*stop)();
        const char* says;
    } cases[] = {
        {"segv", [] { ::raise(SIGSEGV); }, "stopped: a memory fault (SIGSEGV)"},
        {"abort", [] { std::abort(); }, "stopped: an abort (SIGABRT)"},
        // Thrown where no test framework catches it: out of a thread's body.
        {"throw", [] { std::thread([] { throw std::runtime_error("the castle fell"); }).join(); },
         "stopped: an uncaught exception: the castle fell"},
        {"fatal",
         [] {
             yk::CrashLog::writeFatal("no window");
             std::exit(3);
         },
         "stopped: a fatal error: no window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = freshReport(c.name);
        // The statement runs in a child process, so neither the installed handlers nor the
        // remembered lines reach the next case. Death here means a signal or a nonzero exit code,
        // which is why the fatal case exits with 3; the pattern is matched against the child's
        // stderr.
        EXPECT_DEATH(
            {
                yk::CrashLog::install(path, "Yamikage 9.9");
                yk::CrashLog::remember("scene loaded: GamePlay");
                yk::CrashLog::remember("the last words");
                c.stop();
            },
            "A short report is in .*crash.log");
        const std::string report = readAll(path);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(report.rfind("Yamikage 9.9 " + std::string(c.says), 0), 0u) << report;
        EXPECT_NE(report.find("Where:"), std::string::npos) << report;
        EXPECT_NE(report.find("scene loaded: GamePlay\nthe last words\n"), std::string::npos)
            << report;
    }
}

TEST(CrashLog, AnEarlierReportIsToldOnceAndKept) {
    const std::string path = freshReport("earlier");
    EXPECT_EQ(yk::CrashLog::takeEarlierReport(path), "");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next call looks for it.
    std::ofstream(path) << "Yamikage stopped: a memory fault\n";
    const std::string aside = yk::CrashLog::takeEarlierReport(path);
    EXPECT_EQ(aside, path + ".previous");
    EXPECT_EQ(readAll(aside), "Yamikage stopped: a memory fault\n");
    EXPECT_EQ(yk::CrashLog::takeEarlierReport(path), "") << "told once";
}
