/*
 * Keeps callbacks in a map sorted by due time and then posting number, and runs the due ones from
 * the front, with one mutex over the map and the counter.
 */
#include "AdReportQueue.h"

namespace yk {

void AdReportQueue::post(Report report, double due) {
    std::lock_guard lock(mutex_);
    reports_.emplace(std::make_pair(due, nextSequence_++), std::move(report));
}

size_t AdReportQueue::deliverDue(double now) {
    uint64_t postedBefore;
    {
        std::lock_guard lock(mutex_);
        postedBefore = nextSequence_;
    }
    size_t delivered = 0;
    for (;;) {
        Report report;
        {
            std::lock_guard lock(mutex_);
            auto it = reports_.begin();
            // Passes over newer reports instead of stopping: with postedBefore 5, number 7 due at
            // 0 is skipped to reach number 3 due at 2.
            while (it != reports_.end() && it->first.first <= now &&
                   it->first.second >= postedBefore)
                ++it;
            if (it == reports_.end() || it->first.first > now) break;
            report = std::move(it->second);
            reports_.erase(it);
        }
        // Run outside the lock: a report may post further reports.
        report();
        ++delivered;
    }
    return delivered;
}

size_t AdReportQueue::pending() const {
    std::lock_guard lock(mutex_);
    return reports_.size();
}

void AdReportQueue::clear() {
    std::lock_guard lock(mutex_);
    reports_.clear();
}

}  // namespace yk
