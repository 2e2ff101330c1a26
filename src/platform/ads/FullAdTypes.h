#pragma once

#include <cstdint>
#include <string>

// Value types of the full-format ad network's interface.
namespace yk {

struct AdError {
    int code = 0;
    std::string message;
};

// The network takes targeting options here; the game always sends an empty request.
struct AdRequest {};

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

struct Reward {
    double amount = 0;
    std::string type;
};

// Revenue of one impression, in micro-units of `currencyCode`.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

// "10" for 10.0, "2.5" for 2.5: how a reward amount reads in the log.
std::string amountText(double amount);

}  // namespace yk
