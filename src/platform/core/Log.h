#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace yk {

// The game's diagnostic log: every line goes to standard error, to the log file when one
// is open, and to each listener (the headless report records them).
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Listener = std::function<void(Level, std::string_view)>;

    static void info(std::string_view line) { write(Level::Info, line); }
    static void warning(std::string_view line) { write(Level::Warning, line); }
    static void error(std::string_view line) { write(Level::Error, line); }
    static void write(Level level, std::string_view line);

    static bool openFile(const std::string& path);
    static void closeFile();
    static void setEchoToStderr(bool on);
    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Lines about this machine rather than the run (no link opener here), written while one
    // of these lives on the thread: the log file has them, a run's record leaves them out, so
    // a replay elsewhere gives the same record.
    struct AboutTheMachine {
        AboutTheMachine() { ++depth(); }
        ~AboutTheMachine() { --depth(); }
        AboutTheMachine(const AboutTheMachine&) = delete;
        AboutTheMachine& operator=(const AboutTheMachine&) = delete;
    };
    static bool aboutTheMachine() { return depth() > 0; }

private:
    static int& depth() {
        thread_local int d = 0;
        return d;
    }
};

}  // namespace yk
