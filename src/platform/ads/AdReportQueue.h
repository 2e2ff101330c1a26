#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace yk {

// Reports of the ad networks on their way to the main thread. Any thread may post; the ads
// module delivers them once per frame, in order of due time and then of posting.
class AdReportQueue {
public:
    using Report = std::function<void()>;

    // `due` is a time on the ads clock (unscaled seconds); 0 means the next delivery.
    void post(Report report, double due = 0);
    // Runs every report posted before this call whose time has come. Reports posted while
    // delivering wait for the next call, so a chain of instant reports cannot spin.
    size_t deliverDue(double now);
    size_t pending() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::pair<double, uint64_t>, Report> reports_;
    uint64_t nextSequence_ = 0;
};

}  // namespace yk
