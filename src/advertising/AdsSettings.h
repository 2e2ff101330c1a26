#pragma once

#include <string>

namespace game {

// The ad networks' identifiers of this build, read from the settings file.
struct AdsSettings {
    std::string gameId;
    std::string fullAdUnitIdBanner;
    std::string fullAdUnitIdInterstitial;
    std::string fullAdUnitIdRewarded;
    std::string fullAdUnitIdOpenApplication;

    static constexpr const char* kFile = "settings/ads.json";

    // Read once per path. A missing or broken file is logged once and gives empty ids, with
    // which the networks refuse to serve.
    static const AdsSettings& load(const std::string& fullPath);
};

}  // namespace game
