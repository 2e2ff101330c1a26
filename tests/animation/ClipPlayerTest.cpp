// The clip player that guards, civilians and the menu figure use: play and cross-fade by
// name, "is playing", enabled on/off, clips listed per model.

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace yk {
namespace {

using test::AnimationWorld;

// Drives a ClipPlayer through its name-based calls and checks what it reports as playing and how
// the bones of its pose move. The fixture builds a new world, object and player with the ninja
// model before each of its tests. A test then starts or fades clips, advances the world in steps
// of 0.02 s and reads the result through isPlaying or a bone's rotation. Nothing carries over
// between tests. The default-clip test builds its own world, because there the order of setup is
// what matters.
struct ClipPlayback : ::testing::Test {
    AnimationWorld world;
    SceneObject* guard = nullptr;
    ClipPlayer* player = nullptr;
    void SetUp() override {
        guard = &world.engine.persistentScene().createObject("Guard");
        player = guard->addComponent<ClipPlayer>();
        player->setModel(test::ninja());
    }
    // Looks the bone up in the skeleton of the pose's own model and returns its rotation relative
    // to its parent, so movement further up the chain does not show. The name must exist in that
    // model, because the index goes straight into the pose.
    Quat bone(const char* name) {
        const int i = player->pose().model()->skeleton.find(name);
        return player->pose().bone(i)->localRotation();
    }
};

TEST_F(ClipPlayback, CrossFadeHandsOverWithinTheDefaultFadeLength) {
    ASSERT_TRUE(player->play("idle"));
    world.frames(5);
    EXPECT_TRUE(player->isPlaying("idle"));
    EXPECT_FALSE(player->isPlaying("walking"));

    ASSERT_TRUE(player->crossFade("walking"));
    world.frames(1);
    // Both play while the fade runs...
    EXPECT_TRUE(player->isPlaying("idle"));
    EXPECT_TRUE(player->isPlaying("walking"));
    // ...and the old one is gone once its default 0.3 s are over.
    EXPECT_NEAR(player->defaultFadeLength, 0.3f, 1e-6f);
    // That makes 15 frames, 0.30 s by frame count, where the outgoing clip is still expected. Two
    // more reach 0.34 s, clearly past the fade.
    world.frames(14);
    EXPECT_TRUE(player->isPlaying("idle"));
    world.frames(2);
    EXPECT_FALSE(player->isPlaying("idle"));
    EXPECT_TRUE(player->isPlaying("walking"));
}

TEST_F(ClipPlayback, AFadeBlendsThePoseGradually) {
    player->play("idle");
    world.frames(1);
    const Quat idleArm = bone("upperArm_R");
    player->crossFade("Victory", 0.4f);
    float previous = 0;
    // Twenty frames of 0.02 s cover exactly the 0.4 s fade.
    for (int i = 0; i < 20; ++i) {
        world.frames(1);
        const float away = math::angle(idleArm, bone("upperArm_R"));
        // The two-degree allowance covers small steps back, since the clips keep moving while they
        // blend.
        EXPECT_GE(away, previous - 2.0f) << "frame " << i;
        previous = away;
    }
    EXPECT_GT(previous, 90.0f);  // the cheering arm is up
}

TEST_F(ClipPlayback, ANonLoopingClipStopsAtItsEndAndHoldsItsLastPose) {
    player->play("punch01");  // 0.6 s
    // 29 frames are 0.58 s, just short of the end; the two frames further down make 0.62 s, just
    // past it.
    world.frames(29);
    EXPECT_TRUE(player->isPlaying("punch01"));
    EXPECT_TRUE(player->isPlaying());
    world.frames(2);
    EXPECT_FALSE(player->isPlaying("punch01"));
    EXPECT_FALSE(player->isPlaying());
    const Quat held = bone("upperArm_R");
    world.frames(5);
    EXPECT_EQ(bone("upperArm_R"), held);
    // Cross-fading to a finished clip starts it over.
    player->crossFade("punch01");
    world.frames(1);
    EXPECT_TRUE(player->isPlaying("punch01"));
}

TEST_F(ClipPlayback, ClipsNamedToLoopLoopWhateverTheFileSays) {
    // Art from other tools carries no loop flag; the player can be told.
    player->loopClips = {"punch01"};
    player->play("punch01");
    // That is over three rounds. Without the entry in loopClips this clip would have ended after
    // the first, as the previous test shows.
    world.frames(100);  // two seconds of a 0.6 s clip
    EXPECT_TRUE(player->isPlaying("punch01"));
}

TEST_F(ClipPlayback, CrossFadingToThePlayingClipKeepsItGoing) {
    player->play("walking");
    world.frames(20);
    // Taken 0.4 s into the walk, so that a restart would show as a visible jump of the leg.
    const Quat before = bone("upperLeg_L");
    player->crossFade("walking");
    world.frames(1);
    // Restarting would jump back to the first key; carrying on moves a frame's worth.
    EXPECT_LT(math::angle(before, bone("upperLeg_L")), 8.0f);
    EXPECT_TRUE(player->isPlaying("walking"));
}

TEST_F(ClipPlayback, ClipsPlayInPlace) {
    player->play("run");
    world.frames(50);
    // Compared exactly, as a second of running must not touch the object's own transform at all.
    EXPECT_EQ(guard->transform().position(), Vec3(0));
}

TEST_F(ClipPlayback, UnknownClipIsRefusedAndTheCurrentOneGoesOn) {
    std::vector<std::string> lines;
    // The listener keeps a reference to the local vector and must be removed before the test
    // returns. The refusals below use EXPECT, not ASSERT, so a failure still reaches
    // removeListener.
    const int id = Log::addListener([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    player->play("idle");
    EXPECT_FALSE(player->crossFade("moonwalk"));
    EXPECT_FALSE(player->play("moonwalk"));
    Log::removeListener(id);
    world.frames(2);
    EXPECT_TRUE(player->isPlaying("idle"));
    EXPECT_FALSE(player->isPlaying("moonwalk"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("moonwalk"), std::string::npos);
}

TEST_F(ClipPlayback, ADisabledPlayerHoldsItsPose) {
    player->play("walking");
    world.frames(5);
    player->setEnabled(false);
    const Quat held = bone("upperLeg_L");
    world.frames(10);
    EXPECT_EQ(bone("upperLeg_L"), held);
    player->setEnabled(true);
    world.frames(10);
    EXPECT_NE(bone("upperLeg_L"), held);
    EXPECT_TRUE(player->isPlaying("walking"));
}

TEST_F(ClipPlayback, ListsTheClipsOfItsModel) {
    const std::vector<std::string> names = player->clipNames();
    EXPECT_EQ(names.size(), test::ninja()->clips.size());
    for (const char* c : {"idle", "walking", "run", "dua", "Victory", "Clapping", "terrified"})
        EXPECT_NE(std::find(names.begin(), names.end(), c), names.end()) << c;
}

TEST(ClipPlayerDefault, TheDefaultClipStartsWhenThePlayerIsFirstEnabled) {
    AnimationWorld world;
    SceneObject& priest = world.engine.persistentScene().createObject("Priest");
    // Inactive before the component is added, so that the model and default clip are both set by
    // the time activation first enables the player.
    priest.setActive(false);
    auto* player = priest.addComponent<ClipPlayer>();
    player->setModel(test::ninja());
    player->defaultClip = "walking";
    priest.setActive(true);
    world.frames(1);
    EXPECT_TRUE(player->isPlaying("walking"));
}

}  // namespace
}  // namespace yk
