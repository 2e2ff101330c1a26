#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace yk {

class Time;

// Collects the run's observable events (log lines, sounds, scene loads, ads, links) in order,
// stamped with real time and frame, for the headless report.
class EventRecorder {
public:
    explicit EventRecorder(const Time& time) : time_(time) {}

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // `fields` must be an object; "t", "frame" and "kind" are added in front.
    void record(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
    const std::vector<nlohmann::ordered_json>& events() const { return events_; }
    void clear() { events_.clear(); }

    // Called for each event as it is recorded (tests watch these).
    void setObserver(std::function<void(const nlohmann::ordered_json&)> fn) { observer_ = fn; }

private:
    const Time& time_;
    bool enabled_ = false;
    std::vector<nlohmann::ordered_json> events_;
    std::function<void(const nlohmann::ordered_json&)> observer_;
};

}  // namespace yk
