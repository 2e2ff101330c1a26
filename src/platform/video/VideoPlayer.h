#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "VideoDecoder.h"
#include "VideoFrame.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace yk {

class VideoSystem;

// Plays a video full-screen over black at the video's own frame rate, on real (unscaled)
// time. A file that cannot be played logs one line and counts as ended at once. Headless
// engines only read the duration and end the video after it, unless the video system is
// told to decode anyway.
class VideoPlayer : public Component {
public:
    enum class State { Idle, Playing, Ended };

    // The video under the data directory; a bare file name is looked up in "video/".
    std::string file;
    // The skip mode: a touch, click or key press ends the video early.
    bool skippable = true;
    bool playOnEnable = false;

    static void reflect(FieldList<VideoPlayer>& f);

    void play() { play(file); }
    void play(const std::string& name);
    // Ends the video at once; counts as ended, not as skipped.
    void stop();

    State state() const { return state_; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool hasEnded() const { return state_ == State::Ended; }
    bool wasSkipped() const { return skipped_; }
    // Seconds played so far.
    double playbackTime() const { return clock_; }
    const VideoInfo& info() const { return info_; }

    // The latest decoded picture (empty until one is decoded). `frameSerial` grows by one
    // with every new picture, so a renderer uploads a texture only when it changed.
    const VideoFrame& frame() const { return frame_; }
    uint64_t frameSerial() const { return frameSerial_; }
    // Order of the last start among all players; the newest covers the screen.
    uint64_t startSerial() const { return startSerial_; }

    // Called once when the video ends, skipped or not, from the video system's frame step.
    std::function<void()> onEnded;

    void onEnable() override;
    void onDisable() override;

    // Video system side: one frame of `dt` real seconds.
    void advance(VideoSystem& system, double dt);

private:
    std::string resolve(const std::string& name) const;
    void finish(bool skipped);
    void notifyEnd();
    bool skipRequested() const;
    bool showDueFrames(VideoSystem& system);

    State state_ = State::Idle;
    VideoDecoder decoder_;
    VideoInfo info_;
    VideoFrame frame_;
    uint64_t frameSerial_ = 0;
    uint64_t startSerial_ = 0;
    std::string playing_;
    double clock_ = 0;
    bool skipped_ = false;
    bool justStarted_ = false;
    bool decoding_ = false;
    bool pendingFrame_ = false;
    bool streamDone_ = false;
    bool endNotified_ = true;
};

}  // namespace yk
