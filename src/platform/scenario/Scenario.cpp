/*
 * Reads a scenario from JSON, checks it and turns it into a list of steps ordered by time. load()
 * handles the file and hands the document to parse(), which goes through the settings, then the
 * start block, then the steps. The first fault stops parsing, with a message naming the place;
 * load() puts the file path in front of it. Nothing is executed here: a step's names are checked
 * for being present, not for meaning anything.
 */
#include "Scenario.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace yk {

using nlohmann::json;

namespace {
// True only for an array of exactly n numbers, so later readers can index the elements without
// checking them again.
bool isVec(const json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    return std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); });
}
}  // namespace

bool Scenario::load(const std::string& path, Scenario& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = path + ": cannot open the scenario", false;
    std::stringstream text;
    text << in.rdbuf();
    // Parsing runs without exceptions, so malformed text comes back as a discarded value and is
    // reported like other errors.
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) return error = path + ": not valid JSON", false;
    if (!parse(doc, out, error)) return error = path + ": " + error, false;
    return true;
}

// Keys absent from the document leave the matching members of out as they were, and steps are
// added to those already there. Pass a fresh Scenario to get the defaults. After a failure, out
// may hold the parts accepted before the fault.
bool Scenario::parse(const json& doc, Scenario& out, std::string& error) {
    if (!doc.is_object()) return error = "expected a JSON object", false;
    if (doc.contains("seed")) {
        // Only a whole number without a minus sign counts as unsigned, so both -1 and 1.5 are
        // refused.
        if (!doc["seed"].is_number_unsigned())
            return error = "seed: expected a whole number", false;
        out.seed = doc["seed"].get<uint32_t>();
    }
    if (doc.contains("frameTime")) {
        // Zero is refused and exactly 1 is accepted. A step of zero seconds would never advance
        // the time.
        if (!doc["frameTime"].is_number() || doc["frameTime"].get<double>() <= 0 ||
            doc["frameTime"].get<double>() > 1)
            return error = "frameTime: expected seconds between 0 and 1", false;
        out.frameTime = doc["frameTime"].get<double>();
    }
    if (doc.contains("start")) {
        const json& s = doc["start"];
        if (!s.is_object()) return error = "start: expected an object", false;
        if (s.contains("scene")) {
            if (!s["scene"].is_string()) return error = "start.scene: expected a name", false;
            out.startScene = s["scene"].get<std::string>();
        }
        if (s.contains("level")) {
            if (!s["level"].is_number_integer())
                return error = "start.level: expected a whole number", false;
            out.startLevel = s["level"].get<int>();
        }
        if (s.contains("prefs")) {
            if (!s["prefs"].is_object()) return error = "start.prefs: expected an object", false;
            // Each entry is checked before the object is copied, so startPrefs never receives a
            // set with a value that is not a whole number.
            for (auto& [k, v] : s["prefs"].items())
                if (!v.is_number_integer())
                    return error = "start.prefs." + k + ": expected a whole number", false;
            out.startPrefs = s["prefs"];
        }
    }
    if (doc.contains("steps") && !doc["steps"].is_array())
        return error = "steps: expected an array", false;
    const json steps = doc.value("steps", json::array());
    for (size_t i = 0; i < steps.size(); ++i) {
        const json& j = steps[i];
        // Prefix for this step's messages. With load()'s path in front, a fault reads like
        // "run.json: steps[2].for: expected seconds".
        const std::string where = "steps[" + std::to_string(i) + "]";
        if (!j.is_object() || !j.contains("at") || !j["at"].is_number() ||
            j["at"].get<double>() < 0)
            return error = where + ": expected an object with \"at\" seconds", false;
        ScenarioStep st;
        st.at = j["at"].get<double>();
        // Keeps the position in the file, which the sort at the end would otherwise lose.
        st.index = i;
        if (j.contains("for")) {
            if (!j["for"].is_number() || j["for"].get<double>() < 0)
                return error = where + ".for: expected seconds", false;
            st.duration = j["for"].get<double>();
        }
        // Gives an empty string for a value that is not text, so one emptiness test below covers
        // both a wrong type and an empty name. The key must be present, because indexing a const
        // object with a missing key is not allowed; the calls below use only the key that selected
        // the step's kind.
        auto str = [&](const char* key) {
            return j[key].is_string() ? j[key].get<std::string>() : std::string();
        };
        int actions = 0;
        // Counts the action keys present and notes the kind. The key alone decides, whatever its
        // value, so "quit": false is still a quit step.
        auto action = [&](const char* key, ScenarioStep::Kind kind) {
            if (!j.contains(key)) return;
            ++actions;
            st.kind = kind;
        };
        action("press", ScenarioStep::Kind::Press);
        action("hold", ScenarioStep::Kind::Hold);
        action("axis", ScenarioStep::Kind::Axis);
        action("drag", ScenarioStep::Kind::Drag);
        action("key", ScenarioStep::Kind::Key);
        action("keyHold", ScenarioStep::Kind::KeyHold);
        action("click", ScenarioStep::Kind::Click);
        action("touch", ScenarioStep::Kind::Touch);
        action("set", ScenarioStep::Kind::Set);
        action("call", ScenarioStep::Kind::Call);
        action("move", ScenarioStep::Kind::Move);
        action("dump", ScenarioStep::Kind::Dump);
        action("watch", ScenarioStep::Kind::Watch);
        action("expect", ScenarioStep::Kind::Expect);
        action("quit", ScenarioStep::Kind::Quit);
        action("screenshot", ScenarioStep::Kind::Screenshot);
        action("step", ScenarioStep::Kind::Custom);
        // A step with both "press" and "hold" counts 2, and one with a misspelt action counts 0;
        // both are refused here. Past this line st.kind was set exactly once, so the switch can
        // rely on it.
        if (actions != 1) return error = where + ": expected exactly one action", false;
        using K = ScenarioStep::Kind;
        switch (st.kind) {
            case K::Press:
            case K::Hold:
            case K::Key:
            case K::KeyHold:
            case K::Click:
            case K::Screenshot: {
                // These kinds need nothing but a name, so they share one check. The key is worked
                // out again from the kind to read the value and to name it in the message.
                const char* key = st.kind == K::Press     ? "press"
                                  : st.kind == K::Hold    ? "hold"
                                  : st.kind == K::Key     ? "key"
                                  : st.kind == K::KeyHold ? "keyHold"
                                  : st.kind == K::Click   ? "click"
                                                          : "screenshot";
                st.target = str(key);
                if (st.target.empty())
                    return error = where + "." + key + ": expected a name", false;
                break;
            }
            case K::Axis:
                st.target = str("axis");
                if (st.target.empty() || !j.contains("value") || !j["value"].is_number())
                    return error = where + ": axis needs a name and a number \"value\"", false;
                st.value = j["value"];
                break;
            case K::Drag:
                if (!isVec(j["drag"], 2)) return error = where + ".drag: expected [x, y]", false;
                st.value = j["drag"];
                break;
            case K::Touch:
                if (!isVec(j["touch"], 2)) return error = where + ".touch: expected [x, y]", false;
                st.value = j["touch"];
                break;
            case K::Set:
                st.target = str("set");
                // The value may be any JSON, including null, since the type of the member is not
                // known at this point. An axis, by contrast, insists on a number.
                if (st.target.empty() || !j.contains("value"))
                    return error = where + ": set needs a member path and a \"value\"", false;
                st.value = j["value"];
                break;
            case K::Call:
                st.target = str("call");
                if (st.target.empty())
                    return error = where + ".call: expected a member path", false;
                // Arguments are optional: a call without "args" gets an empty array, so the value
                // of a call step is always an array.
                st.value = j.value("args", json::array());
                if (!st.value.is_array()) return error = where + ".args: expected an array", false;
                break;
            case K::Move:
                st.target = str("move");
                // The destination is either a point given as three numbers or a string; which one
                // it was can be told later from the type of the stored value.
                if (st.target.empty() || !j.contains("to") ||
                    !(isVec(j["to"], 3) || j["to"].is_string()))
                    return error = where + ": move needs an object path and \"to\"", false;
                st.value = j["to"];
                break;
            case K::Dump:
                // An empty list passes, because all_of is true when there is nothing to test. An
                // expect step, in contrast, must hold at least one entry.
                if (!j["dump"].is_array() ||
                    !std::all_of(j["dump"].begin(), j["dump"].end(),
                                 [](const json& e) { return e.is_string(); }))
                    return error = where + ".dump: expected a list of member paths", false;
                st.value = j["dump"];
                break;
            case K::Watch:
                if (!j["watch"].is_array() ||
                    !std::all_of(j["watch"].begin(), j["watch"].end(),
                                 [](const json& e) { return e.is_string(); }))
                    return error = where + ".watch: expected a list of member paths", false;
                // The interval is required and must be above zero, as a watch repeats by it and
                // zero would give no spacing between readings.
                if (!j.contains("every") || !j["every"].is_number() ||
                    j["every"].get<double>() <= 0)
                    return error = where + ".every: expected seconds above 0", false;
                st.value = j["watch"];
                st.every = j["every"].get<double>();
                break;
            case K::Expect:
                if (!j["expect"].is_object() || j["expect"].empty())
                    return error = where + ".expect: expected {path: value}", false;
                st.value = j["expect"];
                break;
            case K::Quit:
                break;
            case K::Custom:
                st.target = str("step");
                if (st.target.empty()) return error = where + ".step: expected a step kind", false;
                // Stores the whole step object, not just its name, so that fields specific to this
                // kind of step are kept for whoever runs it.
                st.value = j;
                break;
        }
        out.steps.push_back(std::move(st));
    }
    // The sort is stable, so steps with equal times keep their order in the file. Steps at 2, 1
    // and 1 seconds, with indexes 0, 1 and 2, end up in the index order 1, 2, 0.
    std::stable_sort(out.steps.begin(), out.steps.end(),
                     [](const ScenarioStep& a, const ScenarioStep& b) { return a.at < b.at; });
    return true;
}

}  // namespace yk
