/*
 * Pins down the order in which the engine calls components, modules and routines within a frame,
 * and when objects start, sleep, wake and die. Recording components and a recording module append
 * short labels to one shared list, which the tests clear at the moment of interest and then
 * compare with the expected sequence. Frames are driven by hand with chosen lengths, so the number
 * of physics steps follows from arithmetic and not from the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace yk;

namespace {
// Shared by the recorders of all engines in this process, so a test clears it after set-up calls
// it does not want to compare.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    // Read at the time of each call: a label set after addComponent misses the create and enable
    // entries, which still say "r".
    std::string label = "r";
    void onCreate() override { g_calls.push_back(label + ".create"); }
    void onEnable() override { g_calls.push_back(label + ".enable"); }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
    void onStart() override { g_calls.push_back(label + ".start"); }
    void onUpdate() override { g_calls.push_back(label + ".update"); }
    void onLateUpdate() override { g_calls.push_back(label + ".late"); }
    void onFixedStep() override { g_calls.push_back(label + ".fixed"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
};

// A module that records where the engine's hooks fall relative to the callbacks.
class HookRecorder : public EngineModule {
public:
    const char* name() const override { return "hooks"; }
    void input(Engine&) override { g_calls.push_back("input"); }
    void physicsStep(Engine&, float) override { g_calls.push_back("physics"); }
    void animate(Engine&, float) override { g_calls.push_back("animate"); }
    void render(Engine&) override { g_calls.push_back("render"); }
};

// Leaves one mark per resumption. The first comes from within onStart, since the loop marks before
// it waits; later ones show where in the frame waiting routines resume.
class RoutineMarker : public Behaviour {
public:
    Routine loop() {
        for (;;) {
            g_calls.push_back("routine");
            co_await WaitFrame{};
        }
    }
    void onStart() override { startRoutine(loop()); }
};

// The calls without the physics-step ones, for tests about frame moments.
std::vector<std::string> frameCalls() {
    // Frames of 0.016 s are shorter than the 0.02 s step, so some frames hold a step and others
    // none; dropping the ".fixed" entries keeps expected lists free of that pattern.
    std::vector<std::string> out;
    for (auto& c : g_calls)
        if (c.find(".fixed") == std::string::npos) out.push_back(c);
    return out;
}

struct FrameOrder : ::testing::Test {
    Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/fo"}};
    void SetUp() override { g_calls.clear(); }
};
}  // namespace

TEST_F(FrameOrder, CallbacksAndHooksFollowTheDocumentedOrder) {
    engine.addModule(std::make_unique<HookRecorder>());
    SceneObject& o = engine.persistentScene().createObject("A");
    o.addComponent<Recorder>();
    // Both calls happen inside addComponent, before any frame; start waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    g_calls.clear();

    // 0.05 s at time scale 1: two physics steps of 0.02 s, 0.01 s carried over.
    engine.runFrame(0.05);
    // Start comes ahead of input, and within each step the component's callback runs before the
    // module's physics.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.start", "input", "r.fixed", "physics",
                                                 "r.fixed", "physics", "r.update", "animate",
                                                 "r.late", "render"}));
    g_calls.clear();
    engine.runFrame(0.01);  // 0.01 + 0.01 carried = one step
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "physics"), 1);
}

TEST_F(FrameOrder, PhysicsStepsFollowScaledTime) {
    SceneObject& o = engine.persistentScene().createObject("A");
    o.addComponent<Recorder>();
    struct Case {
        float scale;
        double frame;
        int frames;
        int steps;
    };
    // Steps are scaled time divided by 0.02 s. At scale 0.5, ten frames of 0.02 s give 0.1 s, so 5
    // steps; at 0.1, fifty frames give the same 0.1 s. The capped hitch gives 0.333 / 0.02 = 16.7,
    // so 16 whole steps.
    for (const Case c : {Case{1.0f, 1.0 / 50, 10, 10}, Case{0.5f, 1.0 / 50, 10, 5},
                         Case{0.1f, 1.0 / 50, 50, 5}, Case{0.0f, 1.0 / 50, 10, 0},
                         Case{1.0f, 2.0, 1, 16}}) {  // a 2 s hitch is capped at 1/3 s
        // A new engine per case starts with no time carried over, which would otherwise shift the
        // count.
        Engine fresh({.headless = true, .saveDir = ::testing::TempDir() + "/fo2"});
        fresh.persistentScene().createObject("B").addComponent<Recorder>();
        fresh.time().setTimeScale(c.scale);
        g_calls.clear();
        for (int i = 0; i < c.frames; ++i) fresh.runFrame(c.frame);
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.fixed"), c.steps)
            << "scale " << c.scale << " frame " << c.frame;
    }
}

TEST_F(FrameOrder, RoutinesResumeAfterUpdateAndBeforeLateUpdate) {
    SceneObject& o = engine.persistentScene().createObject("A");
    o.addComponent<Recorder>();
    o.addComponent<RoutineMarker>();
    engine.runFrame(0.016);  // start runs the routine to its first wait
    g_calls.clear();
    engine.runFrame(0.016);
    // The two frames add up to 0.032 s, so the second one also holds a physics step, which
    // frameCalls leaves out.
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"r.update", "routine", "r.late"}));
}

TEST_F(FrameOrder, DestructionWaitsForTheEndOfTheFrame) {
    SceneObject& o = engine.persistentScene().createObject("A");
    auto* r = o.addComponent<Recorder>();
    // Turns false once its component is gone, so it can be tested after the destruction, when the
    // plain pointer must not be used.
    Ref<Recorder> ref(r);
    engine.runFrame(0.016);
    g_calls.clear();
    engine.destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.runFrame(0.016);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls.back(), "r.destroy");
    EXPECT_EQ(engine.find("A"), nullptr);
}

TEST_F(FrameOrder, DeactivationDisablesAndReactivationDoesNotStartAgain) {
    SceneObject& parent = engine.persistentScene().createObject("P");
    SceneObject& child = engine.persistentScene().createObject("C");
    child.transform().setParent(&parent.transform());
    // Create and enable were already recorded as "r" here; the clear below drops them along with
    // the first frame's calls.
    child.addComponent<Recorder>()->label = "c";
    engine.runFrame(0.016);
    g_calls.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching the parent off leaves the child's own flag alone, which is what lets it come back
    // with the parent.
    EXPECT_TRUE(child.activeSelf());
    engine.runFrame(0.016);
    parent.setActive(true);
    engine.runFrame(0.016);
    // The frame run while inactive adds nothing between disable and enable, and no "c.start"
    // follows the second enable.
    EXPECT_EQ(frameCalls(),
              (std::vector<std::string>{"c.disable", "c.enable", "c.update", "c.late"}));
}

TEST_F(FrameOrder, AComponentOnAnInactiveObjectWakesOnFirstActivation) {
    SceneObject& o = engine.persistentScene().createObject("A");
    o.setActive(false);
    o.addComponent<Recorder>();
    engine.runFrame(0.016);
    // Not even create has run, although the component was added and a frame has passed.
    EXPECT_TRUE(g_calls.empty());
    o.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
}
