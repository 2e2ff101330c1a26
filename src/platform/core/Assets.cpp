/*
 * Loads assets through the loader registered for their type and caches them by the relative path
 * as given. loadErased does the work behind the typed load(): it looks in the cache, runs the
 * loader, then stores the result and notes its path. mutex_ guards each store's entries, while the
 * address-to-path table is shared by all stores and has its own lock.
 */
#include "Assets.h"

namespace yk {
namespace {
std::mutex pathsMutex;
std::unordered_map<const void*, std::string>& paths() {
    static std::unordered_map<const void*, std::string> p;
    return p;
}
}  // namespace

std::string Assets::resolve(const std::string& relative) const {
    if (!relative.empty() && relative[0] == '/') return relative;
    return dataDir_ + "/" + relative;
}

std::shared_ptr<void> Assets::loadErased(const std::type_info& type, const std::string& relative,
                                         std::string& error) {
    std::function<std::shared_ptr<void>(const std::string&, std::string&)> loader;
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(std::type_index(type));
        if (it == entries_.end()) {
            error = "no loader for this kind of asset";
            return nullptr;
        }
        if (auto c = it->second.cache.find(relative); c != it->second.cache.end()) return c->second;
        // The loader is copied so that it can run unlocked: mutex_ is not recursive, and a loader
        // that loads another asset would deadlock.
        loader = it->second.load;
    }
    auto asset = loader(resolve(relative), error);
    // Failures are not cached, so the next request tries again.
    if (!asset) return nullptr;
    {
        std::lock_guard lock(mutex_);
        entries_[std::type_index(type)].cache[relative] = asset;
    }
    std::lock_guard lock(pathsMutex);
    paths()[asset.get()] = relative;
    return asset;
}

std::string Assets::pathOf(const void* asset) {
    std::lock_guard lock(pathsMutex);
    auto it = paths().find(asset);
    return it == paths().end() ? std::string() : it->second;
}

}  // namespace yk
