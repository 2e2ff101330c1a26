/*
 * Runs one video at a time against a clock fed with real seconds. play() resets the state and
 * opens the file; advance(), called by the video system each frame, moves the clock, checks for a
 * skip, shows the pictures that are due and detects the end. Each way of ending goes through
 * finish(), which arms a notification that notifyEnd() delivers from advance(), so onEnded is not
 * called from inside play() or stop(). Disabling the player instead drops the video without an
 * end.
 */
#include "VideoPlayer.h"

#include <algorithm>

#include "VideoSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace yk {
namespace {

// Playback state for scenarios and tools: readable by name, never written.
template <class V>
void status(FieldList<VideoPlayer>& f, std::string name, V (*get)(const VideoPlayer&)) {
    using Tr = FieldTraits<V>;
    // The setter refuses with an error and the copy step does nothing, so neither loaded data nor
    // cloning can alter playback state.
    f.fields.push_back(FieldInfo{
        name, Tr::typeName(),
        [get](const void* s) { return Tr::toJson(get(*static_cast<const VideoPlayer*>(s))); },
        [name](void*, const Json&, LoadContext&, std::string& err) {
            err = name + " is read-only";
            return false;
        },
        [](void*, const void*, const CloneMap&) {}});
}

}  // namespace

void VideoPlayer::reflect(FieldList<VideoPlayer>& f) {
    f.field("file", &VideoPlayer::file);
    f.field("skippable", &VideoPlayer::skippable);
    f.field("playOnEnable", &VideoPlayer::playOnEnable);
    status<bool>(f, "isPlaying", [](const VideoPlayer& p) { return p.isPlaying(); });
    status<bool>(f, "hasEnded", [](const VideoPlayer& p) { return p.hasEnded(); });
    status<bool>(f, "wasSkipped", [](const VideoPlayer& p) { return p.wasSkipped(); });
    status<double>(f, "playbackTime", [](const VideoPlayer& p) { return p.playbackTime(); });
    status<double>(f, "duration", [](const VideoPlayer& p) { return p.info().duration; });
    // The casts pick one of the two play() overloads.
    f.operation("play", static_cast<void (VideoPlayer::*)()>(&VideoPlayer::play));
    f.operation("playFile",
                static_cast<void (VideoPlayer::*)(const std::string&)>(&VideoPlayer::play));
    f.operation("stop", &VideoPlayer::stop);
}

std::string VideoPlayer::resolve(const std::string& name) const {
    const bool bare = name.find('/') == std::string::npos;
    // "intro.mp4" becomes "video/intro.mp4", while "cuts/intro.mp4" is passed on unchanged.
    return engine().assets().resolve(bare ? "video/" + name : name);
}

void VideoPlayer::play(const std::string& name) {
    decoder_.close();
    state_ = State::Playing;
    playing_ = name;
    clock_ = 0;
    skipped_ = false;
    justStarted_ = true;
    pendingFrame_ = streamDone_ = false;
    endNotified_ = false;
    info_ = {};
    frame_ = {};
    // Emptying the picture counts as a change too, so a renderer comparing serials notices that
    // the old one is gone.
    ++frameSerial_;

    VideoSystem* system = engine().module<VideoSystem>();
    if (system) startSerial_ = system->nextStartSerial();
    engine().events().record("video", {{"action", "play"}, {"file", name}});

    std::string error;
    if (name.empty()) {
        error = "no file named";
    } else if (!system) {
        error = "the engine has no video system";
    } else if (decoder_.open(resolve(name), error)) {
        decoding_ = system->decodesFrames(engine());
        // Without decoding, the duration is the one thing that can end the video by itself, so it
        // must be known.
        if (!decoding_ && decoder_.info().duration <= 0) error = "its duration is unknown";
    }
    if (!error.empty()) {
        Log::warning("video: cannot play \"" + name + "\": " + error);
        finish(false);
        return;
    }
    info_ = decoder_.info();
    // Without decoding only the header was needed.
    if (!decoding_) decoder_.close();
}

void VideoPlayer::stop() {
    if (state_ == State::Playing) finish(false);
}

void VideoPlayer::finish(bool skipped) {
    state_ = State::Ended;
    skipped_ = skipped;
    decoder_.close();
    pendingFrame_ = false;
    endNotified_ = false;
    engine().events().record("video",
                             {{"action", "end"}, {"file", playing_}, {"skipped", skipped}});
}

void VideoPlayer::notifyEnd() {
    if (endNotified_ || state_ != State::Ended) return;
    // The flag is set before the call because the callback may start another video, and play()
    // clears the flag for that one; setting it afterwards would swallow the new video's end.
    endNotified_ = true;
    // A copy: the callback may replace itself or start the next video.
    if (std::function<void()> callback = onEnded) callback();
}

bool VideoPlayer::skipRequested() const {
    const Input& in = engine().input();
    for (const Touch& t : in.touches())
        if (t.phase == Touch::Phase::Began) return true;
    if (in.backKeyDown()) return true;
    for (int k = int(Key::Unknown) + 1; k < int(Key::Count); ++k)
        if (in.keyDown(Key(k))) return true;
    return false;
}

// Shows the pictures the clock has reached and holds the first later one in the decoder as
// pending. With pictures at 0.04, 0.08 and 0.12 and the clock moving from 0 to 0.10, the first two
// are shown and the third waits. Returns false when a fault has already finished the video.
bool VideoPlayer::showDueFrames(VideoSystem& system) {
    for (;;) {
        if (!pendingFrame_) {
            if (streamDone_) return true;
            if (!decoder_.decode()) {
                streamDone_ = true;
                // A clean end leaves the player running, so the last picture keeps its time on
                // screen.
                if (decoder_.error().empty()) return true;
                Log::warning("video: \"" + playing_ + "\" stopped: " + decoder_.error());
                finish(false);
                return false;
            }
            pendingFrame_ = true;
        }
        // A picture is due once the clock reaches it; late ones are shown at once, in order.
        if (decoder_.frameTime() > clock_ + 1e-6) return true;
        pendingFrame_ = false;
        if (!decoder_.convert(frame_)) {
            Log::warning("video: \"" + playing_ + "\" stopped: " + decoder_.error());
            finish(false);
            return false;
        }
        ++frameSerial_;
        system.frameReady(*this, frame_);
    }
}

void VideoPlayer::advance(VideoSystem& system, double dt) {
    if (state_ == State::Playing) {
        // The input that started the video must not also skip it.
        if (justStarted_) {
            // The clock stays at 0 for this step, so a picture at time 0 is due right away.
            justStarted_ = false;
        } else {
            clock_ += dt;
            if (skippable && skipRequested()) finish(true);
        }
    }
    // A false result means finish() has already run; going on would record the end twice.
    if (state_ == State::Playing && (!decoding_ || showDueFrames(system))) {
        const double interval = info_.frameRate > 0 ? 1.0 / info_.frameRate : 0.0;
        const bool pastEnd = info_.duration > 0 && clock_ >= info_.duration - 1e-6;
        // The last picture stays for one frame interval: at 25 frames a second, one shown at 4.96
        // ends the video at 5.00. This also covers files of unknown duration.
        const bool streamOver =
            decoding_ && streamDone_ && !pendingFrame_ && clock_ >= frame_.time + interval - 1e-6;
        if (pastEnd || streamOver) finish(false);
    }
    // Also delivers ends caused between steps by stop() or a failed play(). It comes last because
    // the callback may destroy this player.
    notifyEnd();
}

void VideoPlayer::onEnable() {
    if (VideoSystem* system = engine().module<VideoSystem>()) system->add(*this);
    if (playOnEnable && state_ != State::Playing) play();
}

void VideoPlayer::onDisable() {
    if (VideoSystem* system = engine().module<VideoSystem>()) system->remove(*this);
    // A hidden player gives up its video; there is nothing left to end.
    if (state_ == State::Playing) {
        decoder_.close();
        state_ = State::Idle;
    }
}

}  // namespace yk
