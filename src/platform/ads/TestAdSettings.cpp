/*
 * Reads test network settings from JSON and validates each value before it takes effect. applyMode
 * accepts either a policy name or a script path; a script is parsed and passed to apply, which
 * edits a copy and commits it only when the whole document is valid. Helpers return false with a
 * message that names the key, and callers prefix it with their own context, so an error reads from
 * the script path down to the bad entry.
 */
#include "TestAdSettings.h"

#include <algorithm>
#include <fstream>

namespace yk {
namespace {

using Json = nlohmann::json;

// These lists are the accepted spellings for loads, shows and placement formats; a new outcome
// must be added here before a script can use it.
constexpr const char* kLoadOutcomes[] = {"fill", "nofill", "error", "never"};
constexpr const char* kShowOutcomes[] = {"complete", "skip", "click", "stay", "fail"};
constexpr const char* kFormats[] = {"interstitial", "rewarded", "banner"};

template <size_t N>
bool oneOf(const std::string& value, const char* const (&allowed)[N]) {
    // The left side is a std::string, so this compares text and not pointers.
    return std::any_of(std::begin(allowed), std::end(allowed),
                       [&](const char* a) { return value == a; });
}

// An absent key counts as success and leaves `out` as it was, which is how defaults and earlier
// settings survive. Zero is accepted, negative numbers are not.
bool readSeconds(const Json& doc, const char* key, double& out, std::string& error) {
    if (!doc.contains(key)) return true;
    const Json& v = doc[key];
    if (!v.is_number() || v.get<double>() < 0)
        return error = std::string(key) + ": expected seconds (a number of at least 0)", false;
    out = v.get<double>();
    return true;
}

// Reads a table of request keys to outcome lists. Each entry is a bare name or an object with an
// optional latency, so "nofill" and {"outcome": "nofill"} mean the same.
template <size_t N>
bool readOutcomes(const Json& doc, const char* key, const char* const (&allowed)[N],
                  std::map<std::string, std::deque<ScriptedOutcome>, std::less<>>& out,
                  std::string& error) {
    if (!doc.contains(key)) return true;
    const Json& table = doc[key];
    if (!table.is_object()) return error = std::string(key) + ": expected an object", false;
    for (auto& [request, list] : table.items()) {
        const std::string where = std::string(key) + "." + request;
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (request.rfind("full.", 0) != 0 && request.rfind("placement.", 0) != 0)
            return error = where + ": expected a key starting with full. or placement.", false;
        if (!list.is_array()) return error = where + ": expected an array of outcomes", false;
        std::deque<ScriptedOutcome> outcomes;
        for (const Json& entry : list) {
            // A fresh entry starts with latency -1, meaning the settings' latency. A script gets
            // that by leaving the key out, because readSeconds rejects an explicit negative.
            ScriptedOutcome o;
            if (entry.is_string()) {
                o.outcome = entry.get<std::string>();
            } else if (entry.is_object() && entry.contains("outcome") &&
                       entry["outcome"].is_string()) {
                o.outcome = entry["outcome"].get<std::string>();
                if (!readSeconds(entry, "latency", o.latency, error))
                    return error = where + ": " + error, false;
            } else {
                return error = where + ": expected an outcome name or {\"outcome\": ...}", false;
            }
            if (!oneOf(o.outcome, allowed))
                return error = where + ": unknown outcome \"" + o.outcome + "\"", false;
            outcomes.push_back(o);
        }
        // The new list replaces what was queued for this request instead of extending it, and
        // requests not named keep their queues. An empty array therefore clears a queue and hands
        // the request back to the policy.
        out[request] = std::move(outcomes);
    }
    return true;
}

}  // namespace

// Matching is exact and case-sensitive, and `out` is written only on a match.
bool TestAdSettings::parsePolicy(std::string_view text, AdFillPolicy& out) {
    if (text == "fill") return out = AdFillPolicy::Fill, true;
    if (text == "nofill") return out = AdFillPolicy::NoFill, true;
    if (text == "flaky") return out = AdFillPolicy::Flaky, true;
    if (text == "off") return out = AdFillPolicy::Off, true;
    return false;
}

bool TestAdSettings::apply(const Json& doc, TestAdSettings& out, std::string& error) {
    if (!doc.is_object()) return error = "expected an object", false;
    // All edits go to this copy, so a failure in a late key cannot leave earlier keys half
    // applied.
    TestAdSettings s = out;
    if (doc.contains("policy")) {
        if (!doc["policy"].is_string() || !parsePolicy(doc["policy"].get<std::string>(), s.policy))
            return error = "policy: expected fill, nofill, flaky or off", false;
    }
    if (!readSeconds(doc, "latency", s.latency, error) ||
        !readSeconds(doc, "autoCloseSeconds", s.autoCloseSeconds, error) ||
        !readSeconds(doc, "rewardSeconds", s.rewardSeconds, error))
        return false;
    if (doc.contains("seed")) {
        // Negative and fractional numbers are refused here, including 1.0, which JSON parsing
        // stores as floating point.
        if (!doc["seed"].is_number_unsigned())
            return error = "seed: expected a whole number", false;
        s.seed = doc["seed"].get<uint32_t>();
    }
    if (doc.contains("placements")) {
        if (!doc["placements"].is_object()) return error = "placements: expected an object", false;
        for (auto& [id, format] : doc["placements"].items()) {
            if (!format.is_string() || !oneOf(format.get<std::string>(), kFormats))
                return error = "placements." + id + ": expected interstitial, rewarded or banner",
                       false;
            // Placements merge by id: a repeated id takes the new format and the others stay.
            s.placements[id] = format.get<std::string>();
        }
    }
    if (doc.contains("initialize")) {
        const Json& init = doc["initialize"];
        if (!init.is_object()) return error = "initialize: expected an object", false;
        if (init.contains("full")) {
            const Json& v = init["full"];
            if (!v.is_string() || (v != "ok" && v != "never"))
                return error = "initialize.full: expected ok or never", false;
            s.initializeFull = v.get<std::string>();
        }
        if (init.contains("placement")) {
            const Json& v = init["placement"];
            if (!v.is_string() || (v != "ok" && v != "fail" && v != "never"))
                return error = "initialize.placement: expected ok, fail or never", false;
            s.initializePlacement = v.get<std::string>();
        }
    }
    if (!readOutcomes(doc, "loads", kLoadOutcomes, s.loads, error) ||
        !readOutcomes(doc, "shows", kShowOutcomes, s.shows, error))
        return false;
    out = std::move(s);
    return true;
}

// An empty mode succeeds and changes nothing. Policy names are tried before the file suffix, so
// "off" never touches the disk.
bool TestAdSettings::applyMode(const std::string& mode, TestAdSettings& out, std::string& error) {
    if (mode.empty()) return true;
    if (parsePolicy(mode, out.policy)) return true;
    // The length check must come first: for a shorter string, size() - 5 would wrap around and
    // compare would throw std::out_of_range.
    if (mode.size() < 5 || mode.compare(mode.size() - 5, 5, ".json") != 0)
        return error =
                   "ads mode \"" + mode + "\": expected fill, nofill, flaky, off or a .json script",
               false;
    std::ifstream in(mode);
    if (!in) return error = "ads script \"" + mode + "\": cannot be opened", false;
    // The false argument turns parse exceptions off, so malformed text yields a discarded value
    // that the next line tests.
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) return error = "ads script \"" + mode + "\": not valid JSON", false;
    if (!apply(doc, out, error)) return error = "ads script \"" + mode + "\": " + error, false;
    return true;
}

}  // namespace yk
