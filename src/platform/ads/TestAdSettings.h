#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace yk {

// How the test network answers requests that no script entry covers.
enum class AdFillPolicy {
    Fill,    // every load succeeds
    NoFill,  // every load reports no fill
    Flaky,   // each load succeeds or reports no fill by a seeded draw
    Off,     // the network is unreachable: no initialisation, every load fails
};

// A scripted answer to one request.
struct ScriptedOutcome {
    // Loads: fill, nofill, error, never. Shows: complete, skip, click, stay, fail.
    std::string outcome;
    double latency = -1;  // seconds; negative: the settings' latency
};

// Settings of the built-in test network, read from JSON. A script file has the same keys and
// is applied on top of the settings:
//   { "policy": "fill", "latency": 0.5, "autoCloseSeconds": 2, "rewardSeconds": 5, "seed": 1,
//     "placements": { "<placement id>": "interstitial" | "rewarded" | "banner" },
//     "initialize": { "full": "ok" | "never", "placement": "ok" | "fail" | "never" },
//     "loads": { "full.banner": ["nofill", {"outcome": "fill", "latency": 2}],
//                "placement.<id>": [...] },
//     "shows": { "full.rewarded": ["skip"], "placement.<id>": ["fail"] } }
// Full-format keys: full.banner, full.interstitial, full.rewarded, full.appopen. A show the
// network refuses by itself (nothing loaded, another ad on screen) uses up no show outcome.
struct TestAdSettings {
    AdFillPolicy policy = AdFillPolicy::Fill;
    double latency = 0.5;
    double autoCloseSeconds = 2;
    double rewardSeconds = 5;
    uint32_t seed = 1;
    std::map<std::string, std::string, std::less<>> placements;
    std::string initializeFull = "ok";
    std::string initializePlacement = "ok";
    std::map<std::string, std::deque<ScriptedOutcome>, std::less<>> loads;
    std::map<std::string, std::deque<ScriptedOutcome>, std::less<>> shows;

    // Applies the keys present in `doc`. False with `error` on a bad key or value; `out` is
    // then unchanged.
    static bool apply(const nlohmann::json& doc, TestAdSettings& out, std::string& error);
    static bool parsePolicy(std::string_view text, AdFillPolicy& out);
    // `mode` is fill, nofill, flaky, off or the path of a script file (*.json).
    static bool applyMode(const std::string& mode, TestAdSettings& out, std::string& error);
};

}  // namespace yk
