/*
 * Checks how a scenario runner treats step kinds added from outside: waiting, sampling beside
 * them, failing and cancelling. play() parses a scenario, runs it in a headless engine with an
 * empty scene and copies what happened into a StepRun. The "count" handler writes its counts
 * straight into that StepRun through pointers, so they can be read after the engine and handler
 * are gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scenario/ScenarioRunner.h"

using namespace yk;
using nlohmann::json;

namespace {

// Counts its frames and ends after "frames" of them, or fails at once when asked to.
struct CountingStep : ScenarioStepHandler {
    int* frames;
    int* cancels;
    int wanted = 0;
    CountingStep(int* f, int* c) : frames(f), cancels(c) {}
    Status start(const json& step, std::string& error) override {
        // The comma sets the message first, then returns the status.
        if (step.value("refuse", false)) return error = "refused", Status::Failed;
        wanted = step.value("frames", 0);
        return wanted == 0 ? Status::Done : Status::Running;
    }
    Status update(std::string& error) override {
        // The frame is counted before the comparison, so "frames": 10 ends on the tenth update.
        if (++*frames >= wanted) return Status::Done;
        // Gives a failure in mid-run: 5000 wanted frames fail on the fifth update, while 400 just
        // keep running.
        if (wanted > 1000 && *frames == 5) return error = "too long", Status::Failed;
        return Status::Running;
    }
    void cancel() override { ++*cancels; }
};

struct StepRun {
    ScenarioRunner::Outcome outcome;
    std::string failure;
    int frames = 0, cancels = 0;
    std::vector<double> dumpTimes;
};

StepRun play(const char* text, double limit = 0) {
    Engine e({.headless = true, .saveDir = ::testing::TempDir() + "/step-kinds"});
    e.events().setEnabled(true);
    std::string error;
    EXPECT_TRUE(e.scenes().loadFromJson("Empty", {{"objects", json::array()}}, error)) << error;
    Scenario s;
    EXPECT_TRUE(Scenario::parse(json::parse(text), s, error)) << error;
    StepRun r;
    auto& runner = e.addModule(std::make_unique<ScenarioRunner>(e, s));
    runner.setTimeLimit(limit);
    // Must come before the first frame, as a kind still unknown when the run begins fails it.
    runner.addStepKind("count",
                       [&r] { return std::make_unique<CountingStep>(&r.frames, &r.cancels); });
    // The cap of 500 frames keeps a scenario that never quits from hanging the test.
    for (int i = 0; i < 500 && !e.app().quitRequested(); ++i) e.runFrame(s.frameTime);
    r.outcome = runner.outcome();
    r.failure = runner.failure();
    for (auto& ev : e.events().events())
        if (ev["kind"] == "dump") r.dumpTimes.push_back(ev["t"].get<double>());
    return r;
}

}  // namespace

// Steps after a running custom step wait for it, then run at once when their time has passed.
TEST(CustomSteps, LaterStepsWaitUntilTheStepIsDone) {
    const StepRun r = play(R"({ "frameTime": 0.1, "steps": [
        { "at": 0.1, "step": "count", "frames": 10 },
        { "at": 0.2, "dump": ["Time.timeScale"] },
        { "at": 1.5, "dump": ["Time.timeScale"] },
        { "at": 1.6, "quit": true } ] })");
    EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Finished) << r.failure;
    EXPECT_EQ(r.frames, 10);
    ASSERT_EQ(r.dumpTimes.size(), 2u);
    // Started at 0.1 and updated in the ten frames after: the first dump waits a second.
    EXPECT_GT(r.dumpTimes[0], 1.05);
    EXPECT_LT(r.dumpTimes[0], 1.35);
    // The first dump's time cancels out: the second is expected near 1.6 whatever the wait was, so
    // the wait is not added to its own due time.
    EXPECT_NEAR(r.dumpTimes[1] - r.dumpTimes[0], 1.5 - (r.dumpTimes[0] - 0.1), 0.15);
}

// A watch keeps its own period through a running custom step and stops after its "for".
TEST(CustomSteps, AWatchSamplesOnItsPeriodWhileACustomStepRuns) {
    const StepRun r = play(R"({ "frameTime": 0.1, "steps": [
        { "at": 0.2, "watch": ["Time.timeScale"], "every": 0.3, "for": 1.0 },
        { "at": 0.3, "step": "count", "frames": 15 },
        { "at": 2.5, "quit": true } ] })");
    ASSERT_EQ(r.outcome, ScenarioRunner::Outcome::Finished) << r.failure;
    ASSERT_EQ(r.dumpTimes.size(), 4u) << "0.2, 0.5, 0.8 and 1.1; 1.4 is past its end";
    // Samples fall on whole frames of 0.1 s, so a gap may be one frame off the period.
    for (size_t i = 1; i < r.dumpTimes.size(); ++i)
        EXPECT_NEAR(r.dumpTimes[i] - r.dumpTimes[i - 1], 0.3, 0.11) << i;

    Scenario s;
    std::string error;
    // Refused in turn: no period, a bare name instead of a list, and a period of zero.
    for (const char* bad : {R"({"steps": [{ "at": 0, "watch": ["Time.timeScale"] }]})",
                            R"({"steps": [{ "at": 0, "watch": "Time.timeScale", "every": 1 }]})",
                            R"({"steps": [{ "at": 0, "watch": [], "every": 0 }]})"})
        EXPECT_FALSE(Scenario::parse(json::parse(bad), s, error)) << bad;
}

TEST(CustomSteps, FailuresAndUnknownKindsEndTheRunNamingTheStep) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {R"({"steps": [{ "at": 0.5, "step": "count", "refuse": true }]})", "count: refused"},
        {R"({"steps": [{ "at": 0.5, "step": "count", "frames": 5000 }]})", "count: too long"},
        // Known before anything of the scenario plays.
        {R"({"steps": [{ "at": 0, "dump": [] }, { "at": 3, "step": "dance" }]})",
         "no step kind \"dance\""},
    };
    for (const Case& c : cases) {
        const StepRun r = play(c.text);
        EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Failed) << c.text;
        EXPECT_NE(r.failure.find(c.why), std::string::npos) << r.failure;
    }
    // The dump is due at 0, long before the unknown step at 3, so an empty list shows that the
    // kinds were checked first.
    EXPECT_TRUE(play(R"({"steps": [{ "at": 0, "dump": [] }, { "at": 3, "step": "dance" }]})")
                    .dumpTimes.empty());
}

// 400 frames of 0.1 s need 40 s, but the limit is 2 s. Running out of time counts as finished, not
// failed, and the running step is cancelled exactly once.
TEST(CustomSteps, ARunOutOfTimeCancelsTheStepAndAnEmptyKindIsRejected) {
    const StepRun r =
        play(R"({"frameTime": 0.1, "steps": [{ "at": 0, "step": "count", "frames": 400 }]})", 2.0);
    EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Finished);
    EXPECT_EQ(r.cancels, 1);
    EXPECT_LT(r.frames, 400);
    Scenario s;
    std::string error;
    // An empty kind already fails in parsing, whereas "dance" parses and fails in the runner.
    EXPECT_FALSE(Scenario::parse(json::parse(R"({"steps": [{ "at": 0, "step": "" }]})"), s, error));
    EXPECT_NE(error.find("step kind"), std::string::npos) << error;
}
