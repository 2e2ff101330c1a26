/*
 * Steps through a list of scenarios in repeated rounds and judges whether memory use keeps
 * growing. first() checks the files and starts the clocks; next() is then called as each scenario
 * ends, counts a failure and hands out the following one. Failures and logged errors gather in
 * current_ until endRound() files them with the memory figures, which memoryHeld() compares at the
 * end.
 */
#include "SoakRounds.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Resident and peak resident memory of this process, in MB, from /proc/self/status.
double statusMb(const char* field) {
    // The field includes its colon and must open the line. The value is in kB, so 204800 gives 200
    // MB; the result is 0 when the file or field is missing.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) {
            std::istringstream value(line.substr(std::char_traits<char>::length(field)));
            double kb = 0;
            value >> kb;
            return kb / 1024.0;
        }
    return 0;
}

// Starts the peak over (Linux: writing 5 to clear_refs resets VmHWM to the current size).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double minutesSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() / 60.0;
}

}  // namespace

SoakRounds::SoakRounds(std::vector<std::string> files, double minutes)
    : files_(std::move(files)), minutes_(minutes) {}

bool SoakRounds::load(size_t index, yk::Scenario& out) {
    std::string error;
    // Cleared first so that nothing of the previous scenario remains in the reused object.
    out = {};
    if (yk::Scenario::load(files_[index], out, error)) return true;
    std::printf("soak: %s\n", error.c_str());
    return false;
}

bool SoakRounds::first(yk::Scenario& out, std::string& error) {
    if (files_.empty()) return error = "no scenarios", false;
    // Loads every file once up front, so a bad one is reported before play starts and not in the
    // middle of a round. The clocks start after this.
    for (size_t i = 0; i < files_.size(); ++i)
        if (!yk::Scenario::load(files_[i], out, error)) return false;
    start_ = roundStart_ = std::chrono::steady_clock::now();
    resetPeak();
    index_ = 0;
    return load(0, out);
}

bool SoakRounds::next(yk::ScenarioRunner::Outcome outcome, const std::string& failure,
                      yk::Scenario& out) {
    if (outcome == yk::ScenarioRunner::Outcome::Failed) {
        ++current_.failures;
        std::printf("round %zu, %s: %s\n", rounds_.size() + 1, files_[index_].c_str(),
                    failure.c_str());
        std::fflush(stdout);
    }
    // The time is checked only when a round is complete, so at least one full round is played
    // however short the limit.
    if (++index_ == files_.size()) {
        endRound();
        if (minutesSince(start_) >= minutes_) return false;
        index_ = 0;
    }
    return load(index_, out);
}

void SoakRounds::error(const std::string& line) {
    ++current_.errors;
    std::printf("round %zu, %s: error: %s\n", rounds_.size() + 1, files_[index_].c_str(),
                line.c_str());
    std::fflush(stdout);
}

void SoakRounds::endRound() {
    // The peak has to be read before resetPeak() below, or the round's highest value would be
    // lost.
    current_.peakMb = statusMb("VmHWM:");
    current_.endMb = statusMb("VmRSS:");
    current_.minutes = minutesSince(roundStart_);
    rounds_.push_back(current_);
    const Round& r = rounds_.back();
    std::printf(
        "round %zu: %zu scenarios, %d failed, %d errors, peak %.0f MB, at the end %.0f MB, "
        "%.1f min\n",
        rounds_.size(), files_.size(), r.failures, r.errors, r.peakMb, r.endMb, r.minutes);
    std::fflush(stdout);
    current_ = {};
    roundStart_ = std::chrono::steady_clock::now();
    resetPeak();
}

bool SoakRounds::memoryHeld(std::string& verdict) const {
    // The first round fills the caches (assets, templates, the sanitizer's quarantine).
    if (rounds_.size() < 3) {
        verdict = "too few rounds to judge the memory (" + std::to_string(rounds_.size()) + ")";
        return true;
    }
    const double base = rounds_[1].peakMb;
    double highest = 0;
    for (size_t i = 1; i < rounds_.size(); ++i) highest = std::max(highest, rounds_[i].peakMb);
    // Only the last round is held against the second; a spike in between shows up in `highest` but
    // does not fail the run. The allowance is 5 percent but at least 16 MB: a base of 400 MB
    // allows 20, one of 200 MB allows 16.
    const double growth = rounds_.back().peakMb - base;
    char text[200];
    std::snprintf(text, sizeof text,
                  "peak memory from round 2 on: %.0f MB, then at most %.0f MB, last %.0f MB "
                  "(%+.0f MB)",
                  base, highest, rounds_.back().peakMb, growth);
    verdict = text;
    // Allocator noise stays within a few percent; a leak adds the same amount every round.
    return growth <= std::max(16.0, base * 0.05);
}
