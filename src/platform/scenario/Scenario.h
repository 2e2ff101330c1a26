#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace yk {

// One timed step of a scenario file. Exactly one action field is set.
struct ScenarioStep {
    enum class Kind { Press, Hold, Axis, Drag, Key, KeyHold, Click, Touch, Set, Call, Move, Dump,
                      Expect, Quit, Screenshot };
    Kind kind = Kind::Quit;
    double at = 0;
    double duration = 0;      // "for"
    std::string target;       // button, axis, key, path
    nlohmann::json value;     // set value, call args, move target, dump list, expect map, ...
    size_t index = 0;         // position in the file, for messages
};

// A parsed scenario: { "seed", "frameTime", "start": {...}, "steps": [...] }.
struct Scenario {
    std::optional<uint32_t> seed;
    double frameTime = 1.0 / 60.0;
    std::string startScene;
    std::optional<int> startLevel;
    nlohmann::json startPrefs = nlohmann::json::object();
    std::vector<ScenarioStep> steps;

    // Steps come out sorted by time, file order kept within one time.
    static bool parse(const nlohmann::json& doc, Scenario& out, std::string& error);
    static bool load(const std::string& path, Scenario& out, std::string& error);
};

}  // namespace yk
