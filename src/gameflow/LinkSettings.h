#pragma once

#include <string>

namespace game {

// The build's three links and package name (GameConstants' link fields) from a settings
// file: { "Game_Package_Name", "Rate_Us_URL", "More_Game_URL", "Game_PrivacyPolicy_URL" }.
// A missing or broken file, or a missing or non-text entry, keeps the built-in value and
// logs one line. Returns whether the file was read.
bool loadLinkSettings(const std::string& path);

}  // namespace game
