#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <AL/alc.h>
#include <AL/alext.h>
#include <unistd.h>

#include "AudioFixtures.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

using namespace yk;
using Clock = std::chrono::steady_clock;

namespace {

// OpenAL Soft reads its settings once per process, so a test that needs other settings
// than the wave writer runs in a fresh copy of this executable.
TEST(NoAudioDevice, WindowedRunGoesOnSilentlyWithOneLogLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
            setenv("ALSOFT_CONF", "/dev/null", 1);
            const std::string dir = audiotest::uniqueDir("nodevice");
            std::string tone = dir + "/sounds/a.wav";
            if (!audiotest::writeTone(tone, 0.2)) std::exit(2);
            int warnings = 0;
            Log::addListener([&](Log::Level level, std::string_view line) {
                if (level == Log::Level::Warning && line.find("audio") != std::string_view::npos)
                    ++warnings;
            });
            Engine engine({.headless = false, .dataDir = dir, .saveDir = dir + "/save"});
            registerAudioTypes(engine.types());
            auto& audio = engine.addModule(std::make_unique<AudioSystem>(engine));
            std::string error;
            engine.scenes().loadFromJson("S", {{"objects", nlohmann::json::array()}}, error);
            auto* source =
                engine.scenes().activeScene()->createObject("A").addComponent<AudioSource>();
            source->setClip(engine.assets().load<AudioClip>("sounds/a.wav", error));
            source->play();
            for (int i = 0; i < 20; ++i) engine.runFrame(1.0 / 50);
            // Silent, but the clock still runs: the 0.2 s clip has ended.
            std::exit(!audio.hasDevice() && warnings == 1 && !source->isPlaying() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Points OpenAL Soft at its wave writer. Its settings are read once per process, so the
// tests of one process share one output file (rewritten each time a device opens), and
// each process has a file of its own.
std::string useWaveWriter() {
    static const std::string wav = [] {
        const std::string dir = ::testing::TempDir() + "/wavewriter-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/alsoft.conf")
            << "[general]\nfrequency = 48000\nchannels = stereo\n[wave]\nfile = " << dir
            << "/out.wav\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
        return dir + "/out.wav";
    }();
    std::filesystem::remove(wav);
    return wav;
}

// Seconds of sound the open device has mixed, which is the position in the wave file. The
// wave writer mixes on its own thread against the wall clock and catches up after a stall,
// so only the device's own clock says where in the file a change of the game's state lands.
double deviceSeconds() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) return -1;
    auto getInteger64 =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT clock = 0;
    getInteger64(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return double(clock) / 1e9;
}

// Runs frames until the device has mixed `seconds` more (a fixed frame time keeps the
// headless-free clocks out of it).
void mixFor(Engine& engine, double seconds) {
    const double until = deviceSeconds() + seconds;
    const auto giveUp = Clock::now() + std::chrono::duration<double>(seconds * 20 + 2);
    while (deviceSeconds() < until && Clock::now() < giveUp) {
        engine.runFrame(1.0 / 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

double rms(const std::vector<float>& pcm, int channels, int rate, double from, double to) {
    const size_t a = size_t(std::max(0.0, from) * rate) * channels;
    const size_t b = std::min(pcm.size(), size_t(to * rate) * channels);
    if (b <= a) return -1;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(pcm[i]) * pcm[i];
    return std::sqrt(sum / double(b - a));
}

// Sign changes per second on the first channel: twice the frequency of a pure tone.
double crossingsPerSecond(const std::vector<float>& pcm, int channels, int rate, double from,
                          double to) {
    const size_t a = size_t(from * rate), b = std::min(pcm.size() / channels, size_t(to * rate));
    int count = 0;
    for (size_t i = a + 1; i < b; ++i)
        if ((pcm[(i - 1) * channels] < 0) != (pcm[i * channels] < 0)) ++count;
    return count / (double(b - a) / rate);
}

// Renders a short sequence through OpenAL Soft's wave writer in real time and measures the
// file: silence where the source is muted, at pitch 0 or stopped, the tone where it plays.
TEST(WaveOutput, SilenceAndSoundWhereTheGameAsksForThem) {
    const std::string dir = audiotest::uniqueDir("waveout");
    const std::string wav = useWaveWriter();
    ASSERT_TRUE(audiotest::writeTone(dir + "/sounds/tone.wav", 1.0, 44100, 1,
                                     SF_FORMAT_WAV | SF_FORMAT_PCM_16, 440, 0.5));

    std::vector<double> marks;  // the device's clock (= file position) at each phase change
    {
        auto engine = std::make_unique<Engine>(
            EngineConfig{.headless = false, .dataDir = dir, .saveDir = dir + "/save"});
        registerAudioTypes(engine->types());
        auto& audio = engine->addModule(std::make_unique<AudioSystem>(*engine));
        ASSERT_TRUE(audio.hasDevice());
        ASSERT_GE(deviceSeconds(), 0) << "OpenAL Soft without ALC_SOFT_device_clock";
        std::string error;
        ASSERT_TRUE(
            engine->scenes().loadFromJson("S", {{"objects", nlohmann::json::array()}}, error));
        auto* source =
            engine->scenes().activeScene()->createObject("Tone").addComponent<AudioSource>();
        source->setClip(engine->assets().load<AudioClip>("sounds/tone.wav", error));
        ASSERT_TRUE(source->clip()->playable()) << error;
        auto phase = [&](double seconds) {
            marks.push_back(deviceSeconds());
            mixFor(*engine, seconds);
        };
        source->setLoop(true);
        source->setMute(true);
        source->play();
        phase(0.4);  // muted
        source->setMute(false);
        phase(0.4);  // the tone
        source->setPitch(0);
        phase(0.4);  // pitch 0
        EXPECT_TRUE(source->isPlaying());
        source->setPitch(1.5f);
        phase(0.4);  // faster tone
        source->stop();
        phase(0.3);  // stopped
        marks.push_back(deviceSeconds());
    }  // closing the device completes the file

    SF_INFO info{};
    SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_TRUE(f) << sf_strerror(nullptr);
    std::vector<float> pcm(size_t(info.frames) * info.channels);
    sf_readf_float(f, pcm.data(), info.frames);
    sf_close(f);
    ASSERT_GE(double(info.frames) / info.samplerate, marks.back() - 0.2);

    // Margins absorb the mixer's update period: a change sounds from the next update on.
    const double margin = 0.1;
    auto level = [&](int i) {
        return rms(pcm, info.channels, info.samplerate, marks[i] + margin, marks[i + 1] - margin);
    };
    EXPECT_LT(level(0), 1e-4) << "muted";
    EXPECT_GT(level(1), 0.05) << "playing";
    EXPECT_LT(level(2), 1e-4) << "pitch 0";
    EXPECT_GT(level(3), 0.05) << "pitch 1.5";
    EXPECT_LT(level(4), 1e-4) << "stopped";
    const double base = crossingsPerSecond(pcm, info.channels, info.samplerate, marks[1] + margin,
                                           marks[2] - margin);
    const double fast = crossingsPerSecond(pcm, info.channels, info.samplerate, marks[3] + margin,
                                           marks[4] - margin);
    EXPECT_NEAR(base, 880, 60);
    EXPECT_NEAR(fast / base, 1.5, 0.1);
}

// Long clips (music) are streamed: the file's tone must reach the output and the playing
// position must follow the sound the device has mixed.
TEST(WaveOutput, StreamedMusicReachesTheOutput) {
    const std::string dir = audiotest::uniqueDir("wavestream");
    const std::string wav = useWaveWriter();
    ASSERT_TRUE(audiotest::writeTone(dir + "/sounds/music.ogg", 9.0, 44100, 2,
                                     SF_FORMAT_OGG | SF_FORMAT_VORBIS, 330, 0.4));
    double played = 0, elapsed = 0, end = 0;
    {
        Engine engine({.headless = false, .dataDir = dir, .saveDir = dir + "/save"});
        registerAudioTypes(engine.types());
        auto& audio = engine.addModule(std::make_unique<AudioSystem>(engine));
        ASSERT_TRUE(audio.hasDevice());
        ASSERT_GE(deviceSeconds(), 0) << "OpenAL Soft without ALC_SOFT_device_clock";
        std::string error;
        ASSERT_TRUE(
            engine.scenes().loadFromJson("S", {{"objects", nlohmann::json::array()}}, error));
        auto* music =
            engine.scenes().activeScene()->createObject("Music").addComponent<AudioSource>();
        music->setClip(engine.assets().load<AudioClip>("sounds/music.ogg", error));
        ASSERT_TRUE(music->clip()->streamed()) << error;
        music->setLoop(true);
        music->play();
        const double started = deviceSeconds();
        // Longer than the stream's buffers, so they must be refilled on the way.
        mixFor(engine, 1.4);
        EXPECT_TRUE(music->isPlaying());
        played = music->time();
        end = deviceSeconds();
        elapsed = end - started;
    }
    EXPECT_NEAR(played, elapsed, 0.15);
    SF_INFO info{};
    SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_TRUE(f) << sf_strerror(nullptr);
    std::vector<float> pcm(size_t(info.frames) * info.channels);
    sf_readf_float(f, pcm.data(), info.frames);
    sf_close(f);
    EXPECT_GT(rms(pcm, info.channels, info.samplerate, 0.2, end - 0.1), 0.05);
    EXPECT_GT(rms(pcm, info.channels, info.samplerate, end - 0.4, end - 0.1), 0.05);
}

}  // namespace
