/*
 * Reads a sound file into a clip that sources can share. The header decides the path: a short clip
 * is decoded whole here, while a long one keeps its path and format for a stream to open later. A
 * failed load gives null and an error text, and the caller can fall back on a silent clip.
 */
#include "AudioClip.h"

#include <sndfile.h>

#include "../core/Assets.h"

namespace yk {

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = "cannot read sound file \"" + path + "\": " + sf_strerror(nullptr);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = path;
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.samplerate;
    clip->frames_ = info.frames;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        error = "sound file \"" + path + "\" has " + std::to_string(info.channels) +
                " channels at " + std::to_string(info.samplerate) +
                " Hz; only mono or stereo can be played";
        sf_close(file);
        return nullptr;
    }
    if (info.frames <= 0) {
        error = "sound file \"" + path + "\" holds no audio";
        sf_close(file);
        return nullptr;
    }
    // Decided from the header's frame count: 441000 frames at 44100 Hz last 10 s, above the limit
    // of 8, so samples_ stays empty and playback reads the file again.
    clip->streamed_ = clip->length() > kStreamAboveSeconds;
    if (!clip->streamed_) {
        clip->samples_.resize(size_t(info.frames) * size_t(info.channels));
        const sf_count_t read = sf_readf_short(file, clip->samples_.data(), info.frames);
        if (read <= 0 || sf_error(file) != SF_ERR_NO_ERROR) {
            error = "sound file \"" + path + "\" is corrupt: " + sf_strerror(file);
            sf_close(file);
            return nullptr;
        }
        // A truncated file ends early; keep what decoded so the length stays honest.
        clip->frames_ = read;
        clip->samples_.resize(size_t(read) * size_t(info.channels));
    }
    sf_close(file);
    return clip;
}

// Frames and sample rate stay 0, so playable() is false and AudioSource::play() returns before it
// needs a buffer.
std::shared_ptr<AudioClip> AudioClip::silent(const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = path;
    return clip;
}

std::string AudioClip::name() const {
    std::string asset = Assets::pathOf(this);
    return asset.empty() ? path_ : asset;
}

}  // namespace yk
