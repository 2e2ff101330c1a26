#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MemberAccess.h"
#include "Scenario.h"
#include "platform/core/EngineModule.h"
#include "platform/input/Key.h"

namespace yk {

// Plays a scenario's steps at the start of the frames they fall in, drives the controls,
// checks expectations, and ends the run (quit, a failed step, or the time limit).
class ScenarioRunner : public EngineModule {
public:
    enum class Outcome { Running, Finished, Failed };

    ScenarioRunner(Engine& engine, Scenario scenario);
    const char* name() const override { return "scenario"; }

    void beginFrame(Engine&) override;
    void afterPhysicsStep(Engine&) override;

    Outcome outcome() const { return outcome_; }
    const std::string& failure() const { return failure_; }
    // Ends the run when real time passes `seconds` (0: no limit).
    void setTimeLimit(double seconds) { timeLimit_ = seconds; }
    // When the steps are done and nothing is held, the run ends (unless a limit is set).
    bool stepsDone() const { return next_ >= scenario_.steps.size() && holds_.empty() && !custom_; }

    // Step kinds beyond the built-in ones ({"step": name}); `make` gives a fresh handler for
    // every such step. A scenario naming a kind nobody registered fails at its first frame.
    using StepFactory = std::function<std::unique_ptr<ScenarioStepHandler>()>;
    void addStepKind(const std::string& name, StepFactory make) { kinds_[name] = std::move(make); }
    // Presses a virtual button for one physics step, as a "press" step does (for handlers).
    void tap(const std::string& button);
    void setScreenshotHandler(std::function<void(const std::string&)> fn) {
        screenshot_ = std::move(fn);
    }
    // Called when the scenario ends (finished or failed) instead of quitting at once: the
    // handler may start() another one, else the run quits.
    void setEndHandler(std::function<void(Outcome)> fn) { endHandler_ = std::move(fn); }
    // Plays `next` from the start of the coming frame, its step times counted from there.
    void start(Scenario next);

private:
    // A "watch" step: dumps its paths every `every` seconds while other steps go on.
    struct Watch {
        const ScenarioStep* step;
        double next;
        double until;
    };
    struct Hold {
        ScenarioStep::Kind kind;
        std::string target;
        double until;
    };
    void run(const ScenarioStep& step);
    void fail(const ScenarioStep& step, const std::string& why);
    void finish(const std::string& reason);
    void ended();
    void beginPending(double frameStart);
    void releaseExpired(double now);
    bool recordDump(const nlohmann::json& paths, std::string& error);
    void sampleWatches(double now);
    bool checkKinds();
    void updateCustom();
    void cancelCustom();

    Engine& engine_;
    Scenario scenario_;
    MemberAccess access_;
    size_t next_ = 0;
    std::vector<Hold> holds_;
    std::vector<Watch> watches_;
    std::vector<std::string> pressed_;  // "press" steps waiting for their physics step
    std::vector<Key> keysDown_;         // "key" steps released next frame
    std::vector<int> touchesDown_;
    int nextTouchId_ = 1000;
    double timeLimit_ = 0;
    Outcome outcome_ = Outcome::Running;
    std::string failure_;
    std::function<void(const std::string&)> screenshot_;
    std::map<std::string, StepFactory> kinds_;
    bool kindsChecked_ = false;
    std::unique_ptr<ScenarioStepHandler> custom_;  // the custom step running, if any
    const ScenarioStep* customStep_ = nullptr;
    std::function<void(Outcome)> endHandler_;
    std::unique_ptr<Scenario> pending_;  // the next scenario, begun at the next frame
    double startTime_ = 0;               // run time at which the scenario's clock started
};

}  // namespace yk
