/*
 * Checks the NinjaOnFoot.json animation controller in two ways: read as plain data, and played by
 * an Animator on the ninja model in a headless engine. The data test compares parameters, state
 * tags and layers with tables. The played tests set parameters, advance frames of 0.02 s and then
 * read the current state of layer 0. googletest builds a new fixture, and so a new engine, for
 * each test, but inside one test a parameter keeps its value until it is set again, so the order
 * of the steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using yk::AnimationController;
using yk::ParameterType;

namespace {

const std::string kDataDir = std::string(YK_SOURCE_DIR) + "/assets";

std::shared_ptr<AnimationController> loadOnFoot(std::string& error) {
    return AnimationController::loadFile(kDataDir + "/controllers/NinjaOnFoot.json", error);
}

// Looks in layer 0 only and needs that layer to exist. The result points into the controller's own
// list, so it is good only as long as the controller lives and its states are left alone; null
// means that no full name matched.
const yk::ControllerState* findState(const AnimationController& c, const std::string& fullName) {
    for (const yk::ControllerState& s : c.layers[0].states)
        if (s.fullName == fullName) return &s;
    return nullptr;
}

}  // namespace

// Every parameter the player's steps write, with its kind; the states and tags they query.
TEST(OnFootController, CarriesEveryParameterStateAndTagThePlayerUses) {
    std::string error;
    auto c = loadOnFoot(error);
    ASSERT_TRUE(c) << error;

    const std::pair<const char*, ParameterType> params[] = {
        {"AxisY", ParameterType::Float},    {"AxisX", ParameterType::Float},
        {"MouseX", ParameterType::Float},   {"Grounded", ParameterType::Bool},
        {"Jump", ParameterType::Bool},      {"CanLand", ParameterType::Bool},
        {"Balancing", ParameterType::Bool}, {"Walking", ParameterType::Bool},
        {"Attack1", ParameterType::Bool},   {"Attack2", ParameterType::Bool},
        {"Sword", ParameterType::Bool},     {"Bow", ParameterType::Bool},
        {"Rifle", ParameterType::Bool},     {"Pistol", ParameterType::Bool},
        {"Throw", ParameterType::Bool},     {"RandomM", ParameterType::Int},
        {"StandUp", ParameterType::Bool},   {"WallLow", ParameterType::Bool},
        {"WallHigh", ParameterType::Bool},  {"WallRunL", ParameterType::Bool},
        {"WallRunR", ParameterType::Bool},  {"WallRunUp", ParameterType::Bool},
        {"Climb", ParameterType::Bool},     {"ClimbShort", ParameterType::Bool},
        {"ClimbDown", ParameterType::Bool}, {"ClimbDownShort", ParameterType::Bool},
        {"Top", ParameterType::Bool},       {"Overhang", ParameterType::Bool},
        {"WallClimb", ParameterType::Bool}, {"HangL", ParameterType::Bool},
        {"HangR", ParameterType::Bool},     {"CornerL", ParameterType::Bool},
        {"CornerR", ParameterType::Bool},   {"WaterLevel", ParameterType::Float},
        {"gotHit", ParameterType::Trigger}, {"defendTig", ParameterType::Trigger},
        {"defend", ParameterType::Bool},    {"isDied01", ParameterType::Bool},
        {"isDied02", ParameterType::Bool},  {"isRealive", ParameterType::Bool},
    };
    for (auto& [name, type] : params) {
        const int i = c->parameterIndex(name);
        // This has to stop the test: a negative index cast to size_t would become a huge number in
        // the lookup below. A wrong type only records a failure, and the loop goes on.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c->parameters[size_t(i)].type, type) << name;
    }

    // Tags are shared between state machines: punches and the SwordCombo_L slashes both carry
    // Attack1, kicks and the SwordCombo_R slashes Attack2. A renamed state or a changed tag fails
    // here.
    const std::pair<const char*, const char*> states[] = {
        {"PunchCombo.Punch1", "Attack1"},   {"PunchCombo.Punch2", "Attack1"},
        {"KickCombo.Kick1", "Attack2"},     {"KickCombo.Kick2", "Attack2"},
        {"WalkTree.TreeW", "WalkTree"},     {"SwordCombo_L.slash1", "Attack1"},
        {"SwordCombo_L.slash2", "Attack1"}, {"SwordCombo_L.slash2.5", "Attack1"},
        {"SwordCombo_R.slash3", "Attack2"}, {"SwordCombo_R.slash4", "Attack2"},
        {"SwordCombo_R.slash5", "Attack2"}, {"WallRun.RunL", "WallRun"},
        {"WallRun.RunR", "WallRun"},        {"WallRun.RunUp", "WallRun"},
    };
    for (auto& [name, tag] : states) {
        const yk::ControllerState* s = findState(*c, name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->tag, tag) << name;
    }
    for (const char* tag : {"Jump", "Land", "LedgeJump", "Fall", "Action", "StandUp", "WallRun",
                            "Attack1", "Attack2", "Shoot", "WalkTree", "MoveTree"}) {
        // One state of layer 0 with the tag is enough; which one it is does not matter here.
        bool found = false;
        for (const yk::ControllerState& s : c->layers[0].states) found = found || s.tag == tag;
        EXPECT_TRUE(found) << tag;
    }

    ASSERT_EQ(c->layers.size(), 3u);
    EXPECT_TRUE(c->layers[1].ikPass);
    EXPECT_TRUE(c->layers[2].ikPass);
}

// The asset on the generated ninja: every clip it names exists, and the parameters move the
// base layer through the states a player expects to see.
class OnFootOnTheNinja : public ::testing::Test {
protected:
    // Usable while the fixture is still being constructed, because it is static and googletest
    // sets the current test before creating the fixture. The engine's initializer below relies on
    // that to give each test its own save directory.
    static std::string testName() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    yk::Engine engine{{.headless = true,
                       .dataDir = kDataDir,
                       .saveDir = ::testing::TempDir() + "/on-foot-" + testName()}};
    yk::Animator* anim = nullptr;
    std::vector<std::string> warnings;
    int listener = 0;

    void SetUp() override {
        // Registered before the scene loads, so that messages from loading are collected too. The
        // lambda holds this fixture's pointer, so the listener must be removed before the fixture
        // goes away.
        listener = yk::Log::addListener([this](yk::Log::Level level, std::string_view line) {
            if (level != yk::Log::Level::Info) warnings.emplace_back(line);
        });
        yk::setUpAnimation(engine);
        std::string error;
        // nlohmann turns a brace list of pairs that start with a string into an object and other
        // lists into arrays. The extra braces around the ninja and around its Animator therefore
        // make arrays of one element.
        const nlohmann::json scene = {{"objects",
                                       {{{"name", "Ninja"},
                                         {"components",
                                          {{{"type", "Animator"},
                                            {"model", "models/ninja.glb"},
                                            {"controller", "controllers/NinjaOnFoot.json"},
                                            {"applyRootMotion", false}}}}}}}};
        // A fatal failure here skips the test's body, so anim is not used while null; TearDown
        // still runs and removes the listener.
        ASSERT_TRUE(engine.scenes().loadFromJson("Stage", scene, error)) << error;
        anim = engine.find("Ninja")->getComponent<yk::Animator>();
        run(0.1f);
    }
    void TearDown() override { yk::Log::removeListener(listener); }

    // Rounds to the nearest whole number of frames: 0.5 s gives 25.5, cut to 25. Without the added
    // half, a quotient a hair below 25 would lose a frame.
    void run(float seconds) {
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) engine.runFrame(0.02);
    }
    std::string state() const { return std::string(anim->currentStateInfo(0).fullName()); }
    // Fails during a blend even if the name already matches, so the run before it must be long
    // enough for the transition to end.
    void expectState(const char* name) {
        EXPECT_FALSE(anim->isInTransition(0)) << "toward " << name;
        EXPECT_EQ(state(), name);
    }
};

TEST_F(OnFootOnTheNinja, EveryClipNamedByTheAssetExists) {
    // Covers what was logged during SetUp, including its five frames. The message after << is
    // evaluated only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    expectState("MoveTree.Tree");
}

TEST_F(OnFootOnTheNinja, WalkToggleAndBalancingSwitchTheLocomotion) {
    // AxisY stays at 1 for the whole test, so the two flags alone account for the changes of
    // state.
    anim->setFloat("AxisY", 1);
    anim->setBool("Walking", true);
    run(0.5f);
    expectState("WalkTree.TreeW");
    anim->setBool("Walking", false);
    run(0.5f);
    expectState("MoveTree.Tree");
    anim->setBool("Balancing", true);
    run(0.5f);
    expectState("MoveTree.Balance");
}

TEST_F(OnFootOnTheNinja, JumpFlightAndLanding) {
    anim->setBool("Jump", true);
    run(0.2f);
    expectState("Air.Jump");
    anim->setBool("Jump", false);  // the player clears it in a state tagged "Jump"
    anim->setBool("Grounded", false);
    run(0.8f);
    expectState("Air.InAir");
    // CanLand together with Grounded selects Air.Land. No parameter changes after that: the
    // landing returns to the run by itself within the next 0.8 s.
    anim->setBool("CanLand", true);
    anim->setBool("Grounded", true);
    run(0.2f);
    expectState("Air.Land");
    run(0.8f);
    expectState("MoveTree.Tree");

    // A short drop without the landing flag goes straight back to the run.
    anim->setBool("CanLand", false);
    // Losing the ground is enough to reach Air.InAir from the run; Jump is still false from above.
    anim->setBool("Grounded", false);
    run(0.4f);
    expectState("Air.InAir");
    anim->setBool("Grounded", true);
    run(0.4f);
    expectState("MoveTree.Tree");

    // A long drop turns into the fall.
    anim->setBool("Grounded", false);
    // 175 frames in the air, against the 20 of the short drop that ended in Air.InAir. The exact
    // moment of the change is not pinned down.
    run(3.5f);
    expectState("Air.Fall");
}

TEST_F(OnFootOnTheNinja, HoldingTheAttackChainsTheComboATapGivesOneBlow) {
    anim->setBool("Attack1", true);
    run(0.2f);
    expectState("PunchCombo.Punch1");
    run(1.0f);
    // Compares the name only, so a blend still in progress at this moment is accepted, unlike with
    // expectState.
    EXPECT_EQ(state(), "PunchCombo.Punch2");
    anim->setBool("Attack1", false);
    run(1.5f);
    expectState("MoveTree.Tree");

    anim->setBool("Attack2", true);
    run(0.2f);
    expectState("KickCombo.Kick1");
    anim->setBool("Attack2", false);  // released before the chain point
    run(1.5f);
    expectState("MoveTree.Tree");
}

TEST_F(OnFootOnTheNinja, WeaponPosesAndTheirCombos) {
    anim->setBool("Sword", true);
    run(0.5f);
    expectState("SwordMove.Tree");
    anim->setBool("Attack2", true);
    run(0.2f);
    expectState("SwordCombo_R.slash3");
    // Sword stays true, so the combo ends in the sword's own movement tree and not in MoveTree.
    anim->setBool("Attack2", false);
    run(1.5f);
    expectState("SwordMove.Tree");
    anim->setBool("Sword", false);
    anim->setBool("Bow", true);
    run(0.8f);
    expectState("BowMove.Tree");
    // The parameter that starts a punch with empty hands draws the bow here, and the state reached
    // is tagged Shoot, not Attack1.
    anim->setBool("Attack1", true);
    run(0.2f);
    expectState("BowMove.Draw");
    EXPECT_TRUE(anim->currentStateInfo(0).isTag("Shoot"));
}
