#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace yk {

// One timed step of a scenario file. Exactly one action field is set.
// A "watch" ({"watch": [paths], "every": s, "for": s}) dumps its paths every `every`
// seconds from its time on, for `for` seconds or to the end, even while a custom step runs.
struct ScenarioStep {
    enum class Kind {
        Press,
        Hold,
        Axis,
        Drag,
        Key,
        KeyHold,
        Click,
        Touch,
        Set,
        Call,
        Move,
        Dump,
        Watch,
        Expect,
        Quit,
        Screenshot,
        Custom
    };
    Kind kind = Kind::Quit;
    double at = 0;
    double duration = 0;   // "for"
    double every = 0;      // a watch's period
    std::string target;    // button, axis, key, path; a custom step's kind
    nlohmann::json value;  // set value, call args, move target, dump list, expect map, ...
                           // (a custom step: its whole object)
    size_t index = 0;      // position in the file, for messages
};

// A step kind the runner does not know itself, registered with
// ScenarioRunner::addStepKind. In a file: { "at": 2, "step": "<kind>", ...its own fields... }.
// The runner makes one handler per step when its time comes, calls start once and then
// update at the start of every later frame until it reports Done or Failed. While a custom
// step runs, the steps after it wait: they run once their time has come and it is done.
class ScenarioStepHandler {
public:
    enum class Status { Running, Done, Failed };
    virtual ~ScenarioStepHandler() = default;
    // `step` is the step's whole object. On Failed, `error` says why.
    virtual Status start(const nlohmann::json& step, std::string& error) = 0;
    virtual Status update(std::string& error) = 0;
    // The run ends (failed, quit or out of time) while this step runs: let go of the controls.
    virtual void cancel() {}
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
