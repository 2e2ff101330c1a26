#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace yk {

// A decoded sound (WAV, Ogg Vorbis or FLAC through libsndfile). Short clips are decoded
// whole into 16-bit samples; long ones (music) keep only their header here and are
// streamed from the file by each source that plays them.
class AudioClip {
public:
    // Clips longer than this are streamed rather than decoded whole.
    static constexpr double kStreamAboveSeconds = 8.0;

    // Reads the file at `path`. Null with `error` set when it is missing, unreadable,
    // empty or in a layout the mixer cannot play (more than two channels).
    static std::shared_ptr<AudioClip> load(const std::string& path, std::string& error);
    // A clip that holds no sound, standing in for a file that could not be loaded.
    static std::shared_ptr<AudioClip> silent(const std::string& path);

    // The asset path it was loaded by (its name in logs and reports), else the file path.
    std::string name() const;
    const std::string& filePath() const { return path_; }
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    bool streamed() const { return streamed_; }
    // False for a stand-in: it has no sound and a length of 0.
    bool playable() const { return frames_ > 0; }
    // Interleaved samples; empty for streamed clips.
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string path_;
    int64_t frames_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    bool streamed_ = false;
    std::vector<int16_t> samples_;
};

}  // namespace yk
