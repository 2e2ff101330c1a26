/*
 * Plays a long clip by decoding its file into a small ring of buffers queued on an OpenAL source.
 * start() fills and queues them, and update() must then be called often enough to take back the
 * played ones and refill them. queuedStarts_ mirrors the source's queue, which lets position()
 * turn the device offset into a place in the clip. The source belongs to the caller and must
 * outlive the stream.
 */
#include "AudioStream.h"

#include <AL/al.h>
#include <sndfile.h>

#include <vector>

#include "../core/Log.h"
#include "AudioClip.h"

namespace yk {

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, unsigned source)
    : clip_(std::move(clip)), source_(source) {
    SF_INFO info{};
    file_ = sf_open(clip_->filePath().c_str(), SFM_READ, &info);
    if (!file_) {
        Log::error("audio: cannot stream \"" + clip_->name() + "\": " + sf_strerror(nullptr));
        failed_ = true;
        return;
    }
    // Generated only once the file is open, which is why the destructor deletes them under the
    // same condition.
    alGenBuffers(kBufferCount, buffers_);
}

AudioStream::~AudioStream() {
    alSourceStop(source_);
    // Detaches the queue first, as OpenAL refuses to delete a buffer that a source still uses.
    alSourcei(source_, AL_BUFFER, 0);
    if (file_) {
        alDeleteBuffers(kBufferCount, buffers_);
        sf_close(file_);
    }
}

bool AudioStream::fill(unsigned buffer, bool loop) {
    const int channels = clip_->channels();
    // At 44100 Hz this is 11025 frames, so four buffers hold about one second.
    const int64_t want = int64_t(clip_->sampleRate() * kBufferSeconds);
    std::vector<int16_t> pcm(size_t(want) * size_t(channels));
    int64_t got = 0;
    int64_t start = readFrame_;
    while (got < want) {
        const sf_count_t n = sf_readf_short(file_, pcm.data() + got * channels, want - got);
        if (n > 0) {
            got += n;
            readFrame_ += n;
            continue;
        }
        if (sf_error(file_) != SF_ERR_NO_ERROR) {
            Log::error("audio: \"" + clip_->name() + "\" stopped: " + sf_strerror(file_));
            failed_ = true;
            break;
        }
        // With readFrame_ at 0 nothing was read since the start or the last rewind, so wrapping
        // again would loop forever.
        if (!loop || readFrame_ == 0) {
            atEnd_ = true;
            break;
        }
        // Looping music wraps inside the buffer, so the seam has no gap.
        sf_seek(file_, 0, SEEK_SET);
        readFrame_ = 0;
        if (got == 0) start = 0;
    }
    // A partly filled buffer is still queued, so the tail of a clip, or what decoded before an
    // error, is heard.
    if (got == 0) return false;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 ALsizei(got * channels * sizeof(int16_t)), clip_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queuedStarts_.push_back(start);
    return true;
}

bool AudioStream::start(bool loop) {
    if (failed_) return false;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    // With looping on, the source would never report buffers as processed, and update() could not
    // refill them.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    queuedStarts_.clear();
    sf_seek(file_, 0, SEEK_SET);
    readFrame_ = 0;
    atEnd_ = false;
    for (unsigned b : buffers_)
        if (!fill(b, loop)) break;
    if (queuedStarts_.empty()) return false;
    alSourcePlay(source_);
    return true;
}

bool AudioStream::update(bool loop) {
    if (failed_ && queuedStarts_.empty()) return false;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // The oldest buffer leaves the queue first, so its start frame is at the front.
        if (!queuedStarts_.empty()) queuedStarts_.pop_front();
        if (!atEnd_ && !failed_) fill(buffer, loop);
    }
    if (queuedStarts_.empty()) return false;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A long frame can drain the queue; the source then stops and must be restarted.
    if (state == AL_STOPPED) alSourcePlay(source_);
    return true;
}

double AudioStream::position() const {
    if (queuedStarts_.empty() || clip_->sampleRate() <= 0) return 0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the oldest queued buffer, even a played one. In a clip of 400000
    // frames, start 395000 plus offset 8000 is 403000, which wraps to 3000.
    int64_t frame = queuedStarts_.front() + offset;
    if (clip_->frames() > 0) frame %= clip_->frames();
    return double(frame) / clip_->sampleRate();
}

}  // namespace yk
