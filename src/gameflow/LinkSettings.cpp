/*
 * Overwrites the built-in package name and links in GameConstants with those of a JSON file. An
 * unreadable file or a document that is not an object returns early, before a field is touched,
 * while a single bad entry costs only that entry.
 */
#include "LinkSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "GameConstants.h"
#include "platform/core/Log.h"

namespace game {

bool loadLinkSettings(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        yk::Log::warning("link settings: cannot read " + path + "; using the built-in links");
        return false;
    }
    // With exceptions switched off by the last argument, malformed text yields a discarded value,
    // which the is_object test below rejects.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        yk::Log::warning("link settings: " + path +
                         " is not a JSON object; using the built-in links");
        return false;
    }
    // Each key is paired with the address of its static, so the loop writes straight into
    // GameConstants.
    const std::pair<const char*, std::string*> fields[] = {
        {"Game_Package_Name", &GameConstants::Game_Package_Name},
        {"Rate_Us_URL", &GameConstants::Rate_Us_URL},
        {"More_Game_URL", &GameConstants::More_Game_URL},
        {"Game_PrivacyPolicy_URL", &GameConstants::Game_PrivacyPolicy_URL}};
    std::string missing;
    for (const auto& [key, target] : fields) {
        const auto it = doc.find(key);
        if (it != doc.end() && it->is_string())
            *target = it->get<std::string>();
        else
            missing += std::string(missing.empty() ? "" : ", ") + key;
    }
    if (!missing.empty())
        yk::Log::warning("link settings: " + path + " lacks " + missing +
                         "; keeping the built-in values");
    return true;
}

}  // namespace game
