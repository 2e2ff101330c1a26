/*
 * Measures the sound files on disk without starting the game: each clip is decoded with libsndfile
 * and checked for peak, loudness, length or loop join, and the folder is then compared with the
 * template that names its files. soundFiles() supplies the sorted list for both whole-folder
 * tests, while the loop test keeps its own list of names.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(YK_SOURCE_DIR) / "assets";

struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> pcm;
    // pcm interleaves the channels, so both divisions are needed: 88200 values in 2 channels at
    // 44100 Hz last 1 s. A failed decode has 0 channels and yields 0.
    double seconds() const { return channels ? double(pcm.size()) / channels / rate : 0; }
};

Decoded decode(const fs::path& file) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    // An unreadable file comes back empty; the callers' ASSERT on the pcm size turns that into a
    // failure.
    if (!f) return d;
    d.channels = info.channels;
    d.rate = info.samplerate;
    d.pcm.resize(size_t(info.frames) * info.channels);
    // Keeps just the frames really read, so no padding zeros lower the loudness or pose as the
    // last sample.
    d.pcm.resize(size_t(sf_readf_float(f, d.pcm.data(), info.frames)) * info.channels);
    sf_close(f);
    return d;
}

std::vector<fs::path> soundFiles() {
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(kAssets / "sounds"))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

double db(double level) {
    // The floor turns silence into -180 dB instead of minus infinity.
    return 20 * std::log10(std::max(level, 1e-9));
}

// Every clip decodes, does not clip, and sits at the common loudness, so no sound of the
// game jumps out of the mix or drowns in it.
TEST(SoundAssets, EveryClipIsCleanAndLoudnessMatched) {
    const auto files = soundFiles();
    ASSERT_EQ(files.size(), 39u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.lexically_relative(kAssets).string());
        EXPECT_EQ(file.extension(), ".ogg");
        const Decoded d = decode(file);
        ASSERT_GT(d.pcm.size(), 0u);
        double peak = 0, sum = 0;
        for (float s : d.pcm) {
            peak = std::max(peak, double(std::fabs(s)));
            sum += double(s) * s;
        }
        const double rms = std::sqrt(sum / double(d.pcm.size()));
        // -0.5 dB is a peak of about 0.944; the loudness window spans an rms of roughly 0.071 to
        // 0.141.
        EXPECT_LT(db(peak), -0.5) << "clipping";
        EXPECT_NEAR(db(rms), -20, 3) << "loudness";
        const std::string folder = file.parent_path().filename().string();
        if (folder == "music")
            EXPECT_GE(d.seconds(), 4.0);
        else
            EXPECT_LE(d.seconds(), 2.0) << "effects and voice lines are short";
    }
}

// Clips the game loops must join without a click: the last sample meets the first.
TEST(SoundAssets, LoopingClipsJoinWithoutAClick) {
    for (const char* name : {"effects/footSteps.ogg", "music/menu.ogg", "music/gamePlay.ogg",
                             "music/dialogSwitch.ogg", "music/cutScene.ogg"}) {
        SCOPED_TRACE(name);
        const Decoded d = decode(kAssets / "sounds" / name);
        ASSERT_GT(d.pcm.size(), size_t(2 * d.channels));
        for (int c = 0; c < d.channels; ++c) {
            const float first = d.pcm[size_t(c)];
            // Same channel in the last frame: with 10 stereo values, channel 1 reads index 10 - 2
            // + 1 = 9.
            const float last = d.pcm[d.pcm.size() - size_t(d.channels) + size_t(c)];
            EXPECT_LT(std::fabs(first - last), 0.02);
        }
    }
}

// The manager's template names every sound file, and every file it names exists.
TEST(SoundAssets, TheManagerTemplateUsesEverySoundFile) {
    std::ifstream in(kAssets / "templates/SoundManager.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::set<std::string> named;
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
        // rfind from position 0 is a prefix test.
        if (j.is_string() && j.get<std::string>().rfind("sounds/", 0) == 0) named.insert(j);
        if (j.is_structured())
            for (auto& v : j) collect(v);
    };
    collect(doc);
    std::set<std::string> files;
    for (const fs::path& f : soundFiles())
        files.insert(f.lexically_relative(kAssets).generic_string());
    // Set equality catches both unused files and dangling names.
    EXPECT_EQ(named, files);
}

}  // namespace
