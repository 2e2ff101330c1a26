#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace game {

// The one place that plays audio. Game code asks for a sound by a small id through the
// single live instance; every clip and source is set up in the scene file (the manager's
// template), and the first instance lives for the whole run.
//
//   if (auto* sound = SoundManager::Instance()) sound->PlaySound(0);
//
// Effects share one source and one pending flag, voice-overs are exclusive until their clip
// has ended, and music is one clip switched by id. Busy requests are dropped, never queued.
class SoundManager : public yk::Behaviour {
public:
    using Clip = std::shared_ptr<yk::AudioClip>;
    using ClipList = std::vector<Clip>;

    // The single live instance; empty until the first manager is created (and again once
    // it is destroyed, e.g. when the engine shuts down).
    static yk::Ref<SoundManager> soundManager;
    static SoundManager* Instance() { return soundManager.get(); }

    // Single effect clips.
    Clip buttonClickSound;
    Clip footStepsSound;
    Clip switchWeaponSound;
    Clip weaponSelectionSound;
    Clip punchSound;
    Clip kickSound;
    Clip jumpSound;
    Clip defendSound;
    Clip swordHitSound01;
    Clip swordHitSound02;
    Clip closedDoorSound;
    Clip surrikenThrowSound;
    Clip arrowReleaseSound;
    Clip arrowHitSound;
    Clip itemPicSound;
    Clip letterTypingSound;

    // Clip lists: a random or a fixed element is played.
    ClipList gotHitSounds;
    ClipList deathSound;
    ClipList helpMeVO;
    ClipList terrifiedVO;
    ClipList playerAlertsVO;
    ClipList fightExpressionsVO;

    // Music.
    Clip cutSceneMusic;
    Clip dialogSwitchMusic;
    Clip levelSuccessMusic;
    Clip levelFailMusic;
    Clip menuMusic;
    Clip gamePlayMusic;

    // Sources, each on a child object named after its field.
    yk::Ref<yk::AudioSource> SoundAudioSource;
    yk::Ref<yk::AudioSource> MusicAudioSource;
    yk::Ref<yk::AudioSource> VoiceOverAudioSource;
    yk::Ref<yk::AudioSource> MultipleVoiceOverAudioSource;
    yk::Ref<yk::AudioSource> ExtraAudioSource;

    // Effect ids 0-16 on the effect source. Dropped while an earlier effect waits for its
    // start delay (id 16, letter typing, never holds that gate).
    void PlaySound(int pSoundID);
    // Music ids 0-5; always restarts from the beginning of the clip.
    void PlayMusic(int pMusicID);
    // Voice-over ids 0-7; dropped while another voice-over sounds.
    void PlayVoiceOverSound(int pSoundID);
    // The footstep loop on the extra source: 0 mutes, 1 and 2 restart it (pitch 0.5 / 1),
    // 3 sets `pitch` and unmutes.
    void PlayExtraSound(int pSoundID, float pitch);
    // The footstep loop on a source the caller owns: 0 and 1 start it (pitch 0.75 / 1),
    // 100 stops the source.
    void PlaySoundWithAudioSource(yk::Ref<yk::AudioSource> audioSource, int soundID);
    // Id 0 marks the clip-sequence channel busy; starts nothing.
    void PlayMultipleVoiceOverSound(int pSoundID);

    // Timed routines. The manager starts them itself; each begins with its delay, also a
    // delay of 0, so a clip starts one frame after its request at the earliest.
    yk::Routine PlaySoundWithDelay(Clip clip, float pDelay, bool pLooped, float pPitch,
                                   float volum);
    yk::Routine PlaySoundWithDelay(yk::Ref<yk::AudioSource> pAudioSource, Clip clip, float pDelay,
                                   bool pLooped, float pPitch, float volum);
    yk::Routine PlayVoiceOverSoundWithDelay(Clip clip, float pDelay, bool pLooped, float pPitch,
                                            float volum);
    yk::Routine PlayExtraSoundWithDelay(Clip clip, float pDelay, bool pLooped, float pPitch,
                                        float volum);
    yk::Routine PlayVoiceOverSoundsWithDelay(ClipList pSound, float pDelay, int pLooped,
                                             float pPitch, float volum);

    // Pending and busy state, read-only (tests and scenarios look at it).
    bool soundPending() const { return isSoundPlayed; }
    bool voiceOverPlaying() const { return isVoiceOverPlaying; }
    bool multipleVoiceOverPlaying() const { return isMultipleVoiceOverPlaying; }

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(yk::FieldList<SoundManager>& f);

private:
    // The effect routine; only a request that took the effect gate releases it, so a letter
    // sound started in the same frame cannot open the gate during another effect's delay.
    yk::Routine playEffect(Clip clip, float pDelay, bool pLooped, float pPitch, float volum,
                           bool releasesGate);

    bool isSoundPlayed = false;
    bool isVoiceOverPlaying = false;
    bool isMultipleVoiceOverPlaying = false;
};

}  // namespace game
