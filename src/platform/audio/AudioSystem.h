#pragma once

#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "../core/EngineModule.h"
#include "AudioSource.h"

namespace yk {

class AudioClip;
class Engine;

// The audio engine module: opens the output device (none in headless runs), loads audio
// clips for the asset store, keeps every enabled AudioSource's clock, applies the volume
// settings and goes quiet while the app is paused.
//
//   engine.addModule(std::make_unique<yk::AudioSystem>(engine));
//
// Create it before any scene that names a clip is loaded: it registers the clip loader.
// OpenAL Soft reads ALSOFT_DRIVERS and ALSOFT_CONF, so the wave writer backend can take
// the place of a sound card (tests render to a file that way).
class AudioSystem : public EngineModule {
public:
    // Preference keys; values are percent, 0 to 100.
    static constexpr const char* kMasterVolumeKey = "audioMasterVolume";
    static constexpr const char* kMusicVolumeKey = "audioMusicVolume";
    static constexpr const char* kEffectsVolumeKey = "audioEffectsVolume";

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    const char* name() const override { return "audio"; }
    void beginFrame(Engine&) override;
    void appPaused(Engine&, bool paused) override;

    bool hasDevice() const { return context_ != nullptr; }
    // On: sources keep time by the frames even with a device, as they do without one, so that
    // a recorded run replays the same anywhere (the device still plays the sound).
    bool frameClock() const { return frameClock_; }
    void setFrameClock(bool on) { frameClock_ = on; }
    bool paused() const { return paused_; }

    // 0 to 1, saved with the preferences store at once.
    float masterVolume() const { return master_; }
    float musicVolume() const { return music_; }
    float effectsVolume() const { return effects_; }
    void setMasterVolume(float volume);
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float groupVolume(AudioGroup group) const {
        return group == AudioGroup::Music ? music_ : effects_;
    }

    Engine& engine() const { return engine_; }
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);
    // The OpenAL buffer holding a decoded clip, made on first use.
    unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);
    void openDevice();
    float readVolume(const char* key) const;
    void saveVolume(const char* key, float& field, float volume);

    Engine& engine_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool canPauseDevice_ = false;
    bool paused_ = false;
    float master_ = 1;
    bool frameClock_ = false;
    float music_ = 1;
    float effects_ = 1;
    std::vector<AudioSource*> sources_;
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace yk
