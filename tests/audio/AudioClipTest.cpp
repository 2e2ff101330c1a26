/*
 * Writes small sound files with libsndfile, loads them through AudioClip::load and checks what
 * comes back: length, layout, sample level, or a refusal whose error names the file. The last test
 * takes the same path from further out: a scene file names a broken and a good clip, and a
 * headless engine loads both through the components. Files lie in a folder made for each test, so
 * no case sees what another one wrote.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioFixtures.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace yk;

// libvorbis keeps its stream info when libsndfile gives up on a truncated Ogg file; that
// leak is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its exact C name. Each line of the text is one rule: a
    // leak with the named function in its allocation stack is not reported.
    return "leak:vorbis_info_init\n";
}

namespace {

// GoogleTest builds a new fixture for each test, after the current test's name is known, so the
// folder made by this initialiser carries that name and starts empty.
struct ClipFiles : ::testing::Test {
    std::string dir = audiotest::uniqueDir("audioclips");
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

// One file to write and, with the same numbers, what the loaded clip has to report.
struct LengthCase {
    const char* file;
    int format;
    int rate;
    int channels;
    double seconds;
};

TEST_F(ClipFiles, LengthComesFromTheFileInEveryFormat) {
    const LengthCase cases[] = {
        {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5},
        {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.25},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, 0.1},
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 0.75},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 2.0},
        {"long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 9.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(audiotest::writeTone(path(c.file), c.seconds, c.rate, c.channels, c.format));
        std::string error;
        auto clip = AudioClip::load(path(c.file), error);
        ASSERT_TRUE(clip) << error;
        // A millisecond leaves ample room for rounding to whole frames: at 22050 Hz one frame
        // lasts about 0.045 ms.
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_TRUE(clip->playable());
        // Taken from the class's own limit, so moving the limit moves cases between the two kinds
        // without editing the table. A clip exactly at the limit counts as decoded.
        const bool streamed = c.seconds > AudioClip::kStreamAboveSeconds;
        EXPECT_EQ(clip->streamed(), streamed);
        // A streamed clip holds no samples in memory. A decoded one holds one value per frame and
        // channel: stereo.wav has 1.25 * 44100 = 55125 frames, so 110250 samples.
        EXPECT_EQ(clip->samples().size(), streamed ? 0u : size_t(clip->frames()) * c.channels);
    }
}

TEST_F(ClipFiles, DecodedSamplesKeepTheLevel) {
    // A Vorbis tone at half scale must come out near half of the 16-bit range, not clipped
    // or scaled down to nothing.
    ASSERT_TRUE(audiotest::writeTone(path("half.ogg"), 0.5, 44100, 1,
                                     SF_FORMAT_OGG | SF_FORMAT_VORBIS, 440, 0.5));
    std::string error;
    auto clip = AudioClip::load(path("half.ogg"), error);
    ASSERT_TRUE(clip) << error;
    int peak = 0;
    // Widened to int before abs, since -32768 has no positive counterpart in 16 bits.
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(peak / 32767.0, 0.5, 0.05);
}

TEST_F(ClipFiles, BadFilesAreRejectedWithTheirPathInTheError) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before load reads them.
    std::ofstream(path("garbage.ogg"), std::ios::binary) << std::string(4000, '\x5a');
    // Opening the stream is enough to make a file of zero bytes.
    std::ofstream(path("empty.wav"), std::ios::binary);
    ASSERT_TRUE(audiotest::writeTone(path("six.wav"), 0.1, 22050, 6));
    // Zero seconds gives a valid header with no frames. Together with the six-channel file this
    // covers sound files that open properly but still must be refused.
    ASSERT_TRUE(audiotest::writeTone(path("silence.wav"), 0.0));
    for (const char* name : {"missing.ogg", "garbage.ogg", "empty.wav", "six.wav", "silence.wav"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(AudioClip::load(path(name), error));
        EXPECT_NE(error.find(path(name)), std::string::npos) << error;
    }
}

TEST_F(ClipFiles, TruncatedOggLoadsWhatDecodesOrIsRejected) {
    ASSERT_TRUE(
        audiotest::writeTone(path("full.ogg"), 2.0, 44100, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    std::ifstream in(path("full.ogg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(path("cut.ogg"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string error;
    auto clip = AudioClip::load(path("cut.ogg"), error);
    // How much of a cut file can be decoded is up to the decoder, so both outcomes pass. What
    // fails is claiming the full two seconds, a sample count that disagrees with the frames (one
    // channel, so they are equal), or a refusal without a message.
    if (clip) {
        EXPECT_LT(clip->length(), 2.0);
        EXPECT_EQ(clip->samples().size(), size_t(clip->frames()));
    } else {
        EXPECT_FALSE(error.empty());
    }
}

// The game goes on without a broken clip: the scene still loads and the source is silent.
TEST_F(ClipFiles, SceneWithABrokenClipLoadsAndStaysSilent) {
    // Made by hand because an ofstream does not create missing folders.
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/sounds");
    // Starts with the marker of a real Ogg page, so the file looks right at first and fails only
    // further in.
    std::ofstream(dir + "/sounds/broken.ogg", std::ios::binary) << "OggS but not really";
    ASSERT_TRUE(audiotest::writeTone(dir + "/sounds/good.wav", 0.2));
    std::ofstream(dir + "/scenes/Yard.json") << R"({ "objects": [
        { "name": "A", "components": [ { "type": "AudioSource", "clip": "sounds/broken.ogg",
                                         "playOnAwake": true } ] },
        { "name": "B", "components": [ { "type": "AudioSource", "clip": "sounds/good.wav",
                                         "playOnAwake": true } ] } ] })";
    Engine engine({.headless = true, .dataDir = dir, .saveDir = dir + "/save"});
    registerAudioTypes(engine.types());
    engine.addModule(std::make_unique<AudioSystem>(engine));
    std::vector<std::string> errors;
    const int listener = Log::addListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    std::string error;
    const bool loaded = engine.scenes().loadNow("Yard", error);
    // Removed before the first assertion that can leave the test, because the listener writes to a
    // local vector.
    Log::removeListener(listener);
    ASSERT_TRUE(loaded) << error;
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.ogg"), std::string::npos) << errors[0];

    auto* broken = engine.find("A")->getComponent<AudioSource>();
    auto* good = engine.find("B")->getComponent<AudioSource>();
    ASSERT_TRUE(broken->clip());
    // A failed load still leaves the source a clip that carries its name and is marked unplayable,
    // rather than a null one.
    EXPECT_EQ(broken->clip()->name(), "sounds/broken.ogg");
    EXPECT_FALSE(broken->clip()->playable());
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_TRUE(good->isPlaying());
}

}  // namespace
