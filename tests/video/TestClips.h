#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// Small clips made once per test run with the ffmpeg tool (a build dependency).
namespace testclips {

inline std::string dir() {
    static const std::string d = [] {
        std::string path = ::testing::TempDir() + "/yk-video-clips";
        std::filesystem::create_directories(path + "/video");
        return path;
    }();
    return d;
}

inline bool make(const std::string& name, const std::string& inputs) {
    const std::string out = dir() + "/video/" + name;
    if (std::filesystem::exists(out)) return true;
    // Written aside and renamed, since test processes may run side by side.
    const std::string part = dir() + "/part-" + std::to_string(::getpid()) + "-" + name;
    const std::string cmd = "ffmpeg -hide_banner -loglevel error -y " + inputs + " '" + part + "'";
    if (std::system(cmd.c_str()) != 0) return false;
    std::filesystem::rename(part, out);
    return std::filesystem::exists(out);
}

// One second at 10 frames per second, 64x48: five red frames, then five blue ones.
inline std::string redThenBlue() {
    const char* name = "RedBlue.mp4";
    EXPECT_TRUE(make(name,
                     "-f lavfi -i color=c=red:s=64x48:r=10:d=0.5 "
                     "-f lavfi -i color=c=blue:s=64x48:r=10:d=0.5 "
                     "-filter_complex '[0][1]concat=n=2:v=1[v]' -map '[v]' "
                     "-c:v libx264 -g 5 -pix_fmt yuv420p"));
    return name;
}

inline std::string withSound() {
    const char* name = "WithSound.mp4";
    EXPECT_TRUE(make(name,
                     "-f lavfi -i color=c=green:s=32x32:r=5:d=0.4 "
                     "-f lavfi -i sine=frequency=440:duration=0.4 -c:v libx264 -pix_fmt yuv420p "
                     "-c:a aac -shortest"));
    return name;
}

inline std::string soundOnly() {
    const char* name = "SoundOnly.m4a";
    EXPECT_TRUE(make(name, "-f lavfi -i sine=frequency=440:duration=0.3 -c:a aac"));
    return name;
}

inline std::string path(const std::string& name) {
    return dir() + "/video/" + name;
}

}  // namespace testclips
