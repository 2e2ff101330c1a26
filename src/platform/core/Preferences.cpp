/*
 * Keeps integer settings in memory and moves them to and from a JSON file. open() replaces the
 * values with what the file holds, the setters change memory only, and save() writes the whole map
 * to the path given to open().
 */
#include "Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Log.h"

namespace yk {

std::string Preferences::defaultDirectory() {
    // An empty variable counts as unset. The last resort is a folder relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/yamikage";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/yamikage";
    return ".yamikage";
}

void Preferences::open(std::string path) {
    path_ = std::move(path);
    // Cleared before reading, so after a failed read getInt returns its fallbacks and no values of
    // an earlier file remain.
    values_.clear();
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // A file that does not exist is the normal first run and logs nothing.
        if (std::filesystem::exists(path_))
            Log::warning("preferences: cannot read " + path_ + "; using defaults");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With `false` as the last argument a syntax error gives a discarded value instead of an
    // exception.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warning("preferences: " + path_ + " is corrupt; using defaults");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // Checked as 64 bits before narrowing: 3000000000 is above INT_MAX and is ignored, while
        // the other keys still load.
        if (value.is_number_integer() && value.get<int64_t>() >= INT_MIN &&
            value.get<int64_t>() <= INT_MAX)
            values_[key] = value.get<int>();
        else
            Log::warning("preferences: ignoring non-integer value of \"" + key + "\" in " + path_);
    }
}

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Preferences::setInt(const std::string& key, int value) {
    values_[key] = value;
}

bool Preferences::save() {
    if (path_.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path_);
    // The error code is not examined; if the folder is missing, opening the temporary file below
    // fails and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    const std::string text = nlohmann::json(values_).dump(2) + "\n";
    // Placed beside the target so the rename stays within one file system and replaces the old
    // file in one step.
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("preferences: cannot write " + temp + ": " + std::strerror(errno));
        return false;
    }
    size_t written = 0;
    bool ok = true;
    while (written < text.size()) {
        // write() may take only part of the text or be interrupted by a signal, so the loop goes
        // on from what was written.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += size_t(n);
    }
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close() comes first in the expression so that the descriptor is released after a failed
    // write too.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
        Log::error("preferences: saving " + path_ + " failed: " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename lasts through a power cut only once the folder's entry is on disk too.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure here only warns and the save counts as done.
    if (dir < 0 || ::fsync(dir) != 0)
        Log::warning("preferences: cannot sync the folder " + folder + ": " + std::strerror(errno));
    if (dir >= 0) ::close(dir);
    return true;
}

}  // namespace yk
