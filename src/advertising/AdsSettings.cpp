/*
 * Turns a JSON file of ad identifiers into a settings struct and keeps the result per path for the
 * life of the process. A file that cannot be used still gives a struct, with its ids empty and a
 * warning in the log.
 */
#include "AdsSettings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace game {
namespace {

AdsSettings read(const std::string& path) {
    AdsSettings s;
    std::ifstream in(path);
    if (!in) {
        yk::Log::warning("ads settings: cannot open " + path + "; ad ids are empty");
        return s;
    }
    // With exceptions switched off, broken text comes back as a discarded value, which the next
    // test catches together with a document that is not an object.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        yk::Log::warning("ads settings: " + path + " is not a JSON object; ad ids are empty");
        return s;
    }
    auto text = [&](const char* key, std::string& out) {
        if (!doc.contains(key)) return;
        if (doc[key].is_string())
            out = doc[key].get<std::string>();
        else
            yk::Log::warning("ads settings: " + path + ": " + key + " is not a string; left empty");
    };
    text("gameId", s.gameId);
    text("fullAdUnitIdBanner", s.fullAdUnitIdBanner);
    text("fullAdUnitIdInterstitial", s.fullAdUnitIdInterstitial);
    text("fullAdUnitIdRewarded", s.fullAdUnitIdRewarded);
    text("fullAdUnitIdOpenApplication", s.fullAdUnitIdOpenApplication);
    return s;
}

}  // namespace

const AdsSettings& AdsSettings::load(const std::string& fullPath) {
    // Entries of a std::map stay in place as others are added, so a reference handed out earlier
    // stays valid.
    static std::map<std::string, AdsSettings> cache;
    auto it = cache.find(fullPath);
    if (it == cache.end()) it = cache.emplace(fullPath, read(fullPath)).first;
    return it->second;
}

}  // namespace game
