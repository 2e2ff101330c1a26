#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/scenario/Scenario.h"
#include "platform/scenario/ScenarioRunner.h"

// The order of a soak: its scenarios in turn, round after round, until the time is up; what
// each round cost in memory and what went wrong in it.
class SoakRounds {
public:
    struct Round {
        int failures = 0;
        int errors = 0;
        double peakMb = 0;  // the highest resident memory of the round
        double endMb = 0;   // resident memory when it ended
        double minutes = 0;
    };

    SoakRounds(std::vector<std::string> files, double minutes);

    // False with `error` when a file cannot be read.
    bool first(yk::Scenario& out, std::string& error);
    // The scenario that played ended so; gives the next one, or false once the time is up
    // at the end of a round.
    bool next(yk::ScenarioRunner::Outcome outcome, const std::string& failure, yk::Scenario& out);
    // A line the game logged as an error.
    void error(const std::string& line);

    const std::vector<Round>& rounds() const { return rounds_; }
    // A verdict line for the end: what grew, from the second round on.
    bool memoryHeld(std::string& verdict) const;

private:
    bool load(size_t index, yk::Scenario& out);
    void endRound();

    std::vector<std::string> files_;
    double minutes_;
    std::chrono::steady_clock::time_point start_, roundStart_;
    size_t index_ = 0;
    Round current_;
    std::vector<Round> rounds_;
};
