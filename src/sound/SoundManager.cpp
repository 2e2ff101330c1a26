#include "SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace game {

yk::Ref<SoundManager> SoundManager::soundManager;

namespace {

// Element `draw` mod the list's length; none for an empty list.
SoundManager::Clip pick(const SoundManager::ClipList& list, int draw) {
    if (list.empty()) return nullptr;
    return list[size_t(draw) % list.size()];
}

SoundManager::Clip element(const SoundManager::ClipList& list, size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

// Sets everything a routine sets before it plays, then plays from the start.
void start(yk::AudioSource& source, const SoundManager::Clip& clip, bool looped, float pitch,
           float volume) {
    source.setClip(clip);
    source.setLoop(looped);
    source.setPitch(pitch);
    source.setVolume(volume);
    source.setMute(false);
    source.play();
}

double lengthOf(const SoundManager::Clip& clip) {
    return clip ? clip->length() : 0.0;
}

}  // namespace

void SoundManager::onCreate() {
    SoundManager* live = soundManager.get();
    if (live && live != this) {
        // A later scene's manager: leave before its sources ever join the mix.
        sceneObject().setActive(false);
        engine().destroy(sceneObject());
        return;
    }
    soundManager = this;
    engine().dontDestroyOnLoad(sceneObject());
}

void SoundManager::onStart() {
    if (soundManager.get() == this) PlayMusic(0);
}

void SoundManager::onDisable() {
    // Routines end with the object; no pending request may keep its gate shut for good.
    isSoundPlayed = false;
    isVoiceOverPlaying = false;
}

void SoundManager::onDestroy() {
    if (soundManager.get() == this) soundManager.reset();
}

void SoundManager::PlaySound(int pSoundID) {
    if (isSoundPlayed) return;
    isSoundPlayed = true;

    Clip clip;
    float delay = 0;
    switch (pSoundID) {
        case 0:
            clip = buttonClickSound;
            break;
        case 1:
            clip = closedDoorSound;
            break;
        case 2:
            clip = swordHitSound01, delay = 0.1f;
            break;
        case 3:
            clip = swordHitSound02, delay = 0.1f;
            break;
        case 4:
            clip = punchSound, delay = 0.15f;
            break;
        case 5:
            clip = kickSound, delay = 0.25f;
            break;
        case 6:
            clip = switchWeaponSound;
            break;
        case 7:
            clip = surrikenThrowSound;
            break;
        case 8:
            clip = arrowReleaseSound, delay = 1.0f;
            break;
        case 9:
            clip = arrowHitSound;
            break;
        case 10:
            clip = jumpSound;
            break;
        case 11:
            clip = defendSound;
            break;
        case 12:
            clip = pick(gotHitSounds, random().range(0, 10000));
            break;
        case 13:
            clip = pick(deathSound, random().range(0, 10000));
            break;
        case 14:
            clip = weaponSelectionSound;
            break;
        case 15:
            clip = itemPicSound;
            break;
        case 16:
            // Letter sounds never hold the gate.
            isSoundPlayed = false;
            if (letterTypingSound)
                startRoutine(playEffect(letterTypingSound, 0, false, 1, 1, false));
            return;
        default:
            isSoundPlayed = false;
            return;
    }
    // No clip set up (or an empty list): no sound, and the gate stays open.
    if (!clip || !startRoutine(PlaySoundWithDelay(clip, delay, false, 1, 1))) isSoundPlayed = false;
}

void SoundManager::PlayMusic(int pMusicID) {
    Clip clip;
    float volume = 1;
    bool loops = true;
    switch (pMusicID) {
        case 0:
            clip = menuMusic;
            break;
        case 1:
            clip = gamePlayMusic, volume = 0.65f;
            break;
        case 2:
            clip = levelFailMusic, loops = false;
            break;
        case 3:
            clip = levelSuccessMusic, loops = false;
            break;
        case 4:
            clip = dialogSwitchMusic, volume = 0.65f;
            break;
        case 5:
            clip = cutSceneMusic, volume = 0.65f;
            break;
        default:
            return;
    }
    yk::AudioSource* source = MusicAudioSource.get();
    if (!source) return;
    source->setMute(false);
    source->setClip(clip);
    source->setVolume(volume);
    source->setLoop(loops);
    source->play();
}

void SoundManager::PlayVoiceOverSound(int pSoundID) {
    if (isVoiceOverPlaying) return;
    isVoiceOverPlaying = true;

    Clip clip;
    switch (pSoundID) {
        case 0:
            clip = pick(fightExpressionsVO, random().range(0, 100000));
            break;
        case 1:
            clip = pick(playerAlertsVO, random().range(0, 100000));
            break;
        case 2:
            clip = pick(gotHitSounds, random().range(0, 10000));
            break;
        case 3:
            clip = pick(deathSound, random().range(0, 10000));
            break;
        case 4:
            clip = element(helpMeVO, 0);
            break;
        case 5:
            clip = element(helpMeVO, 1);
            break;
        case 6:
            clip = element(terrifiedVO, 0);
            break;
        case 7:
            clip = element(terrifiedVO, 1);
            break;
        default:
            isVoiceOverPlaying = false;
            return;
    }
    if (!clip || !startRoutine(PlayVoiceOverSoundWithDelay(clip, 0, false, 1, 1)))
        isVoiceOverPlaying = false;
}

void SoundManager::PlayExtraSound(int pSoundID, float pitch) {
    switch (pSoundID) {
        case 0:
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

yk::Routine SoundManager::PlaySoundWithDelay(Clip clip, float pDelay, bool pLooped, float pPitch,
                                             float volum) {
    return playEffect(std::move(clip), pDelay, pLooped, pPitch, volum, true);
}

yk::Routine SoundManager::playEffect(Clip clip, float pDelay, bool pLooped, float pPitch,
                                     float volum, bool releasesGate) {
    co_await yk::WaitSeconds(pDelay);
    if (SoundAudioSource) start(*SoundAudioSource, clip, pLooped, pPitch, volum);
    if (releasesGate) isSoundPlayed = false;
}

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
    co_await yk::WaitSeconds(float(lengthOf(clip)));
    isVoiceOverPlaying = false;
}

yk::Routine SoundManager::PlayExtraSoundWithDelay(Clip clip, float pDelay, bool pLooped,
                                                  float pPitch, float volum) {
    co_await yk::WaitSeconds(pDelay);
    if (ExtraAudioSource) start(*ExtraAudioSource, clip, pLooped, pPitch, volum);
    co_await yk::WaitSeconds(float(lengthOf(clip)));
}

yk::Routine SoundManager::PlayVoiceOverSoundsWithDelay(ClipList pSound, float pDelay, int pLooped,
                                                       float pPitch, float volum) {
    for (int round = 0; round < pLooped; ++round) {
        for (const Clip& clip : pSound) {
            co_await yk::WaitSeconds(pDelay);
            if (yk::AudioSource* source = MultipleVoiceOverAudioSource.get()) {
                // The sequence leaves the source's loop setting alone.
                source->setClip(clip);
                source->setPitch(pPitch);
                source->setVolume(volum);
                source->setMute(false);
                source->play();
            }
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
    readOnly(f, "isSoundPlayed", &S::soundPending);
    readOnly(f, "isVoiceOverPlaying", &S::voiceOverPlaying);
    readOnly(f, "isMultipleVoiceOverPlaying", &S::multipleVoiceOverPlaying);
}

}  // namespace game
