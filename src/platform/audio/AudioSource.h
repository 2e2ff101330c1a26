#pragma once

#include <memory>

#include "../core/Behaviour.h"
#include "../core/TypeInfo.h"
#include "AudioClip.h"

namespace yk {

class AudioStream;
class AudioSystem;

// Which volume setting scales a source besides the master volume.
enum class AudioGroup { Effects, Music };

// Plays one clip at a time, heard everywhere at the same level (the game's sounds are
// not placed in space). Without an audio device it keeps time by itself, so a headless
// run sees the same playing state and length a player would hear.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops what is playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // 0 or less is silent while the source keeps playing; 1 is the clip's own speed.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    AudioGroup group() const { return group_; }
    void setGroup(AudioGroup group);
    bool playOnAwake = false;

    // Plays the clip from its start.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(FieldList<AudioSource>& f);

private:
    friend class AudioSystem;
    // Once per frame from the audio system: `dt` seconds of sound have passed.
    void advance(double dt);
    // The source's own clock; false when the clip has ended.
    bool advanceClock(double dt);
    void applyGain();
    void record(const char* action);
    bool hasVoice() const { return voice_ != 0; }
    void releaseVoice();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float pitch_ = 1;
    float volume_ = 1;
    bool mute_ = false;
    AudioGroup group_ = AudioGroup::Effects;

    AudioSystem* system_ = nullptr;
    unsigned voice_ = 0;  // the OpenAL source, when a device is open
    std::unique_ptr<AudioStream> stream_;
    bool playing_ = false;
    double position_ = 0;
    float recordedPitch_ = 1;
};

}  // namespace yk
