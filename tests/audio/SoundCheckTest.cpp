/*
 * Lets SoundCheck play a folder of clips in a headless engine until it asks the app to quit, then
 * compares its log lines and the recorded play events with the files on disk. The folder mixes two
 * good clips, a broken one and a text file, so finding, skipping and counting are covered in one
 * run. The order is fixed: findClips supplies the list, the component receives it before the first
 * frame, and the frames do the rest.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioFixtures.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SoundCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

using namespace yk;

namespace {

TEST(SoundCheck, PlaysEveryClipOnceByNameThenQuits) {
    const std::string dir = audiotest::uniqueDir("soundcheck");
    ASSERT_TRUE(audiotest::writeTone(dir + "/sounds/a.wav", 0.3));
    ASSERT_TRUE(audiotest::writeTone(dir + "/sounds/voice/b.ogg", 0.2, 44100, 1,
                                     SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    std::ofstream(dir + "/sounds/broken.ogg", std::ios::binary) << "not a sound";
    std::ofstream(dir + "/sounds/readme.txt") << "not a sound either";

    const auto clips = SoundCheck::findClips(dir, "sounds");
    // Sorted by path, with subfolders searched too. The choice goes by file name and not by
    // content: the broken clip is listed and the text file is not.
    EXPECT_EQ(clips, (std::vector<std::string>{"sounds/a.wav", "sounds/broken.ogg",
                                               "sounds/voice/b.ogg"}));
    // A missing folder gives an empty list rather than a failure.
    EXPECT_TRUE(SoundCheck::findClips(dir, "no-such-folder").empty());

    Engine engine({.headless = true, .dataDir = dir, .saveDir = dir + "/save"});
    registerAudioTypes(engine.types());
    engine.addModule(std::make_unique<AudioSystem>(engine));
    std::vector<std::pair<double, std::string>> plays;
    engine.events().setObserver([&](const nlohmann::ordered_json& e) {
        if (e["kind"] == "audio" && e["action"] == "play") plays.emplace_back(e["t"], e["clip"]);
    });
    std::vector<std::string> lines;
    const int listener = Log::addListener([&](Log::Level, std::string_view line) {
        if (line.find("sound check") != std::string_view::npos) lines.emplace_back(line);
    });
    std::string error;
    ASSERT_TRUE(engine.scenes().loadFromJson("S", {{"objects", nlohmann::json::array()}}, error));
    auto& speaker = engine.scenes().activeScene()->createObject("SoundCheck");
    speaker.addComponent<AudioSource>();
    auto* check = speaker.addComponent<SoundCheck>();
    check->clips = clips;
    check->gapSeconds = 0.25f;
    // At most 500 * 0.01 = 5 s of game time, so a check that never quits fails the test instead of
    // hanging it. The run itself needs only about a second.
    for (int i = 0; i < 500 && !engine.app().quitRequested(); ++i) engine.runFrame(0.01);
    Log::removeListener(listener);

    EXPECT_TRUE(engine.app().quitRequested());
    EXPECT_TRUE(check->finished());
    // One line for each clip and one for the total. The broken clip gets its line but is left out
    // of the played count, hence 2 of 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "sound check: sounds/a.wav (0.30 s)");
    EXPECT_NE(lines[1].find("sounds/broken.ogg cannot be played"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "sound check: sounds/voice/b.ogg (0.20 s)");
    EXPECT_EQ(lines[3], "sound check: done, 2 of 3 clips played");
    // The broken clip makes no play event and adds no gap of its own: the second start comes about
    // 0.55 s after the first, where another gap would make it 0.80 s.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].second, "sounds/a.wav");
    EXPECT_EQ(plays[1].second, "sounds/voice/b.ogg");
    // One after the other: the second starts once the first has ended and the gap passed.
    EXPECT_NEAR(plays[1].first - plays[0].first, 0.3 + 0.25, 0.03);
}

}  // namespace
