// The controller's state machine on the generated ninja: sub-machines, tags, exit times,
// triggers, transitions, damped parameters and controller swaps.

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace yk {
namespace {

using nlohmann::json;
using test::AnimationWorld;

// Idle, a two-punch combo in its own machine, and a jump; the combo is entered from any
// state by a trigger, chains on a bool past 0.7 and leaves at its end.
json comboController() {
    return json::parse(R"({
      "parameters": [
        {"name": "Attack", "type": "trigger"},
        {"name": "Combo", "type": "bool"},
        {"name": "Jump", "type": "bool", "default": false},
        {"name": "AxisY", "type": "float", "default": 0.25},
        {"name": "RandomM", "type": "int", "default": 3}
      ],
      "layers": [{
        "name": "Base",
        "stateMachine": {
          "name": "Base", "defaultState": "Idle",
          "states": [
            {"name": "Idle", "tag": "Idle", "clip": "idle"},
            {"name": "Jump", "tag": "Jump", "clip": "jump"}
          ],
          "machines": [{
            "name": "PunchCombo", "defaultState": "Punch1",
            "states": [
              {"name": "Punch1", "tag": "Attack1", "clip": "punch01"},
              {"name": "Punch2", "tag": "Attack1", "clip": "punch02"}
            ],
            "transitions": [
              {"from": "Punch1", "to": "Punch2", "exitTime": 0.7, "duration": 0,
               "conditions": [{"parameter": "Combo", "mode": "if"}]},
              {"from": "Punch1", "to": "Base.Idle", "exitTime": 1.0, "duration": 0.1},
              {"from": "Punch2", "to": "Idle", "exitTime": 1.0, "duration": 0.25,
               "fixedDuration": false}
            ]
          }],
          "transitions": [
            {"from": "any", "to": "PunchCombo", "duration": 0,
             "conditions": [{"parameter": "Attack", "mode": "if"}]},
            {"from": "Idle", "to": "Jump", "duration": 0.1,
             "conditions": [{"parameter": "Jump", "mode": "if"}]},
            {"from": "Jump", "to": "Idle", "exitTime": 1.0, "duration": 0.1}
          ]
        }
      }]
    })");
}

struct StateMachine : ::testing::Test {
    AnimationWorld world;
    Animator* a = nullptr;
    void SetUp() override { a = &world.spawn(test::ninja(), test::controller(comboController())); }
    AnimatorStateInfo state() const { return a->currentStateInfo(0); }
};

TEST_F(StateMachine, StartsInTheDefaultStateWithParameterDefaults) {
    world.frames(1);
    EXPECT_TRUE(state().isName("Base.Idle"));
    EXPECT_TRUE(state().isName("Idle"));
    EXPECT_TRUE(state().isTag("Idle"));
    EXPECT_FALSE(state().isTag("Jump"));
    EXPECT_FLOAT_EQ(a->getFloat("AxisY"), 0.25f);
    EXPECT_EQ(a->getInteger("RandomM"), 3);
    EXPECT_FALSE(a->getBool("Jump"));
}

TEST_F(StateMachine, NormalizedTimeCountsLoopsOfALoopingState) {
    // idle is a 2 s loop: after 5 s its normalized time is 2.5 (two loops done).
    world.frames(250);
    EXPECT_TRUE(state().isName("Base.Idle"));
    EXPECT_NEAR(state().normalizedTime, 2.5f, 0.02f);
    EXPECT_NEAR(state().length, 2.0f, 1e-4f);
}

TEST_F(StateMachine, ComboStepsThroughItsStatesAtTheExitTimes) {
    world.frames(3);
    a->setTrigger("Attack");
    world.frames(1);
    ASSERT_TRUE(state().isName("PunchCombo.Punch1"));
    EXPECT_TRUE(state().isTag("Attack1"));
    EXPECT_FALSE(a->getBool("Attack")) << "the trigger is consumed by the transition it fired";

    // Holding Combo chains into the second punch once Punch1 passes 0.7.
    a->setBool("Combo", true);
    float lastPunch1Time = 0;
    world.until([&] {
        if (state().isName("PunchCombo.Punch1")) lastPunch1Time = state().normalizedTime;
        return state().isName("PunchCombo.Punch2");
    });
    ASSERT_TRUE(state().isName("PunchCombo.Punch2"));
    const float step = AnimationWorld::kFrame / 0.6f;  // one frame of the 0.6 s punch
    EXPECT_GE(lastPunch1Time + step, 0.7f);
    EXPECT_LT(lastPunch1Time, 0.7f + step);

    // Punch2 leaves at its end with a normalized transition of a quarter of its length.
    a->setBool("Combo", false);
    world.until([&] { return a->isInTransition(0); });
    EXPECT_TRUE(state().isName("PunchCombo.Punch2")) << "during a transition: the state left";
    EXPECT_GE(state().normalizedTime, 1.0f);
    EXPECT_LT(state().normalizedTime, 1.0f + AnimationWorld::kFrame / 0.7f + 1e-4f);
    EXPECT_TRUE(a->nextStateInfo(0).isName("Base.Idle"));
    const int transitionFrames = world.until([&] { return !a->isInTransition(0); });
    EXPECT_NEAR(transitionFrames * AnimationWorld::kFrame, 0.25f * 0.7f, 0.021f);
    EXPECT_TRUE(state().isName("Base.Idle"));
}

TEST_F(StateMachine, WithoutTheComboFlagTheFirstPunchReturnsToIdle) {
    a->setTrigger("Attack");
    world.frames(1);
    ASSERT_TRUE(state().isName("PunchCombo.Punch1"));
    world.until([&] { return a->isInTransition(0); });
    EXPECT_TRUE(state().isName("PunchCombo.Punch1"));
    EXPECT_NEAR(state().normalizedTime, 1.0f, AnimationWorld::kFrame / 0.6f + 1e-4f);
    // Fixed 0.1 s transition: five frames.
    EXPECT_EQ(world.until([&] { return !a->isInTransition(0); }), 5);
    EXPECT_TRUE(state().isName("Idle"));
}

TEST_F(StateMachine, ATriggerWaitsUntilATransitionTakesIt) {
    a->setTrigger("Attack");
    world.frames(1);
    ASSERT_TRUE(state().isName("PunchCombo.Punch1"));
    // In Punch1 the any-state transition leads to itself, so it cannot take the trigger.
    a->setTrigger("Attack");
    world.frames(5);
    EXPECT_TRUE(a->getBool("Attack"));
    EXPECT_TRUE(state().isName("PunchCombo.Punch1"));
    // Back in Idle the waiting trigger starts the combo again, and is spent.
    world.until([&] { return state().isName("Base.Idle"); });
    world.frames(1);
    EXPECT_TRUE(state().isName("PunchCombo.Punch1"));
    EXPECT_FALSE(a->getBool("Attack"));
    // A reset trigger fires nothing.
    world.until([&] { return state().isName("Base.Idle"); });
    a->setTrigger("Attack");
    a->resetTrigger("Attack");
    world.frames(3);
    EXPECT_TRUE(state().isName("Base.Idle"));
}

TEST_F(StateMachine, BoolConditionAndExitTimeOfANonLoopingState) {
    a->setBool("Jump", true);
    world.frames(1);
    EXPECT_TRUE(a->isInTransition(0));
    EXPECT_TRUE(state().isName("Idle"));
    world.until([&] { return !a->isInTransition(0); });
    EXPECT_TRUE(state().isTag("Jump"));
    // A bool is not consumed: it is the game's to clear.
    EXPECT_TRUE(a->getBool("Jump"));
    a->setBool("Jump", false);
    world.until([&] { return a->isInTransition(0); });
    EXPECT_NEAR(state().normalizedTime, 1.0f, AnimationWorld::kFrame / 0.7f + 1e-4f);
}

TEST_F(StateMachine, UnknownParametersAndWrongKindsAreIgnored) {
    a->setBool("NoSuchFlag", true);
    a->setFloat("Jump", 3.0f);  // a bool set as a float
    a->setTrigger("Combo");     // a bool set as a trigger
    EXPECT_FALSE(a->getBool("NoSuchFlag"));
    EXPECT_FALSE(a->getBool("Jump"));
    EXPECT_FALSE(a->getBool("Combo"));
    world.frames(2);
    EXPECT_TRUE(state().isName("Base.Idle"));
}

TEST_F(StateMachine, PlayJumpsToAStateAtANormalizedTime) {
    EXPECT_TRUE(a->play("PunchCombo.Punch2", 0, 0.5f));
    EXPECT_TRUE(state().isName("PunchCombo.Punch2"));
    EXPECT_FLOAT_EQ(state().normalizedTime, 0.5f);
    EXPECT_FALSE(a->play("Nowhere"));
}

TEST_F(StateMachine, SpeedScalesPlayback) {
    a->speed = 2.0f;
    world.frames(50);  // 1 s at double speed: one whole 2 s idle loop
    EXPECT_NEAR(state().normalizedTime, 1.0f, 0.02f);
    a->speed = 0.0f;
    world.frames(10);
    EXPECT_NEAR(state().normalizedTime, 1.0f, 0.02f);
}

TEST_F(StateMachine, StateInfoStaysValidAcrossAControllerSwap) {
    a->setTrigger("Attack");
    world.frames(1);
    const AnimatorStateInfo held = state();
    a->setController(test::controller(comboController()));
    world.frames(1);
    // The held info still names the state it was taken from.
    EXPECT_TRUE(held.isName("PunchCombo.Punch1"));
    EXPECT_TRUE(state().isName("Base.Idle"));
}

TEST(ControllerSwap, ParametersOfTheSameNameAndKindKeepTheirValues) {
    AnimationWorld world;
    Animator& a = world.spawn(test::ninja(), test::controller(comboController()));
    a.setFloat("AxisY", 0.8f);
    a.setInteger("RandomM", 1);
    a.setBool("Combo", true);
    world.frames(1);
    a.setController(test::controller(json::parse(R"({
      "parameters": [{"name": "AxisY", "type": "float"}, {"name": "RandomM", "type": "int"},
                     {"name": "Combo", "type": "float", "default": 0.5}],
      "layers": [{"name": "Base", "stateMachine": {"name": "Climb", "defaultState": "Hang",
        "states": [{"name": "Hang", "tag": "Climb", "clip": "idle"}]}}]
    })")));
    world.frames(1);
    EXPECT_FLOAT_EQ(a.getFloat("AxisY"), 0.8f);
    EXPECT_EQ(a.getInteger("RandomM"), 1);
    EXPECT_FLOAT_EQ(a.getFloat("Combo"), 0.5f) << "another kind starts from its default";
    EXPECT_TRUE(a.currentStateInfo(0).isName("Climb.Hang"));
    EXPECT_TRUE(a.currentStateInfo(0).isTag("Climb"));
}

// ---- damped floats

struct DampedFloat : ::testing::Test {
    AnimationWorld world;
    Animator* a = nullptr;
    void SetUp() override { a = &world.spawn(test::ninja(), test::controller(comboController())); }
};

TEST_F(DampedFloat, ConvergesOverTheDampingTimeWithoutOvershoot) {
    a->setFloat("AxisY", 0.0f);
    const float damp = 0.15f, dt = 0.02f;
    float previous = 0;
    float atDampTime = 0;
    for (int i = 1; i <= 60; ++i) {
        a->setFloat("AxisY", 1.0f, damp, dt);
        const float v = a->getFloat("AxisY");
        EXPECT_GE(v, previous - 1e-6f) << "step " << i;
        EXPECT_LE(v, 1.0f + 1e-6f) << "step " << i;
        previous = v;
        if (i == int(std::lround(damp / dt))) atDampTime = v;
    }
    // A critically damped approach: well under way after one damping time, there after four.
    EXPECT_GT(atDampTime, 0.45f);
    EXPECT_LT(atDampTime, 0.75f);
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
}

TEST_F(DampedFloat, DampingTimeSetsThePace) {
    struct Case {
        float damp;
        int steps;  // of 0.02 s to get within 5 % of the target
    };
    int previousSteps = 0;
    for (const Case c : {Case{0.05f, 0}, Case{0.15f, 0}, Case{0.6f, 0}}) {
        a->setFloat("AxisY", 0.0f);
        int steps = 0;
        while (a->getFloat("AxisY") < 0.95f && steps < 1000) {
            a->setFloat("AxisY", 1.0f, c.damp, 0.02f);
            ++steps;
        }
        // Within 5 % takes about 2.4 damping times.
        EXPECT_NEAR(steps * 0.02f, 2.4f * c.damp, 0.35f * c.damp + 0.02f) << c.damp;
        EXPECT_GT(steps, previousSteps);
        previousSteps = steps;
    }
}

TEST_F(DampedFloat, HundredfoldElapsedTimeGetsThereInOneCall) {
    // The player passes 100 x the step time as elapsed time for its stick axes.
    a->setFloat("AxisY", 0.0f);
    a->setFloat("AxisY", -1.0f, 0.15f, 100 * 0.02f);
    EXPECT_NEAR(a->getFloat("AxisY"), -1.0f, 0.01f);
    // Zero elapsed time changes nothing; zero damping sets at once.
    a->setFloat("AxisY", 1.0f, 0.15f, 0.0f);
    EXPECT_NEAR(a->getFloat("AxisY"), -1.0f, 0.01f);
    a->setFloat("AxisY", 0.3f, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(a->getFloat("AxisY"), 0.3f);
}

}  // namespace
}  // namespace yk

namespace yk {
namespace {

TEST(ModelSwap, ANewModelKeepsTheParametersAndTheStatePlaying) {
    AnimationWorld world;
    Animator& a = world.spawn(test::ninja(), test::controller(comboController()));
    a.setFloat("AxisY", 0.7f);
    a.setTrigger("Attack");
    world.frames(10);
    ASSERT_TRUE(a.currentStateInfo(0).isName("PunchCombo.Punch1"));
    const float t = a.currentStateInfo(0).normalizedTime;
    std::string error;
    auto guard = Model::loadFile(test::modelPath("guard_armed.glb"), error);
    ASSERT_TRUE(guard) << error;
    a.setModel(guard);
    world.frames(1);
    EXPECT_FLOAT_EQ(a.getFloat("AxisY"), 0.7f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("PunchCombo.Punch1"));
    EXPECT_GT(a.currentStateInfo(0).normalizedTime, t);
    EXPECT_EQ(a.pose().model(), guard.get());
}

}  // namespace
}  // namespace yk
