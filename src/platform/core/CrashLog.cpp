/*
 * Writes one crash report from whichever of three ways the program stops: a signal, std::terminate
 * or writeFatal. install stores the path and title in static buffers and hooks the first two;
 * remember feeds a ring of recent log lines all through the run. All three ways meet in
 * writeReport, where g_written lets just the first one write. The handlers that were there before
 * are kept and called afterwards.
 */
#include "CrashLog.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <mutex>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace yk {

namespace {

constexpr size_t kPathSize = 1024;
constexpr size_t kTitleSize = 128;
constexpr size_t kLines = 40;
constexpr size_t kLineSize = 240;

// Fixed buffers: the signal handler only reads them.
char g_path[kPathSize] = {};
char g_title[kTitleSize] = {};
std::array<std::array<char, kLineSize>, kLines> g_lines = {};
// Counts every line ever remembered and is not wrapped itself; the slot is this value modulo
// kLines.
std::atomic<size_t> g_nextLine{0};
std::mutex g_linesMutex;
std::atomic<bool> g_written{false};
std::terminate_handler g_previousTerminate = nullptr;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
struct sigaction g_previous[std::size(kSignals)] = {};

// write() may take only part of the text, so this goes on from where it stopped and gives up on an
// error.
void put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "a memory fault (SIGSEGV)";
        case SIGABRT:
            return "an abort (SIGABRT)";
        case SIGFPE:
            return "an arithmetic fault (SIGFPE)";
        case SIGILL:
            return "an illegal instruction (SIGILL)";
        case SIGBUS:
            return "a bus error (SIGBUS)";
        default:
            return "a signal";
    }
}

// Writes the report once; the next stop (an abort after a fatal error) leaves it as it is.
void writeReport(const char* what, const char* detail) {
    // Without an installed path nothing is written. exchange() returns the old value, so of
    // several callers only the first gets past here.
    if (g_path[0] == 0 || g_written.exchange(true)) return;
    const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        put(fd, g_title);
        put(fd, " stopped: ");
        put(fd, what);
        if (detail && *detail) {
            put(fd, ": ");
            put(fd, detail);
        }
        put(fd, "\n\nWhere:\n");
#if defined(__GLIBC__)
        void* frames[48];
        const int count = backtrace(frames, 48);
        backtrace_symbols_fd(frames, count, fd);
#else
        put(fd, "(no backtrace on this platform)\n");
#endif
        put(fd, "\nThe last lines of the log:\n");
        const size_t next = g_nextLine.load();
        // Oldest line first. With next at 45 and 40 slots, i runs from 5 to 44, reading slots 5 to
        // 39 and then 0 to 4; with next at 3 it reads just 0 to 2.
        const size_t first = next > kLines ? next - kLines : 0;
        for (size_t i = first; i < next; ++i) {
            put(fd, g_lines[i % kLines].data());
            put(fd, "\n");
        }
        ::close(fd);
    }
    // The terminal is told even when the report file could not be opened.
    put(2, "\nYamikage stopped unexpectedly (");
    put(2, what);
    put(2, "). A short report is in ");
    put(2, g_path);
    put(2, "\n");
}

void onSignal(int sig, siginfo_t* info, void* context) {
    writeReport(signalName(sig), nullptr);
    // Whoever handled the signal before (a sanitizer's own report) goes on; else the default
    // action ends the process as the signal would have (a core dump, the exit status).
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] != sig) continue;
        // SA_SIGINFO tells which of the two handler fields is in use, as they may share storage.
        // SIG_DFL and SIG_IGN are markers, not functions to call.
        const struct sigaction& before = g_previous[i];
        if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
            before.sa_sigaction(sig, info, context);
        } else if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
                   before.sa_handler != SIG_IGN && before.sa_handler != nullptr) {
            before.sa_handler(sig);
        }
        break;
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Rethrowing the current exception is how its message is reached. The abort at the end raises
// SIGABRT, and onSignal then finds the report already written and leaves it alone.
void onTerminate() {
    const char* detail = "";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            detail = ex.what();
        } catch (...) {
            detail = "not a std::exception";
        }
    }
    writeReport("an uncaught exception", detail);
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

}  // namespace

void CrashLog::install(const std::string& path, const std::string& title) {
    // At most size - 1 characters are copied into the zeroed buffers, so the last byte stays zero
    // and longer text is cut.
    std::strncpy(g_path, path.c_str(), kPathSize - 1);
    std::strncpy(g_title, title.c_str(), kTitleSize - 1);
    // Each install allows one more report.
    g_written = false;
    struct sigaction action = {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction before = {};
        sigaction(kSignals[i], &action, &before);
        // On a second install the handler found is onSignal itself; storing it would make onSignal
        // call itself without end. The terminate handler below is checked for the same reason.
        if (before.sa_sigaction != onSignal) g_previous[i] = before;
    }
    std::terminate_handler previous = std::set_terminate(onTerminate);
    if (previous != onTerminate) g_previousTerminate = previous;
}

// The path is returned even if an earlier report was kept instead of this message; it is empty
// before install.
std::string CrashLog::writeFatal(const std::string& message) {
    writeReport("a fatal error", message.c_str());
    return g_path;
}

std::string CrashLog::takeEarlierReport(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "";
    const std::string aside = path + ".previous";
    // The rename replaces an older report already set aside. If it fails, the report is still
    // where it was, so the original path is returned.
    std::filesystem::rename(path, aside, ec);
    return ec ? path : aside;
}

void CrashLog::remember(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_linesMutex);
    const size_t i = g_nextLine.load() % kLines;
    std::strncpy(g_lines[i].data(), line.c_str(), kLineSize - 1);
    // strncpy adds no terminator when the line fills the slot.
    g_lines[i][kLineSize - 1] = 0;
    // Moved on only after the text is in place, so a report does not count a line that is still
    // being copied.
    g_nextLine.fetch_add(1);
}

}  // namespace yk
