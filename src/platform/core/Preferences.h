#pragma once

#include <map>
#include <string>

namespace yk {

// Persistent integers by key, kept in one JSON file. save() writes a temporary file,
// flushes it to disk, renames it over the old one and syncs the folder, so a save cut short
// (a kill, a power cut) leaves the previous file or the new one, whole. A missing or broken
// file gives defaults and one log line.
class Preferences {
public:
    Preferences() = default;
    explicit Preferences(std::string path) { open(std::move(path)); }

    // Reads the file at `path` (which later saves write to).
    void open(std::string path);
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteKey(const std::string& key) { values_.erase(key); }
    void clear() { values_.clear(); }
    // Returns false (and logs) if the file could not be written; the old file is kept.
    bool save();

    const std::map<std::string, int>& values() const { return values_; }

    // $XDG_DATA_HOME/yamikage, or ~/.local/share/yamikage.
    static std::string defaultDirectory();

private:
    std::string path_;
    std::map<std::string, int> values_;
};

}  // namespace yk
