/*
 * Owns the audio device, the volume settings and the sample buffers shared between sources.
 * Sources join through add(), which gives them a voice if a device is open, and leave through
 * remove(). Once per frame the system advances them by real time, unless the application is
 * paused. Everything that touches OpenAL depends on context_, which stays null in a headless run
 * or when no device opens, while the sources still keep their own time.
 */
#include "AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "../core/Log.h"
#include "AudioClip.h"

namespace yk {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    master_ = readVolume(kMasterVolumeKey);
    music_ = readVolume(kMusicVolumeKey);
    effects_ = readVolume(kEffectsVolumeKey);
    // A broken or missing sound must not stop a scene from loading: the clip stays silent.
    engine.assets().setLoader<AudioClip>(
        [](const std::string& path, std::string& error) -> std::shared_ptr<AudioClip> {
            auto clip = AudioClip::load(path, error);
            if (clip) return clip;
            Log::error("audio: " + error + "; it stays silent");
            return AudioClip::silent(path);
        });
    if (!engine.config().headless) openDevice();
}

AudioSystem::~AudioSystem() {
    // Iterates over a copy because remove() erases from sources_. It also frees the voices, which
    // must let go of their buffers before those are deleted below.
    for (AudioSource* s : std::vector<AudioSource*>(sources_)) remove(*s);
    if (context_) {
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void AudioSystem::openDevice() {
    device_ = alcOpenDevice(nullptr);
    if (device_) context_ = alcCreateContext(device_, nullptr);
    // Any failed step undoes the earlier ones and leaves both pointers null, so testing context_
    // is enough elsewhere.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        Log::warning("audio: no usable audio device; the game runs silent");
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return;
    }
    canPauseDevice_ = alcIsExtensionPresent(device_, "ALC_SOFT_pause_device");
    alListenerf(AL_GAIN, master_);
}

float AudioSystem::readVolume(const char* key) const {
    // Stored as a whole percentage, 100 when unset; a stored 250 is clamped to 100 and read as
    // 1.0.
    return std::clamp(engine_.prefs().getInt(key, 100), 0, 100) / 100.0f;
}

void AudioSystem::saveVolume(const char* key, float& field, float volume) {
    // The field takes the rounded value, so 0.456 becomes 0.46 now and after a restart alike.
    const int percent = int(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100));
    field = percent / 100.0f;
    engine_.prefs().setInt(key, percent);
    engine_.prefs().save();
}

void AudioSystem::setMasterVolume(float volume) {
    saveVolume(kMasterVolumeKey, master_, volume);
    // The listener scales the whole mix, so sources need no new gain, unlike with the two group
    // volumes below.
    if (context_) alListenerf(AL_GAIN, master_);
}

void AudioSystem::setMusicVolume(float volume) {
    saveVolume(kMusicVolumeKey, music_, volume);
    for (AudioSource* s : sources_) s->applyGain();
}

void AudioSystem::setEffectsVolume(float volume) {
    saveVolume(kEffectsVolumeKey, effects_, volume);
    for (AudioSource* s : sources_) s->applyGain();
}

void AudioSystem::add(AudioSource& source) {
    // A second add would create another voice and lose the id of the first.
    if (std::find(sources_.begin(), sources_.end(), &source) != sources_.end()) return;
    sources_.push_back(&source);
    source.system_ = this;
    if (!context_) return;
    ALuint id = 0;
    // Clears any older error, so the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Log::warning("audio: out of voices; \"" + source.sceneObject().path() + "\" stays silent");
        // The source stays registered with voice_ at 0, so it is still advanced and runs on its
        // own clock.
        return;
    }
    // A position of zero relative to the listener keeps the source at the listener, wherever that
    // is.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    source.voice_ = id;
    source.applyGain();
}

void AudioSystem::remove(AudioSource& source) {
    // The voice goes while its context still exists. A later call for the same source finds
    // nothing to free or erase.
    source.releaseVoice();
    source.system_ = nullptr;
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

// Uploads a clip's samples once and lets its sources share the buffer. The cache is keyed by
// address and holds the clip weakly, so it does not keep clips alive; lock() tells whether the
// entry still means this clip. The samples must be decoded, so streamed clips do not come here.
unsigned AudioSystem::bufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto& entry = buffers_[clip.get()];
    if (entry.id && entry.clip.lock() == clip) return entry.id;
    if (entry.id) alDeleteBuffers(1, &entry.id);  // a freed clip's address, reused
    entry.clip = clip;
    alGenBuffers(1, &entry.id);
    alBufferData(entry.id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->samples().data(), ALsizei(clip->samples().size() * sizeof(int16_t)),
                 clip->sampleRate());
    return entry.id;
}

void AudioSystem::beginFrame(Engine& engine) {
    if (paused_) return;
    // Unscaled time, since slowing the game down does not slow the sound.
    const double dt = engine.time().unscaledDeltaTime();
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->advance(dt);
}

void AudioSystem::appPaused(Engine&, bool paused) {
    if (paused == paused_) return;
    // Set even without a device, as beginFrame() uses it to hold the sources' own clocks.
    paused_ = paused;
    if (!context_) return;
    if (canPauseDevice_) {
        auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(device_, "alcDevicePauseSOFT"));
        auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
        if (pause && resume) {
            paused ? pause(device_) : resume(device_);
            return;
        }
    }
    // Without the device pause, pause each playing voice instead.
    for (AudioSource* s : sources_) {
        // Voices that are not playing are skipped, because alSourcePlay resumes a paused voice but
        // starts a stopped one from the beginning.
        if (!s->voice_ || !s->playing_) continue;
        paused ? alSourcePause(s->voice_) : alSourcePlay(s->voice_);
    }
}

}  // namespace yk
