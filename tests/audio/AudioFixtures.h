#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace audiotest {

// A fresh folder for this test in this process. ctest runs every test as a process of its
// own and in parallel, so a folder shared by name would be rewritten under a running test.
inline std::string uniqueDir(const std::string& what) {
    std::string name = what + "-" + std::to_string(getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    const std::string dir = ::testing::TempDir() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a sine tone with libsndfile; `format` is a full SF_FORMAT_* value.
inline bool writeTone(const std::string& path, double seconds, int rate = 22050, int channels = 1,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16, double hz = 440,
                      double amplitude = 0.5) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    const sf_count_t frames = sf_count_t(std::llround(seconds * rate));
    std::vector<float> pcm(size_t(frames) * channels);
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[size_t(i) * channels + c] = float(amplitude * std::sin(2 * M_PI * hz * i / rate));
    const bool ok = sf_writef_float(f, pcm.data(), frames) == frames;
    sf_close(f);
    return ok;
}

}  // namespace audiotest
