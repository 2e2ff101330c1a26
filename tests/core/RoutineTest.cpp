/*
 * Checks when coroutines resume by stepping a headless engine by hand with chosen frame lengths.
 * The Timed behaviour offers one coroutine per kind of wait, and each writes the game time and
 * frame number into shared lists as it resumes. The tests start a coroutine, run a number of
 * frames and then compare those lists with the expected moments. No wall clock is involved, so the
 * timing is repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

using namespace yk;

namespace {
// The routines leave their traces in public members, which the tests read between frames. The
// member finished is raised only by scaled, paced and real, so it does not count the others.
class Timed : public Behaviour {
public:
    std::vector<double> stamps;  // scaled time at each step
    std::vector<uint64_t> frames;
    int finished = 0;

    // Appends to both lists together, so stamps[i] and frames[i] belong to the same step.
    void mark() {
        stamps.push_back(engine().time().time());
        frames.push_back(engine().time().frameCount());
    }
    Routine scaled(float s, int n) {
        WaitSeconds wait(s);  // built once, awaited again each loop
        for (int i = 0; i < n; ++i) {
            co_await wait;
            mark();
        }
        ++finished;
    }
    double pacedFrom = -1;
    Routine paced(float s, int n) {
        Pace pace(s);
        // Start of the schedule, recorded right after the pace is built, so the test can work out
        // each due time from it.
        pacedFrom = engine().time().time();
        for (int i = 0; i < n; ++i) {
            co_await pace.next();
            mark();
        }
        ++finished;
    }
    Routine real(float s) {
        co_await WaitRealSeconds(s);
        mark();
        ++finished;
    }
    // Two waits in a row show that each one costs a frame of its own, not just the first.
    Routine zero() {
        co_await WaitSeconds(0);
        mark();
        co_await WaitSeconds(0);
        mark();
    }
    bool flag = false;
    Routine until() {
        co_await WaitUntil([this] { return flag; });
        mark();
    }
    Routine parent() {
        RoutineHandle child = startRoutine(scaled(0.1f, 1));
        // The handle is captured by value and the condition asks the behaviour about it, so the
        // parent resumes only after the child has ended.
        co_await WaitUntil([this, child] { return !isRoutineRunning(child); });
        mark();
    }
    Routine deactivatesItself() {
        co_await WaitFrame{};
        // The mark after this line still happens, while the one after the following wait must not.
        sceneObject().setActive(false);  // ends this very routine
        mark();
        co_await WaitFrame{};
        mark();
    }
};

struct Routines : ::testing::Test {
    Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/rt"}};
    SceneObject& obj = engine.persistentScene().createObject("T");
    // Relies on obj being declared before it, as obj relies on engine.
    Timed& t = *obj.addComponent<Timed>();
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
};
}  // namespace

TEST_F(Routines, ScaledWaitsFollowTheTimeScale) {
    engine.runFrame(0.1);
    engine.time().setTimeScale(0.5f);
    t.startRoutine(t.scaled(0.5f, 2));
    // At half speed each 0.1 s frame adds 0.05 s, so nine frames stop just short of the 0.5 s wait
    // and the tenth reaches it.
    frames(9);  // 0.45 s of game time
    EXPECT_TRUE(t.stamps.empty());
    frames(1);  // 0.5 s
    ASSERT_EQ(t.stamps.size(), 1u);
    frames(10);
    EXPECT_EQ(t.stamps.size(), 2u);
    EXPECT_EQ(t.finished, 1);
}

// A paced routine's step i comes in the first frame at or after its due time, however long
// the frames: long frames take several steps at once instead of falling behind.
class PacedRoutines : public Routines, public ::testing::WithParamInterface<double> {};

TEST_P(PacedRoutines, StepsComeWhenDueAtAnyFrameLength) {
    const double dt = GetParam();
    t.startRoutine(t.paced(0.1f, 12));
    // Covers at least 2 s of game time, while twelve steps of 0.1 s need 1.2 s. With 0.25 s frames
    // this is 8 + 2 = 10 frames.
    frames(int(2.0 / dt) + 2, dt);
    ASSERT_EQ(t.finished, 1);
    ASSERT_EQ(t.stamps.size(), 12u);
    for (size_t i = 0; i < t.stamps.size(); ++i) {
        // Step 0 is due one full interval after the start, hence i + 1.
        const double due = t.pacedFrom + 0.1 * double(i + 1);
        EXPECT_GE(t.stamps[i], due - 1e-6) << "step " << i;
        // A step may be late by less than one frame. With 0.25 s frames, the step due at 0.3 s
        // comes at 0.5 s, under the limit of 0.55 s. The small margin absorbs rounding.
        EXPECT_LT(t.stamps[i], due + dt - 1e-6) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, PacedRoutines,
                         ::testing::Values(0.01, 1.0 / 60, 0.07, 0.1, 0.25));

TEST_F(Routines, APaceOfZeroStillWaitsAFrameEachStep) {
    t.startRoutine(t.paced(0, 3));
    EXPECT_TRUE(t.stamps.empty());
    frames(2);
    EXPECT_EQ(t.stamps.size(), 2u);
    frames(1);
    ASSERT_EQ(t.stamps.size(), 3u);
    // Three steps in three consecutive frames: a zero pace neither bunches steps together nor
    // skips a frame.
    EXPECT_EQ(t.frames[2] - t.frames[0], 2u);
}

TEST_F(Routines, RealWaitsIgnoreTheTimeScale) {
    engine.time().setTimeScale(0.1f);
    t.startRoutine(t.real(0.3f));
    // Two frames are 0.2 s of real time and the third makes 0.3 s; the scaled clock has then moved
    // only 0.03 s.
    frames(2);
    EXPECT_EQ(t.finished, 0);
    frames(1);
    EXPECT_EQ(t.finished, 1);
}

TEST_F(Routines, ZeroSecondWaitsResumeInLaterFramesEachTime) {
    engine.runFrame(0.1);
    const uint64_t startFrame = engine.time().frameCount();
    t.startRoutine(t.zero());
    EXPECT_TRUE(t.frames.empty());  // not in the frame it started
    frames(2);
    ASSERT_EQ(t.frames.size(), 2u);
    EXPECT_EQ(t.frames[0], startFrame + 1);
    EXPECT_EQ(t.frames[1], startFrame + 2);
}

TEST_F(Routines, ZeroSecondWaitsStillWaitAFrameWhenTimeStands) {
    // The scaled clock stands still, so only the passing of a frame can resume the wait. One frame
    // gives one of the two marks.
    engine.time().setTimeScale(0);
    t.startRoutine(t.zero());
    frames(1);
    EXPECT_EQ(t.frames.size(), 1u);
}

TEST_F(Routines, ConditionWaitsResumeWhenTheConditionHolds) {
    t.startRoutine(t.until());
    frames(3);
    EXPECT_TRUE(t.stamps.empty());
    t.flag = true;
    frames(1);
    EXPECT_EQ(t.stamps.size(), 1u);
}

TEST_F(Routines, ARoutineCanStartAndAwaitAnother) {
    t.startRoutine(t.parent());
    frames(3);
    // Counts the child alone, as parent does not raise finished.
    EXPECT_EQ(t.finished, 1);
    EXPECT_EQ(t.stamps.size(), 2u);  // child's step, then the parent's
}

TEST_F(Routines, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    RoutineHandle h = t.startRoutine(t.scaled(0.1f, 100));
    frames(2);
    obj.setActive(false);
    // Checked before any further frame runs: deactivation ends the routine at once.
    EXPECT_FALSE(t.isRoutineRunning(h));
    const size_t before = t.stamps.size();
    obj.setActive(true);
    frames(5);
    EXPECT_EQ(t.stamps.size(), before);  // did not come back

    t.startRoutine(t.scaled(0.1f, 100));
    // Exactly one also shows that the routine ended by the deactivation is no longer counted.
    EXPECT_EQ(engine.routines().runningCount(), 1u);
    engine.destroy(obj);
    frames(1);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectStopsAtOnce) {
    t.startRoutine(t.deactivatesItself());
    frames(3);
    EXPECT_EQ(t.stamps.size(), 1u);  // the step after setActive(false) still runs to its wait
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    obj.setActive(false);
    // The refused start returns a handle that tests false, and nothing is left registered.
    EXPECT_FALSE(t.startRoutine(t.scaled(0.1f, 1)));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}
