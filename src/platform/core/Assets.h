#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace yk {

// Loads and shares assets by path below the data directory. Each subsystem registers a
// loader for its asset type (audio clips, models, controllers, textures, fonts).
class Assets {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& fullPath, std::string& error)>;

    explicit Assets(std::string dataDir = "assets") : dataDir_(std::move(dataDir)) {}

    const std::string& dataDir() const { return dataDir_; }
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }
    // `relative` under the data directory; absolute paths are kept.
    std::string resolve(const std::string& relative) const;

    template <class T>
    void setLoader(Loader<T> loader) {
        std::lock_guard lock(mutex_);
        auto& e = entries_[std::type_index(typeid(T))];
        e.load = [loader](const std::string& p, std::string& err) -> std::shared_ptr<void> {
            return loader(p, err);
        };
        e.cache.clear();
    }
    template <class T>
    bool hasLoader() const {
        std::lock_guard lock(mutex_);
        return entries_.count(std::type_index(typeid(T))) != 0;
    }

    // Loaded once per path and shared. Null with `error` set when it cannot be loaded.
    template <class T>
    std::shared_ptr<T> load(const std::string& relative, std::string& error) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), relative, error));
    }
    // The path an asset was loaded from, for writing it back out.
    static std::string pathOf(const void* asset);

private:
    struct Entry {
        std::function<std::shared_ptr<void>(const std::string&, std::string&)> load;
        std::unordered_map<std::string, std::shared_ptr<void>> cache;
    };
    std::shared_ptr<void> loadErased(const std::type_info& type, const std::string& relative,
                                     std::string& error);

    std::string dataDir_;
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace yk
