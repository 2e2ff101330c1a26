/*
 * Drives a VideoPlayer component through a headless engine, frame by frame, and checks when it
 * plays, ends, is skipped or is abandoned. The fixture owns the engine, a module that injects
 * input, the video system and one player, and it collects end callbacks and log lines for the
 * tests to count. By default only the clock runs and no picture is decoded; two tests switch
 * decoding on and watch the pictures through the system's frame listener. Time passes only through
 * runFrame, so the results don't depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VideoTypes.h"

using namespace yk;

namespace {

// Feeds device input at the engine's input moment, as the window or a scenario would.
class InputFeed : public EngineModule {
public:
    // Holds one action for the next frame's input step; empty means no input.
    std::function<void(Input&)> next;
    const char* name() const override { return "feed"; }
    void input(Engine& e) override {
        // The slot is emptied before the action runs, so an action fires once and may itself set
        // the following one.
        if (next) std::exchange(next, nullptr)(e.input());
    }
};

struct Player : ::testing::Test {
    // Declared before the references below, which point at modules the engine owns, so it is built
    // first and destroyed last. The data folder is the clip folder, which is where relative video
    // names are looked up.
    Engine engine{{.headless = true, .dataDir = testclips::dir(), .saveDir = ::testing::TempDir()}};
    InputFeed& feed = engine.addModule(std::make_unique<InputFeed>());
    VideoSystem& system = engine.addModule(std::make_unique<VideoSystem>());
    VideoPlayer* player = nullptr;
    int ended = 0;
    std::vector<std::string> warnings;
    int listener = -1;

    // The types are registered by hand because the scenario test looks up VideoPlayer by name. The
    // log listener captures this fixture, so TearDown must remove it before the fixture goes away.
    void SetUp() override {
        registerVideoTypes(engine.types());
        listener = Log::addListener([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Info) warnings.emplace_back(line);
        });
        SceneObject& screen = engine.persistentScene().createObject("Splash");
        player = screen.addComponent<VideoPlayer>();
        player->onEnded = [this] { ++ended; };
        engine.runFrame(1.0 / 60);
    }
    void TearDown() override { Log::removeListener(listener); }

    // Runs frames of `dt` until `seconds` of real time have passed.
    void run(double seconds, double dt = 1.0 / 60) {
        // The small slack keeps rounding in the sum from adding a frame: 0.2 s at 1/60 is 12
        // steps, and a sum a hair below 0.2 would otherwise run a 13th.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.runFrame(dt);
    }
};

}  // namespace

TEST_F(Player, HeadlessPlaysForTheDurationWithoutDecoding) {
    std::string splash = std::string(YK_SOURCE_DIR) + "/assets/video/Tolva.mp4";
    player->play(splash);
    ASSERT_TRUE(player->isPlaying());
    const double duration = player->info().duration;
    ASSERT_GT(duration, 1.0);
    // Whole frames can overshoot by up to 1/60 s, well inside the 0.1 s left, so the video must
    // still be playing. The next 0.15 s then carries it past the end.
    run(duration - 0.1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(system.fullScreenPlayer(), player);
    run(0.15);
    EXPECT_TRUE(player->hasEnded());
    EXPECT_FALSE(player->wasSkipped());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(player->frame().empty()) << "a headless run decodes no picture";
    EXPECT_EQ(system.fullScreenPlayer(), nullptr);
    run(0.5);
    EXPECT_EQ(ended, 1) << "the end is reported once";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Player, PlaybackFollowsRealTimeNotTheGameTimeScale) {
    player->play(testclips::redThenBlue());
    engine.time().setTimeScale(0.1f);
    // At a scale of 0.1 these 1.1 s are only 0.11 s of game time, so the one-second clip can end
    // here only if it follows the real clock.
    run(1.1);
    EXPECT_TRUE(player->hasEnded());
}

TEST_F(Player, AFileThatCannotBePlayedLogsOneLineAndCountsAsEnded) {
    for (const std::string name : {"Missing.mp4", "", "sub/dir/Nothing.mp4"}) {
        warnings.clear();
        ended = 0;
        player->play(name);
        // The failure shows in the state as soon as play returns, while the callback count is
        // checked after a frame has run.
        EXPECT_TRUE(player->hasEnded()) << name;
        EXPECT_FALSE(player->isPlaying()) << name;
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find("video"), std::string::npos) << warnings[0];
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(ended, 1) << name;
    }
    EXPECT_EQ(system.fullScreenPlayer(), nullptr);
}

TEST_F(Player, BareNamesAreFoundInTheVideoFolder) {
    player->play(testclips::redThenBlue());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->info().duration, 1.0, 0.01);
    // Starts over a clip that is still playing, with no stop first. The empty warning list proves
    // this form of the name was found too, since a failed play logs a line.
    player->play("video/" + testclips::redThenBlue());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Player, InputEndsTheVideoInSkipMode) {
    struct Case {
        const char* what;
        std::function<void(Input&)> press;
    };
    const Case cases[] = {
        {"touch",
         [](Input& in) {
             in.touchBegin(1, {100, 100});
         }},
        {"key", [](Input& in) { in.pressKey(Key::Space); }},
        {"back key", [](Input& in) { in.pressBack(); }},
    };
    for (const Case& c : cases) {
        ended = 0;
        player->play(testclips::redThenBlue());
        // Moves past the starting frame, in which presses are ignored, yet stays far from the
        // clip's end at 1 s, so the end that follows must come from the press.
        run(0.2);
        feed.next = c.press;
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(player->hasEnded()) << c.what;
        EXPECT_TRUE(player->wasSkipped()) << c.what;
        EXPECT_EQ(ended, 1) << c.what;
        // Lets go of whatever the case pressed, so the next case begins with a fresh press and not
        // a held one.
        engine.input().releaseKey(Key::Space);
        feed.next = [](Input& in) { in.touchEnd(1, {100, 100}); };
        engine.runFrame(1.0 / 60);
    }
}

TEST_F(Player, InputIsIgnoredOutsideSkipModeAndInTheStartingFrame) {
    player->skippable = false;
    player->play(testclips::redThenBlue());
    // This touch is not ended later in the test, so it is still down during the second half.
    feed.next = [](Input& in) { in.touchBegin(1, {5, 5}); };
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(player->isPlaying());

    player->skippable = true;
    // Press and play happen in the same input step, as when a key in a menu starts a video. The
    // press is still new in that frame and must not skip what it started.
    feed.next = [this](Input& in) {
        in.pressKey(Key::Return);
        player->play(testclips::redThenBlue());  // started by the very press
    };
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(player->isPlaying());
    // The key stays held all along, so reaching the natural end unskipped also shows that only a
    // new press counts.
    run(1.05);
    EXPECT_TRUE(player->hasEnded());
    EXPECT_FALSE(player->wasSkipped());
}

TEST_F(Player, StopEndsAndDisablingAbandons) {
    player->play(testclips::redThenBlue());
    player->stop();
    EXPECT_TRUE(player->hasEnded());
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(ended, 1);

    ended = 0;
    player->play(testclips::redThenBlue());
    // Disabling is neither playing nor ended. The 1.5 s run below outlasts the clip, to show that
    // no late callback arrives.
    player->sceneObject().setActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->hasEnded());
    EXPECT_EQ(system.fullScreenPlayer(), nullptr);
    run(1.5);
    EXPECT_EQ(ended, 0);
}

TEST_F(Player, PlayOnEnableStartsTheFieldsFile) {
    SceneObject& other = engine.persistentScene().createObject("Intro");
    // Inactive while the fields are set, so that the enabling below finds the file and the flag
    // already in place.
    other.setActive(false);
    auto& second = *other.addComponent<VideoPlayer>();
    second.file = testclips::redThenBlue();
    second.playOnEnable = true;
    other.setActive(true);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(system.fullScreenPlayer(), &second);
}

TEST_F(Player, DecodingShowsEachPictureWhenItsTimeComes) {
    // A headless engine leaves decoding off, so it has to be asked for before play.
    system.setDecodeFrames(true);
    std::vector<std::pair<double, double>> shown;  // picture time, clock when shown
    system.setFrameListener([&](const VideoPlayer& p, const VideoFrame& f) {
        EXPECT_EQ(&p, player);
        EXPECT_EQ(f.width, 64);
        shown.emplace_back(f.time, p.playbackTime());
    });
    player->play(testclips::redThenBlue());
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(shown.size(), 1u) << "the first picture comes with the first frame";
    EXPECT_FALSE(player->frame().empty());
    const uint64_t serial = player->frameSerial();
    // The clock is still far below 0.1 s, when the second picture is due, so the serial must not
    // move.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(player->frameSerial(), serial) << "no new picture before its time";

    run(1.2);
    EXPECT_TRUE(player->hasEnded());
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(shown.size(), 10u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].first, 0.1 * double(i), 1e-3);
        // A picture may come late by at most one frame but not early: the one for 0.1 s is shown
        // between 0.1 and about 0.117 s on the clock.
        EXPECT_GE(shown[i].second, shown[i].first - 1e-6) << i;
        EXPECT_LT(shown[i].second, shown[i].first + 1.0 / 60 + 1e-6) << i;
    }
    // The last picture is blue.
    const uint8_t* px = &player->frame().rgba[(24 * 64 + 32) * 4];
    // Read after the video has ended, so the player must keep its last picture.
    EXPECT_GT(px[2], 200);
}

TEST_F(Player, ALongStallCatchesUpToThePresentPicture) {
    system.setDecodeFrames(true);
    int pictures = 0;
    system.setFrameListener([&](const VideoPlayer&, const VideoFrame&) { ++pictures; });
    player->play(testclips::redThenBlue());
    engine.runFrame(1.0 / 60);
    engine.runFrame(0.3);  // longest frame the clock allows
    EXPECT_NEAR(player->frame().time, 0.3, 1e-3);
    // The pictures for 0, 0.1, 0.2 and 0.3 s. The listener hears of those passed over in the stall
    // too, while the player ends on the newest.
    EXPECT_EQ(pictures, 4);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(Player, ScenarioNamesReachTheStatus) {
    const TypeInfo* type = engine.types().find("VideoPlayer");
    ASSERT_NE(type, nullptr);
    player->play(testclips::redThenBlue());
    EXPECT_EQ(type->findField("isPlaying")->get(player), true);
    EXPECT_NEAR(type->findField("duration")->get(player).get<double>(), 1.0, 0.01);
    NullContext ctx(engine.assets());
    std::string err;
    // hasEnded can be read by name but not written; a scenario ends the video through the stop
    // operation instead.
    EXPECT_FALSE(type->findField("hasEnded")->set(player, true, ctx, err));
    Json result;
    ASSERT_TRUE(type->findOperation("stop")->invoke(player, Json::array(), ctx, result, err))
        << err;
    EXPECT_EQ(type->findField("hasEnded")->get(player), true);
}
