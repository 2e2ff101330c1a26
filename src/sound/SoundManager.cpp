/*
 * Plays effects, music, voice-overs and footsteps, mostly through one audio source per kind, from
 * a single manager kept across scenes. An id picks a clip and its settings from a table or a
 * switch; music starts directly, the rest goes through routines that may wait before they set up
 * the source and play. Effects and voice-overs each have a gate flag that is raised before the
 * routine starts and lowered by it, and requests made in between are dropped. Disabling the object
 * ends the routines, so both of these gates are opened there.
 */
#include "SoundManager.h"

#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace game {

// The one live manager: the first to be created claims it, and only that one clears it again.
yk::Ref<SoundManager> SoundManager::soundManager;

namespace {

// Element `draw` mod the list's length; none for an empty list.
SoundManager::Clip pick(const SoundManager::ClipList& list, int draw) {
    // Must come before the modulo, which would divide by zero on an empty list.
    if (list.empty()) return nullptr;
    // Draw 7 from three clips gives index 1. The draw ranges are meant to be far larger than a
    // list, which keeps the chances nearly equal.
    return list[size_t(draw) % list.size()];
}

// A list shorter than the index gives no clip, so asking for the second voice of a one-clip list
// stays silent.
SoundManager::Clip element(const SoundManager::ClipList& list, size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

// Sets everything a routine sets before it plays, then plays from the start.
void start(yk::AudioSource& source, const SoundManager::Clip& clip, bool looped, float pitch,
           float volume) {
    // The source is used again for other sounds, so each setting is written every time; a pitch,
    // loop or mute left by the last sound would otherwise carry over.
    source.setClip(clip);
    source.setLoop(looped);
    source.setPitch(pitch);
    source.setVolume(volume);
    source.setMute(false);
    source.play();
}

// No clip counts as zero seconds, so a routine can wait on the result without a check of its own.
double lengthOf(const SoundManager::Clip& clip) {
    return clip ? clip->length() : 0.0;
}

using S = SoundManager;

// Effect ids 0-15 (16, the letter sound, is handled apart): one clip, or a random element
// of a list, and the delay before it sounds.
struct Effect {
    // Each row sets exactly one of the two pointers; PlaySound tests clip first and follows list
    // when it is null.
    S::Clip S::*clip;
    S::ClipList S::*list;
    float delay;
};
// The row's position is the id, so inserting or reordering rows changes what callers' numbers
// play. Id 8 sounds the arrow release after one second; id 12 draws from gotHitSounds.
const Effect kEffects[] = {
    {&S::buttonClickSound, nullptr, 0},
    {&S::closedDoorSound, nullptr, 0},
    {&S::swordHitSound01, nullptr, 0.1f},
    {&S::swordHitSound02, nullptr, 0.1f},
    {&S::punchSound, nullptr, 0.15f},
    {&S::kickSound, nullptr, 0.25f},
    {&S::switchWeaponSound, nullptr, 0},
    {&S::surrikenThrowSound, nullptr, 0},
    {&S::arrowReleaseSound, nullptr, 1.0f},
    {&S::arrowHitSound, nullptr, 0},
    {&S::jumpSound, nullptr, 0},
    {&S::defendSound, nullptr, 0},
    {nullptr, &S::gotHitSounds, 0},
    {nullptr, &S::deathSound, 0},
    {&S::weaponSelectionSound, nullptr, 0},
    {&S::itemPicSound, nullptr, 0},
};

struct Music {
    S::Clip S::*clip;
    float volume;
    bool loops;
};
// The position is the id here too: 0 is the menu music, 2 and 3 play once, and the others loop.
const Music kMusic[] = {
    {&S::menuMusic, 1.0f, true},          {&S::gamePlayMusic, 0.65f, true},
    {&S::levelFailMusic, 1.0f, false},    {&S::levelSuccessMusic, 1.0f, false},
    {&S::dialogSwitchMusic, 0.65f, true}, {&S::cutSceneMusic, 0.65f, true},
};

// A random element (integer draw in [0, drawBelow)) or a fixed one.
struct VoiceOver {
    S::ClipList S::*list;
    int drawBelow;
    int element;
};
// A drawBelow above 0 means a random pick and leaves element unused; 0 means the fixed element. Id
// 5, for example, is the second clip of helpMeVO.
const VoiceOver kVoiceOvers[] = {
    {&S::fightExpressionsVO, 100000, 0},
    {&S::playerAlertsVO, 100000, 0},
    {&S::gotHitSounds, 10000, 0},
    {&S::deathSound, 10000, 0},
    {&S::helpMeVO, 0, 0},
    {&S::helpMeVO, 0, 1},
    {&S::terrifiedVO, 0, 0},
    {&S::terrifiedVO, 0, 1},
};

}  // namespace

void SoundManager::onCreate() {
    SoundManager* live = soundManager.get();
    if (live && live != this) {
        // A later scene's manager: leave before its sources ever join the mix.
        sceneObject().setActive(false);
        // The whole scene object goes, not just this component, and the return leaves the live
        // reference as it was.
        engine().destroy(sceneObject());
        return;
    }
    soundManager = this;
    // Without this the next scene load would take the live manager, and its music, away.
    engine().dontDestroyOnLoad(sceneObject());
}

void SoundManager::onStart() {
    // The test keeps a surplus manager from starting the menu music a second time.
    if (soundManager.get() == this) PlayMusic(0);
}

void SoundManager::onDisable() {
    // Routines end with the object; no pending request may keep its gate shut for good.
    isSoundPlayed = false;
    // The routine that would have lowered this flag no longer runs, and with it still up every
    // later voice-over would be dropped.
    isVoiceOverPlaying = false;
}

void SoundManager::onDestroy() {
    // A surplus manager is destroyed as well, and must not clear the reference to the live one.
    if (soundManager.get() == this) soundManager.reset();
}

void SoundManager::PlaySound(int pSoundID) {
    // Requests are dropped, not queued, and this holds for letter sounds too: they raise no gate
    // but still respect it.
    if (isSoundPlayed) return;
    if (pSoundID == 16) {
        // Letter sounds never hold the gate.
        if (letterTypingSound) startRoutine(playEffect(letterTypingSound, 0, false, 1, 1, false));
        return;
    }
    // Unknown ids are ignored without an error.
    if (pSoundID < 0 || pSoundID >= int(std::size(kEffects))) return;
    const Effect& effect = kEffects[pSoundID];
    const Clip clip =
        effect.clip ? this->*effect.clip : pick(this->*effect.list, random().range(0, 10000));
    // No clip set up (or an empty list): no sound, and the gate stays open.
    if (!clip) return;
    // Raised before the start, so that the routine's lowering comes after it. If the routine
    // cannot start, nothing else would lower it, hence the reset on the next line.
    isSoundPlayed = true;
    if (!startRoutine(PlaySoundWithDelay(clip, effect.delay, false, 1, 1))) isSoundPlayed = false;
}

void SoundManager::PlayMusic(int pMusicID) {
    if (pMusicID < 0 || pMusicID >= int(std::size(kMusic))) return;
    yk::AudioSource* source = MusicAudioSource.get();
    // Music has no gate and no delay: a new request replaces the current track at once. Unlike
    // start(), this leaves the source's pitch alone.
    if (!source) return;
    const Music& music = kMusic[pMusicID];
    source->setMute(false);
    source->setClip(this->*music.clip);
    source->setVolume(music.volume);
    source->setLoop(music.loops);
    source->play();
}

void SoundManager::PlayVoiceOverSound(int pSoundID) {
    if (isVoiceOverPlaying) return;
    if (pSoundID < 0 || pSoundID >= int(std::size(kVoiceOvers))) return;
    const VoiceOver& voice = kVoiceOvers[pSoundID];
    const ClipList& list = this->*voice.list;
    // Only random voices use up a draw; fixed ones go through element(), which checks the index.
    const Clip clip = voice.drawBelow > 0 ? pick(list, random().range(0, voice.drawBelow))
                                          : element(list, size_t(voice.element));
    if (!clip) return;
    // Stays up for the length of the clip, so one voice-over never cuts off another.
    isVoiceOverPlaying = true;
    if (!startRoutine(PlayVoiceOverSoundWithDelay(clip, 0, false, 1, 1)))
        isVoiceOverPlaying = false;
}

// Controls the footstep loop: 1 starts it at half pitch, 2 at full pitch, 0 silences it and 3
// brings it back. The pitch argument counts only for 3.
void SoundManager::PlayExtraSound(int pSoundID, float pitch) {
    switch (pSoundID) {
        case 0:
            // Muted, not stopped: the loop runs on unheard, and id 3 can make it audible again
            // without a restart.
            if (ExtraAudioSource) ExtraAudioSource->setMute(true);
            break;
        case 1:
        case 2:
            if (footStepsSound)
                startRoutine(PlayExtraSoundWithDelay(footStepsSound, 0, true,
                                                     pSoundID == 1 ? 0.5f : 1.0f, 1));
            break;
        case 3:
            if (ExtraAudioSource) {
                ExtraAudioSource->setPitch(pitch);
                ExtraAudioSource->setMute(false);
            }
            break;
        default:
            break;
    }
}

// The footstep loop on a source the caller supplies: 0 plays it at 0.75 pitch, 1 at full pitch,
// and 100 stops that source. No gate is involved, so several sources can run at once.
void SoundManager::PlaySoundWithAudioSource(yk::Ref<yk::AudioSource> audioSource, int soundID) {
    switch (soundID) {
        case 0:
        case 1:
            if (footStepsSound)
                startRoutine(PlaySoundWithDelay(audioSource, footStepsSound, 0, true,
                                                soundID == 0 ? 0.75f : 1.0f, 1));
            break;
        case 100:
            if (audioSource) audioSource->stop();
            break;
        default:
            break;
    }
}

void SoundManager::PlayMultipleVoiceOverSound(int pSoundID) {
    if (!isMultipleVoiceOverPlaying) isMultipleVoiceOverPlaying = pSoundID == 0;
}

// The gated form of playEffect: callers raise isSoundPlayed first and count on the routine to
// lower it.
yk::Routine SoundManager::PlaySoundWithDelay(Clip clip, float pDelay, bool pLooped, float pPitch,
                                             float volum) {
    return playEffect(std::move(clip), pDelay, pLooped, pPitch, volum, true);
}

// Letter sounds pass false for releasesGate: they did not raise the gate, and lowering it could
// cut short the hold of an effect requested meanwhile.
yk::Routine SoundManager::playEffect(Clip clip, float pDelay, bool pLooped, float pPitch,
                                     float volum, bool releasesGate) {
    co_await yk::WaitSeconds(pDelay);
    // Checked after the wait, since the source may have gone in the meantime.
    if (SoundAudioSource) start(*SoundAudioSource, clip, pLooped, pPitch, volum);
    // The gate opens when the sound starts, not when it ends: a kick blocks other effects for its
    // 0.25 s delay only. It opens even if there was no source to play on.
    if (releasesGate) isSoundPlayed = false;
}

// The source reference is taken by value, so the routine holds its own copy across the wait.
yk::Routine SoundManager::PlaySoundWithDelay(yk::Ref<yk::AudioSource> pAudioSource, Clip clip,
                                             float pDelay, bool pLooped, float pPitch,
                                             float volum) {
    co_await yk::WaitSeconds(pDelay);
    if (pAudioSource) start(*pAudioSource, clip, pLooped, pPitch, volum);
}

yk::Routine SoundManager::PlayVoiceOverSoundWithDelay(Clip clip, float pDelay, bool pLooped,
                                                      float pPitch, float volum) {
    co_await yk::WaitSeconds(pDelay);
    if (VoiceOverAudioSource) start(*VoiceOverAudioSource, clip, pLooped, pPitch, volum);
    // Holds the gate until the clip is over. The length is that at normal pitch, which fits
    // because PlayVoiceOverSound passes a pitch of 1.
    co_await yk::WaitSeconds(float(lengthOf(clip)));
    isVoiceOverPlaying = false;
}

yk::Routine SoundManager::PlayExtraSoundWithDelay(Clip clip, float pDelay, bool pLooped,
                                                  float pPitch, float volum) {
    co_await yk::WaitSeconds(pDelay);
    if (ExtraAudioSource) start(*ExtraAudioSource, clip, pLooped, pPitch, volum);
    co_await yk::WaitSeconds(float(lengthOf(clip)));
}

// Here pLooped is a number of rounds, not a switch: 2 with three clips plays six, each after its
// own pDelay. Zero rounds or an empty list plays nothing and goes straight to lowering the flag.
yk::Routine SoundManager::PlayVoiceOverSoundsWithDelay(ClipList pSound, float pDelay, int pLooped,
                                                       float pPitch, float volum) {
    for (int round = 0; round < pLooped; ++round) {
        for (const Clip& clip : pSound) {
            co_await yk::WaitSeconds(pDelay);
            // Fetched anew for each clip, so a source lost midway silences the rest while the
            // timing runs on.
            if (yk::AudioSource* source = MultipleVoiceOverAudioSource.get()) {
                // The sequence leaves the source's loop setting alone.
                source->setClip(clip);
                source->setPitch(pPitch);
                source->setVolume(volum);
                source->setMute(false);
                source->play();
            }
            // Waits the clip out before the next one, as both share a single source and setting a
            // new clip would cut it off.
            co_await yk::WaitSeconds(float(lengthOf(clip)));
        }
    }
    isMultipleVoiceOverPlaying = false;
}

namespace {
// A member that data and scenarios can read but never write.
void readOnly(yk::FieldList<SoundManager>& f, std::string name,
              bool (SoundManager::*getter)() const) {
    using Tr = yk::FieldTraits<bool>;
    // Built by hand because a plain field would allow writing: reading calls the getter, writing
    // fails with a message, and the empty copy function keeps a clone from taking over the flag.
    f.fields.push_back(
        yk::FieldInfo{name, Tr::typeName(),
                      [getter](const void* s) {
                          return Tr::toJson((static_cast<const SoundManager*>(s)->*getter)());
                      },
                      [name](void*, const yk::Json&, yk::LoadContext&, std::string& err) {
                          err = "SoundManager." + name + " is read-only";
                          return false;
                      },
                      [](void*, const void*, const yk::CloneMap&) {}});
}
}  // namespace

void SoundManager::reflect(yk::FieldList<SoundManager>& f) {
    using S = SoundManager;
    // The strings are the names by which members are reached from outside, so renaming one breaks
    // whatever refers to it, even if the C++ member keeps its name.
    f.field("buttonClickSound", &S::buttonClickSound)
        .field("footStepsSound", &S::footStepsSound)
        .field("switchWeaponSound", &S::switchWeaponSound)
        .field("weaponSelectionSound", &S::weaponSelectionSound)
        .field("punchSound", &S::punchSound)
        .field("kickSound", &S::kickSound)
        .field("jumpSound", &S::jumpSound)
        .field("defendSound", &S::defendSound)
        .field("swordHitSound01", &S::swordHitSound01)
        .field("swordHitSound02", &S::swordHitSound02)
        .field("closedDoorSound", &S::closedDoorSound)
        .field("surrikenThrowSound", &S::surrikenThrowSound)
        .field("arrowReleaseSound", &S::arrowReleaseSound)
        .field("arrowHitSound", &S::arrowHitSound)
        .field("itemPicSound", &S::itemPicSound)
        .field("letterTypingSound", &S::letterTypingSound)
        .field("gotHitSounds", &S::gotHitSounds)
        .field("deathSound", &S::deathSound)
        .field("helpMeVO", &S::helpMeVO)
        .field("terrifiedVO", &S::terrifiedVO)
        .field("playerAlertsVO", &S::playerAlertsVO)
        .field("fightExpressionsVO", &S::fightExpressionsVO)
        .field("cutSceneMusic", &S::cutSceneMusic)
        .field("dialogSwitchMusic", &S::dialogSwitchMusic)
        .field("levelSuccessMusic", &S::levelSuccessMusic)
        .field("levelFailMusic", &S::levelFailMusic)
        .field("menuMusic", &S::menuMusic)
        .field("gamePlayMusic", &S::gamePlayMusic)
        .field("SoundAudioSource", &S::SoundAudioSource)
        .field("MusicAudioSource", &S::MusicAudioSource)
        .field("VoiceOverAudioSource", &S::VoiceOverAudioSource)
        .field("MultipleVoiceOverAudioSource", &S::MultipleVoiceOverAudioSource)
        .field("ExtraAudioSource", &S::ExtraAudioSource)
        .operation("PlaySound", &S::PlaySound)
        .operation("PlayMusic", &S::PlayMusic)
        .operation("PlayVoiceOverSound", &S::PlayVoiceOverSound)
        .operation("PlayExtraSound", &S::PlayExtraSound)
        .operation("PlaySoundWithAudioSource", &S::PlaySoundWithAudioSource)
        .operation("PlayMultipleVoiceOverSound", &S::PlayMultipleVoiceOverSound);
    // The flags can be watched but not set, since a value written from outside would fall out of
    // step with the routine that lowers the gate.
    readOnly(f, "isSoundPlayed", &S::soundPending);
    readOnly(f, "isVoiceOverPlaying", &S::voiceOverPlaying);
    readOnly(f, "isMultipleVoiceOverPlaying", &S::multipleVoiceOverPlaying);
}

}  // namespace game
