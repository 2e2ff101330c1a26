#include "EventRecorder.h"

#include <cmath>

#include "Time.h"

namespace yk {

void EventRecorder::record(const std::string& kind, nlohmann::json fields) {
    if (!enabled_ && !observer_) return;
    nlohmann::ordered_json e;
    // Rounded so that reports compare byte for byte across runs.
    e["t"] = std::round(time_.unscaledTime() * 1e6) / 1e6;
    e["frame"] = time_.frameCount();
    e["kind"] = kind;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) e[k] = v;
    if (observer_) observer_(e);
    if (enabled_) events_.push_back(std::move(e));
}

}  // namespace yk
