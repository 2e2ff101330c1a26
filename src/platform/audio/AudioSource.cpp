/*
 * Plays a clip through an OpenAL voice when there is one, and otherwise just counts time. Enabling
 * registers the source with the audio system, which may give it a voice and then calls advance()
 * to notice the end of the clip. Short clips play from a shared buffer, and long ones through an
 * AudioStream that needs refilling on those calls. Setters push their values to the voice at once,
 * and changes are recorded as events while the source is registered.
 */
#include "AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "../core/SceneObject.h"
#include "AudioStream.h"
#include "AudioSystem.h"

namespace yk {
namespace {
// OpenAL refuses a pitch of 0; a silent source still needs a valid one.
constexpr float kLowestPitch = 0.01f;
// Smaller pitch steps are not reported: the footstep loop follows the stick every step.
constexpr float kReportedPitchStep = 0.01f;

// Keeps four decimals, so 0.123456 is reported as 0.1235 and float noise stays out of the events.
double rounded(float v) {
    return std::round(double(v) * 1e4) / 1e4;
}
}  // namespace

AudioSource::AudioSource() = default;

// The system holds raw pointers to its sources, so a source must leave the list before its memory
// goes.
AudioSource::~AudioSource() {
    if (system_) system_->remove(*this);
}

void AudioSource::onEnable() {
    // Registering comes first: it sets system_ and may create the voice, and play() needs both to
    // be heard and recorded.
    if (auto* system = engine().module<AudioSystem>()) system->add(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // Stopping comes before removal, since record() does nothing once system_ is null.
    stop();
    if (system_) system_->remove(*this);
}

void AudioSource::releaseVoice() {
    // The stream goes first because its destructor still stops the voice and takes its buffers
    // off; after alDeleteSources that id would be invalid.
    stream_.reset();
    if (voice_) {
        alSourceStop(voice_);
        alSourcei(voice_, AL_BUFFER, 0);
        alDeleteSources(1, &voice_);
        voice_ = 0;
    }
}

void AudioSource::record(const char* action) {
    // Values set while loading are set-up, not events; only a source in the mix reports.
    if (!system_) return;
    system_->engine().events().record("audio", {{"source", sceneObject().path()},
                                                {"clip", clip_ ? clip_->name() : std::string()},
                                                {"action", action},
                                                {"pitch", rounded(pitch_)},
                                                {"volume", rounded(volume_)},
                                                {"loop", loop_}});
}

// Combines the source and group volumes, for example 0.5 * 0.8 = 0.4. The master volume is not
// included, as it sits on the listener. At a pitch of 0 or less the gain drops to 0 while the
// voice runs on at the lowest valid pitch.
void AudioSource::applyGain() {
    if (!voice_) return;
    const float group = system_ ? system_->groupVolume(group_) : 1.0f;
    const bool silent = mute_ || pitch_ <= 0;
    alSourcef(voice_, AL_GAIN, silent ? 0.0f : volume_ * group);
    alSourcef(voice_, AL_PITCH, std::max(pitch_, kLowestPitch));
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (playing_) stop();
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    // A stream must not loop at the voice, which would repeat its queued buffers; it gets loop_
    // with the next update instead.
    if (voice_ && !stream_) alSourcei(voice_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::setPitch(float pitch) {
    // NaN and infinity become 0, which silences the source.
    if (!std::isfinite(pitch)) pitch = 0;
    if (pitch == pitch_) return;
    pitch_ = pitch;
    applyGain();
    // Steps are measured from the last reported pitch, so small ones add up: from 1.0, neither
    // 1.004 nor 1.008 is reported, but 1.012 is. Crossing between silent and audible is reported
    // however small the step.
    const bool silenceChanged = (pitch <= 0) != (recordedPitch_ <= 0);
    if (silenceChanged || std::fabs(pitch - recordedPitch_) >= kReportedPitchStep) {
        recordedPitch_ = pitch;
        if (playing_) record("pitch");
    }
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    applyGain();
}

void AudioSource::setMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    applyGain();
    record(mute ? "mute" : "unmute");
}

void AudioSource::setGroup(AudioGroup group) {
    group_ = group;
    applyGain();
}

void AudioSource::play() {
    // A restart therefore records a stop before the new play.
    if (playing_) stop();
    if (!clip_ || !clip_->playable()) return;
    playing_ = true;
    position_ = 0;
    recordedPitch_ = pitch_;
    record("play");
    // Without a voice, playing_ and position_ are enough: advance() moves the clock and ends the
    // clip.
    if (!voice_) return;
    if (clip_->streamed()) {
        stream_ = std::make_unique<AudioStream>(clip_, voice_);
        if (!stream_->start(loop_)) {
            stream_.reset();
            playing_ = false;
        }
        return;
    }
    alSourceStop(voice_);
    // A voice implies system_, because the two are set together in add() and cleared together in
    // remove().
    alSourcei(voice_, AL_BUFFER, ALint(system_->bufferFor(clip_)));
    alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice_);
}

void AudioSource::stop() {
    // Remembered before the state is cleared, so stopping an idle source records nothing.
    const bool wasPlaying = playing_;
    playing_ = false;
    position_ = 0;
    stream_.reset();
    if (voice_) alSourceStop(voice_);
    if (wasPlaying) record("stop");
}

// The frame clock wins over the device, so the reported time agrees with the clock that ends the
// clip. Otherwise the stream comes before the voice, whose own offset counts from the start of the
// queued buffers and not of the clip.
double AudioSource::time() const {
    if (!playing_) return 0;
    if (system_ && system_->frameClock()) return position_;
    if (stream_) return stream_->position();
    if (voice_) {
        ALfloat seconds = 0;
        alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return position_;
}

void AudioSource::advance(double dt) {
    if (!playing_) return;
    if (voice_ && system_ && system_->frameClock()) {
        // The device plays on, but the frames say when the clip is over (a recording that
        // replays without a device, or with another one, ends its clips in the same frames).
        if (stream_) stream_->update(loop_);
        // Here the clock alone ends the clip, so the voice is cut off if it is still sounding.
        if (!advanceClock(dt)) {
            stream_.reset();
            alSourceStop(voice_);
        }
        return;
    }
    if (voice_) {
        if (stream_) {
            if (!stream_->update(loop_)) {
                stream_.reset();
                playing_ = false;
            }
            return;
        }
        ALint state = 0;
        alGetSourcei(voice_, AL_SOURCE_STATE, &state);
        // A looping voice does not reach AL_STOPPED by itself, so this ends clips that play once.
        if (state == AL_STOPPED) playing_ = false;
        return;
    }
    advanceClock(dt);
}

// Moves the clock at the current pitch; at 0 or below it stands still and the clip does not end. A
// looping clip of 2 s at 1.9 s, advanced by 0.3 s, gives 2.2 and wraps to 0.2. The remainder is
// kept, so loops do not drift, and fmod also copes with a step longer than the clip.
bool AudioSource::advanceClock(double dt) {
    const double length = clip_ ? clip_->length() : 0;
    position_ += dt * std::max(pitch_, 0.0f);
    if (position_ < length) return true;
    if (loop_ && length > 0) {
        position_ = std::fmod(position_, length);
        return true;
    }
    playing_ = false;
    position_ = 0;
    return false;
}

// Properties go through the setters, so a value set by reflection reaches the voice and the event
// log as a direct call would.
void AudioSource::reflect(FieldList<AudioSource>& f) {
    f.property<std::shared_ptr<AudioClip>>(
         "clip", [](const AudioSource& s) { return s.clip(); },
         [](AudioSource& s, const std::shared_ptr<AudioClip>& c) { s.setClip(c); })
        .property<bool>(
            "loop", [](const AudioSource& s) { return s.loop(); },
            [](AudioSource& s, const bool& v) { s.setLoop(v); })
        .property<float>(
            "pitch", [](const AudioSource& s) { return s.pitch(); },
            [](AudioSource& s, const float& v) { s.setPitch(v); })
        .property<float>(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, const float& v) { s.setVolume(v); })
        .property<bool>(
            "mute", [](const AudioSource& s) { return s.mute(); },
            [](AudioSource& s, const bool& v) { s.setMute(v); })
        .property<AudioGroup>(
            "group", [](const AudioSource& s) { return s.group(); },
            [](AudioSource& s, const AudioGroup& g) { s.setGroup(g); })
        .field("playOnAwake", &AudioSource::playOnAwake)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop);
}

}  // namespace yk
