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
};

}  // namespace yk
