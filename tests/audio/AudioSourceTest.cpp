/*
 * Steps one AudioSource through a headless engine in fixed frames and checks its clock, its state
 * and the events it reports. SetUp writes a half-second clip and calls start(), which builds the
 * engine, the audio module, an empty scene and the source; a test then changes the source and
 * moves time on with run(). Time passes only through these frames, so positions can be predicted
 * to a millionth of a second. Events arrive through the engine's observer and gather in one list.
 * Calling start() again acts as a restart of the game over the same save folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioFixtures.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using namespace yk;

namespace {

constexpr double kFrame = 1.0 / 50;

// A headless engine with the audio module and one source playing a 0.5 s clip.
struct HeadlessAudio : ::testing::Test {
    std::string dir = audiotest::uniqueDir("audiosources");
    std::vector<nlohmann::ordered_json> events;  // outlives the engine, which reports to it
    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        ASSERT_TRUE(audiotest::writeTone(dir + "/sounds/half.wav", 0.5));
        // Saved settings are cleared here and not in start(), so that a second start() finds what
        // the first run stored.
        std::filesystem::remove_all(dir + "/save");
        start();
    }
    void start() {
        source = nullptr;
        // Destroyed before the next one is built; a plain assignment would construct the new
        // engine while the old one still lived over the same save folder.
        engine.reset();
        engine = std::make_unique<Engine>(
            EngineConfig{.headless = true, .dataDir = dir, .saveDir = dir + "/save"});
        registerAudioTypes(engine->types());
        audio = &engine->addModule(std::make_unique<AudioSystem>(*engine));
        engine->events().setObserver([this](const nlohmann::ordered_json& e) {
            if (e["kind"] == "audio") events.push_back(e);
        });
        std::string error;
        ASSERT_TRUE(
            engine->scenes().loadFromJson("Test", {{"objects", nlohmann::json::array()}}, error))
            << error;
        auto& root = engine->scenes().activeScene()->createObject("Speaker");
        source = root.addComponent<AudioSource>();
        source->setClip(engine->assets().load<AudioClip>("sounds/half.wav", error));
        ASSERT_TRUE(source->clip()) << error;
        engine->runFrame(kFrame);
    }
    void run(double seconds) {
        // Rounded, because a quotient such as 0.3 / 0.02 may land just below 15 and a plain cast
        // would then drop a frame.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) engine->runFrame(kFrame);
    }
};

TEST_F(HeadlessAudio, OneShotPlaysForItsLengthThenStops) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    run(0.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    // Together 0.52 s, one frame past the end of the clip, so rounding at exactly 0.5 s cannot
    // decide the result.
    run(0.22);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(HeadlessAudio, LoopKeepsPlayingAndWraps) {
    source->setLoop(true);
    source->play();
    run(1.2);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s is two full passes of 0.5 s and 0.2 s of the third.
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    run(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, PlayRestartsFromTheBeginning) {
    source->play();
    run(0.4);
    source->play();
    EXPECT_EQ(source->time(), 0);
    // 0.8 s have run in all, more than the clip's length, so the source still plays only if the
    // second play() went back to the start.
    run(0.4);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(HeadlessAudio, PitchSetsTheSpeedAndZeroHoldsTheLoopSilently) {
    source->setLoop(true);
    source->setPitch(2);
    source->play();
    run(0.2);
    // The position moves by frame time multiplied by pitch: 0.2 s at 2 gives 0.4, a second at 0
    // adds nothing, and 0.1 s at 0.5 adds 0.05 to reach 0.45.
    EXPECT_NEAR(source->time(), 0.4, 1e-6);
    source->setPitch(0);
    run(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4, 1e-6);
    source->setPitch(0.5);
    run(0.1);
    EXPECT_NEAR(source->time(), 0.45, 1e-6);
}

TEST_F(HeadlessAudio, AppPauseFreezesTheClock) {
    source->play();
    run(0.2);
    engine->appPaused(true);
    // Long enough to end the clip if the clock still ran. After resuming, 0.2 + 0.4 = 0.6 s passes
    // the end.
    run(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    engine->appPaused(false);
    run(0.4);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, EverySourceEventIsRecorded) {
    source->setVolume(0.8f);
    source->setLoop(true);
    source->play();
    source->setMute(true);
    source->setMute(true);  // no change, no event
    source->setMute(false);
    source->setPitch(0.5f);
    source->setPitch(0.505f);  // too small a step to report
    source->setPitch(0);
    source->stop();
    source->stop();  // already stopped

    // Each action with the pitch its event must carry. The stop reports 0 because the pitch was
    // still 0 then, and setting volume and loop before playing adds no event.
    const std::vector<std::pair<std::string, double>> expected = {
        {"play", 1}, {"mute", 1}, {"unmute", 1}, {"pitch", 0.5}, {"pitch", 0}, {"stop", 0}};
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i]["action"], expected[i].first);
        EXPECT_EQ(events[i]["source"], "Speaker");
        EXPECT_EQ(events[i]["clip"], "sounds/half.wav");
        EXPECT_DOUBLE_EQ(events[i]["pitch"].get<double>(), expected[i].second);
        // 0.8f widened to double is about 0.80000001, which this comparison would refuse, so the
        // event has to carry a rounded value. It also stays 0.8 while muted.
        EXPECT_DOUBLE_EQ(events[i]["volume"].get<double>(), 0.8);
        EXPECT_EQ(events[i]["loop"], true);
    }
}

TEST_F(HeadlessAudio, DisablingStopsTheSourceAndTemplatesNeverJoin) {
    source->play();
    source->sceneObject().setActive(false);
    // Holds at once, with no frame run in between.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->sources().empty());

    auto& proto = engine->templateScene().createObject("Proto");
    auto* inTemplate = proto.addComponent<AudioSource>();
    // Set on the template so that the copy inherits it. The template itself must neither start nor
    // join the module's list, even after a frame.
    inTemplate->playOnAwake = true;
    inTemplate->setClip(source->clip());
    engine->runFrame(kFrame);
    EXPECT_TRUE(audio->sources().empty());
    EXPECT_FALSE(inTemplate->isPlaying());

    SceneObject* copy = engine->instantiate(proto);
    engine->runFrame(kFrame);
    // Just the copy: the first source is still inactive and the template does not count.
    ASSERT_EQ(audio->sources().size(), 1u);
    EXPECT_TRUE(copy->getComponent<AudioSource>()->isPlaying());
}

TEST_F(HeadlessAudio, VolumesAreClampedAndSurviveARestart) {
    audio->setMasterVolume(0.25f);
    audio->setMusicVolume(1.7f);
    audio->setEffectsVolume(-1);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0);
    // Builds a new engine and module, so the values below can come only from the save folder.
    start();
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0);
    // Stored as whole percent, so 0.25 becomes 25.
    EXPECT_EQ(engine->prefs().getInt(AudioSystem::kMasterVolumeKey), 25);
}

TEST_F(HeadlessAudio, SourcesReadFromAFile) {
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/scenes/Hall.json") << R"({ "objects": [ { "name": "Music",
        "components": [ { "type": "AudioSource", "clip": "sounds/half.wav", "loop": true,
                          "pitch": 0.75, "volume": 0.65, "mute": false, "group": "Music",
                          "playOnAwake": true } ] } ] })";
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow("Hall", error)) << error;
    engine->runFrame(kFrame);
    auto* music = engine->find("Music")->getComponent<AudioSource>();
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->pitch(), 0.75f);
    EXPECT_FLOAT_EQ(music->volume(), 0.65f);
    EXPECT_EQ(music->group(), AudioGroup::Music);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["source"], "Music");
    EXPECT_EQ(events.back()["action"], "play");
}

}  // namespace
