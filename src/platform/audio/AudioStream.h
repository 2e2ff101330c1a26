#pragma once

#include <cstdint>
#include <deque>
#include <memory>

typedef struct sf_private_tag SNDFILE;

namespace yk {

class AudioClip;

// Feeds one OpenAL source from a long clip's file, a few short buffers ahead, so music
// never sits decoded in memory whole.
class AudioStream {
public:
    static constexpr int kBufferCount = 4;
    static constexpr double kBufferSeconds = 0.25;

    AudioStream(std::shared_ptr<const AudioClip> clip, unsigned source);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Rewinds, queues the first buffers and starts the source.
    bool start(bool loop);
    // Refills played buffers. Returns false once the clip has played out (not looping).
    bool update(bool loop);
    // Seconds into the clip of what is sounding now.
    double position() const;

private:
    bool fill(unsigned buffer, bool loop);

    std::shared_ptr<const AudioClip> clip_;
    unsigned source_;
    SNDFILE* file_ = nullptr;
    unsigned buffers_[kBufferCount] = {};
    std::deque<int64_t> queuedStarts_;  // file frame at which each queued buffer begins
    int64_t readFrame_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

}  // namespace yk
