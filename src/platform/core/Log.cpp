/*
 * Sends each line to standard error, the open file and the listeners, all described by one shared
 * state behind a mutex. Output is written under the lock; listeners run after it is released.
 */
#include "Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace yk {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};
// Built on first use, so logging works even from another file's static initialiser.
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(Log::Level l) {
    switch (l) {
        case Log::Level::Info: return "";
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::write(Level level, std::string_view line) {
    auto& s = state();
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        // A string_view need not end in a zero byte, hence the explicit length.
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", prefix(level), int(line.size()), line.data());
            std::fflush(s.file);
        }
        // Listeners are called from this copy without the lock, so one may log, add or remove
        // listeners without a deadlock. One removed meanwhile can still receive this line.
        listeners = s.listeners;
    }
    for (auto& [id, fn] : listeners) fn(level, line);
}

bool Log::openFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Mode "w" empties an existing file. On failure the pointer is null and write() skips the
    // file.
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::closeFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setEchoToStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

int Log::addListener(Listener listener) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
    return s.nextId++;
}

void Log::removeListener(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

}  // namespace yk
