#pragma once

#include "PlaytestStep.h"

namespace game {

// { "step": "waitUntil", "path": "<member path>", "equals" | "not" | "atLeast" | "atMost":
//   value, "within": 30 }
// Lets go of the controls and waits until the member's value meets the test; it needs no
// player, so it also waits in the menus and across scene loads.
class WaitUntilStep : public PlaytestStep {
public:
    WaitUntilStep(yk::Engine& engine, yk::ScenarioRunner& runner)
        : PlaytestStep(engine, runner, 30) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;
    bool needsPlayer() const override { return false; }

private:
    enum class Test { Equals, Not, AtLeast, AtMost };
    bool holds(const nlohmann::json& actual) const;

    std::string path_;
    Test test_ = Test::Equals;
    std::string testName_;
    nlohmann::json expected_;
    nlohmann::json last_;
};

}  // namespace game
