/*
 * Drives the sound manager frame by frame and checks which clips its audio sources start, when,
 * and with what settings. A test obtains the manager from startManager(), requests sounds by id,
 * advances time with frames() or run(), and reads the recorded events through of() and
 * clipsPlayedOn(). Tests that look at one step note events.size() first and pass it on, so that
 * earlier events stay out of the result. Effects and voice lines start in a later frame than the
 * request, so time must run before they can be seen, whereas music switches inside the call. The
 * effect gate is held during a delay, the voice-over gate until the clip has ended.
 */
#include <set>

#include "SoundRig.h"
#include "platform/core/Log.h"

using namespace soundtest;
using game::SoundManager;

namespace {

const std::string E = "sounds/effects/";
const std::string V = "sounds/voice/";
const std::string M = "sounds/music/";

// Runs frames until the effect gate is open again (or `limit` seconds pass).
void settle(SoundRig& rig, SoundManager& sound, double limit = 2) {
    // Waits for the voice-over flag as well as the effect gate, but not for the clip-sequence
    // flag. Reaching the limit is not reported, so a caller that depends on an open gate has to
    // check it afterwards.
    for (double t = 0; t < limit && (sound.soundPending() || sound.voiceOverPlaying()); t += kFrame)
        rig.frames(1);
}

// ---------------------------------------------------------------- set-up and lifecycle

TEST_F(SoundRig, TheTemplateWiresEveryClipAndSourceAndStartsTheMenuMusic) {
    // Collects each log line above or below Info level, so a warning during loading fails the test
    // too.
    std::vector<std::string> errors;
    const int listener = yk::Log::addListener([&](yk::Log::Level level, std::string_view line) {
        if (level != yk::Log::Level::Info) errors.emplace_back(line);
    });
    // Objects after the manager in its first scene still wake when it moves to the
    // persistent scene.
    load("First",
         {{"objects", {{{"template", "templates/SoundManager.json"}}, {{"name", "Gate"}}}}});
    frames(1);
    // The listener writes to a local vector by reference, so it is removed before the first ASSERT
    // below, which could leave the function early.
    yk::Log::removeListener(listener);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    SoundManager& sound = *SoundManager::Instance();
    ASSERT_NE(engine->find("Gate"), nullptr);
    EXPECT_TRUE(engine->find("Gate")->activeInHierarchy());
    EXPECT_EQ(sound.sceneObject().scene(), &engine->persistentScene());
    // The message is evaluated just when the expectation fails, and then the vector has a front
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();

    for (const SoundManager::Clip* clip : {&sound.buttonClickSound,  &sound.footStepsSound,
                                           &sound.switchWeaponSound, &sound.weaponSelectionSound,
                                           &sound.punchSound,        &sound.kickSound,
                                           &sound.jumpSound,         &sound.defendSound,
                                           &sound.swordHitSound01,   &sound.swordHitSound02,
                                           &sound.closedDoorSound,   &sound.surrikenThrowSound,
                                           &sound.arrowReleaseSound, &sound.arrowHitSound,
                                           &sound.itemPicSound,      &sound.letterTypingSound,
                                           &sound.cutSceneMusic,     &sound.dialogSwitchMusic,
                                           &sound.levelSuccessMusic, &sound.levelFailMusic,
                                           &sound.menuMusic,         &sound.gamePlayMusic}) {
        // ASSERT rather than EXPECT, because the next line dereferences the clip.
        ASSERT_TRUE(*clip);
        EXPECT_TRUE((*clip)->playable()) << (*clip)->name();
    }
    // The second number is the smallest usable length. helpMeVO and terrifiedVO need two entries
    // because voice-over ids pick a fixed element there: 4 and 5 from the first list, 6 and 7 from
    // the second. The other lists are drawn from at random, so one entry is enough.
    const std::pair<const SoundManager::ClipList*, size_t> lists[] = {
        {&sound.gotHitSounds, 1},       {&sound.deathSound, 1}, {&sound.playerAlertsVO, 1},
        {&sound.fightExpressionsVO, 1}, {&sound.helpMeVO, 2},   {&sound.terrifiedVO, 2}};
    for (auto& [list, least] : lists) {
        EXPECT_GE(list->size(), least);
        for (auto& clip : *list) EXPECT_TRUE(clip && clip->playable());
    }

    // Each source sits on a child named after its field.
    const std::pair<const yk::Ref<yk::AudioSource>*, const char*> sources[] = {
        {&sound.SoundAudioSource, "SoundAudioSource"},
        {&sound.MusicAudioSource, "MusicAudioSource"},
        {&sound.VoiceOverAudioSource, "VoiceOverAudioSource"},
        {&sound.MultipleVoiceOverAudioSource, "MultipleVoiceOverAudioSource"},
        {&sound.ExtraAudioSource, "ExtraAudioSource"}};
    for (auto& [ref, name] : sources) {
        ASSERT_TRUE(*ref) << name;
        EXPECT_EQ((*ref)->sceneObject().name(), name);
        EXPECT_EQ((*ref)->sceneObject().parent(), &sound.sceneObject());
    }
    EXPECT_EQ(sound.MusicAudioSource->group(), yk::AudioGroup::Music);

    // First activation: the menu music, looping at full volume. The footstep loop runs
    // muted from the start, waiting for the player.
    EXPECT_EQ(clipsPlayedOn("MusicAudioSource"), std::vector<std::string>{M + "menu.ogg"});
    // These read the settings recorded when play was called, not the present state of the source.
    EXPECT_TRUE(of("MusicAudioSource", "play")[0].loop);
    EXPECT_EQ(of("MusicAudioSource", "play")[0].volume, 1);
    ASSERT_EQ(clipsPlayedOn("ExtraAudioSource"), std::vector<std::string>{E + "footSteps.ogg"});
    EXPECT_TRUE(sound.ExtraAudioSource->loop());
    EXPECT_TRUE(sound.ExtraAudioSource->mute());
    EXPECT_TRUE(sound.ExtraAudioSource->isPlaying());
    EXPECT_TRUE(of("SoundAudioSource").empty());
    EXPECT_FALSE(sound.soundPending() || sound.voiceOverPlaying() ||
                 sound.multipleVoiceOverPlaying());
}

// The first manager lives in the persistent scene, so its music and its pending routines must
// survive a scene change, while the copy that arrives with the new scene must go without making a
// sound.
TEST_F(SoundRig, ASecondManagerInANewSceneRemovesItselfWhileTheMusicGoesOn) {
    SoundManager& first = startManager();
    run(1.0);
    const double musicTime = first.MusicAudioSource->time();
    // Taken before the arrow is requested, so the slice checked at the end holds the arrow and
    // whatever the second manager might have added.
    const size_t before = events.size();
    first.PlaySound(8);  // its delay outlasts the scene change

    // The next scene carries a manager of its own, and one more object after it.
    load("Second",
         {{"objects", {{{"template", "templates/SoundManager.json"}}, {{"name", "Gate"}}}}});
    frames(1);
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_NE(engine->find("Gate"), nullptr) << "the scene's other objects still wake";
    int managers = 0;
    // Both scenes are searched, since a surviving duplicate could sit in either one. Just root
    // objects are looked at.
    for (auto& root : engine->persistentScene().roots())
        if (root->getComponent<SoundManager>()) ++managers;
    for (auto& root : engine->scenes().activeScene()->roots())
        if (root->getComponent<SoundManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    // No sound from the newcomer: neither its footstep loop nor its menu music.
    EXPECT_TRUE(of("MusicAudioSource", "", before).empty());
    EXPECT_TRUE(of("ExtraAudioSource", "", before).empty());
    run(0.5);
    EXPECT_TRUE(first.MusicAudioSource->isPlaying());
    // One frame plus 0.5 s has passed since the position was noted. A restarted track would be
    // near 0.5 instead of about 1.5.
    EXPECT_NEAR(first.MusicAudioSource->time(), musicTime + 0.52, 0.03);

    // The arrow requested in the old scene still sounds, and frees the gate.
    run(0.5);
    // By now a little over 1 s has passed since the request, which is just past the arrow's delay.
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource", before),
              std::vector<std::string>{E + "arrowRelease.ogg"});
    EXPECT_FALSE(first.soundPending());
}

// ---------------------------------------------------------------- effects

struct EffectCase {
    // One row of an id table, used for effects and for voice-overs.
    int id;
    std::vector<std::string> clips;  // one of these
    // Game seconds from the request to the start of the clip. The voice-over test leaves it at 0
    // and doesn't read it.
    double delay;
};

TEST_F(SoundRig, EachEffectIdPlaysItsClipAfterItsDelay) {
    SoundManager& sound = startManager();
    const EffectCase cases[] = {
        {0, {E + "buttonClick.ogg"}, 0},
        {1, {E + "closedDoor.ogg"}, 0},
        {2, {E + "swordHit01.ogg"}, 0.1},
        {3, {E + "swordHit02.ogg"}, 0.1},
        {4, {E + "punch.ogg"}, 0.15},
        {5, {E + "kick.ogg"}, 0.25},
        {6, {E + "switchWeapon.ogg"}, 0},
        {7, {E + "surrikenThrow.ogg"}, 0},
        {8, {E + "arrowRelease.ogg"}, 1.0},
        {9, {E + "arrowHit.ogg"}, 0},
        {10, {E + "jump.ogg"}, 0},
        {11, {E + "defend.ogg"}, 0},
        {12, {V + "gotHit01.ogg", V + "gotHit02.ogg", V + "gotHit03.ogg"}, 0},
        {13, {V + "death01.ogg", V + "death02.ogg", V + "death03.ogg"}, 0},
        {14, {E + "weaponSelection.ogg"}, 0},
        {15, {E + "itemPick.ogg"}, 0},
        {16, {E + "letterTyping.ogg"}, 0},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.id);
        const size_t from = events.size();
        // Start of the measurement; the recorded play time is compared with it below.
        const double asked = now();
        sound.PlaySound(c.id);
        EXPECT_TRUE(of("SoundAudioSource", "", from).empty()) << "the first step is a wait";
        // Three spare frames cover the latest start allowed below, which is two frames after the
        // delay.
        run(c.delay + 3 * kFrame);
        const auto played = of("SoundAudioSource", "play", from);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), played[0].clip), c.clips.end())
            << played[0].clip;
        // Resumed in the first frame at or after the delay (a 0 s wait: the next frame).
        EXPECT_GE(played[0].t - asked, std::max(c.delay, kFrame) - 1e-6);
        EXPECT_LE(played[0].t - asked, c.delay + 2 * kFrame + 1e-6);
        EXPECT_FALSE(played[0].loop);
        EXPECT_EQ(played[0].pitch, 1);
        EXPECT_EQ(played[0].volume, 1);
        // The gate covers the delay and not the clip, so it is open here even if the clip is still
        // sounding.
        EXPECT_FALSE(sound.soundPending());
        settle(*this, sound);
    }
}

// A random draw is tested by repetition: with three clips drawn evenly and independently, the
// chance that 40 draws miss one of them is about 3 * (2/3)^40, or 3 in 10 million.
TEST_F(SoundRig, RandomListEffectsDrawEveryElementInTime) {
    SoundManager& sound = startManager();
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        sound.PlaySound(12);
        // Lets the request start and reopen the gate; without it the next request would be dropped
        // and the number of draws would shrink.
        frames(2);
    }
    for (auto& clip : clipsPlayedOn("SoundAudioSource")) heard.insert(clip);
    // Comparing with the list size works because the clips have different names; a repeated entry
    // would count once in the set.
    EXPECT_EQ(heard.size(), sound.gotHitSounds.size());
}

// The first request closes the gate in the call itself, so a second one in the same frame is
// refused. Id 16, the letter, leaves the gate open for whatever follows it.
TEST_F(SoundRig, OnlyTheFirstEffectOfAFrameSoundsUnlessItWasTheLetter) {
    SoundManager& sound = startManager();
    struct Case {
        std::vector<int> ids;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {{0, 1}, {E + "buttonClick.ogg"}},
        {{4, 0}, {E + "punch.ogg"}},
        {{16, 0}, {E + "letterTyping.ogg", E + "buttonClick.ogg"}},
        // Both letters start; the second restarts the clip.
        {{16, 16}, {E + "letterTyping.ogg", E + "letterTyping.ogg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard.back());
        const size_t from = events.size();
        for (int id : c.ids) sound.PlaySound(id);
        // Outlasts the longest delay in the table, the punch's 0.15 s, so a request that was
        // wrongly kept would be heard too.
        run(0.3);
        EXPECT_EQ(clipsPlayedOn("SoundAudioSource", from), c.heard);
        settle(*this, sound);
    }
}

// The gate stays closed for the whole delay: requested at 0 s, the arrow still blocks the click at
// 0.5 s and sounds at about 1 s, and the click isn't played late.
TEST_F(SoundRig, TheArrowReleaseSwallowsAClickMadeDuringItsSecondOfDelay) {
    SoundManager& sound = startManager();
    const double asked = now();
    sound.PlaySound(8);
    run(0.5);
    sound.PlaySound(0);  // lost
    EXPECT_TRUE(sound.soundPending());
    // Brings the total to 1.1 s, past the delay.
    run(0.6);
    auto played = of("SoundAudioSource", "play");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, E + "arrowRelease.ogg");
    EXPECT_NEAR(played[0].t - asked, 1.0, kFrame + 1e-6);
    EXPECT_FALSE(sound.soundPending());
    sound.PlaySound(0);  // the gate is open again
    frames(2);
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource"),
              (std::vector<std::string>{E + "arrowRelease.ogg", E + "buttonClick.ogg"}));
}

// The letter neither takes the gate nor may release it. Its routine ends while the punch is still
// waiting, and if that end cleared the flag, the click below would get through and the punch would
// lose its protection.
TEST_F(SoundRig, ALetterStartedBesideAPunchDoesNotOpenThePunchsGate) {
    SoundManager& sound = startManager();
    sound.PlaySound(16);
    sound.PlaySound(4);
    frames(1);  // the letter sounds; the punch still waits
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource"), std::vector<std::string>{E + "letterTyping.ogg"});
    EXPECT_TRUE(sound.soundPending());
    sound.PlaySound(0);  // inside the punch's delay: dropped
    run(0.3);
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource"),
              (std::vector<std::string>{E + "letterTyping.ogg", E + "punch.ogg"}));
}

// Effects share one source, and it holds one clip at a time. Starting the click therefore replaces
// the door clip, although the gate has long been open.
TEST_F(SoundRig, AStartedEffectCutsOffTheOneSounding) {
    SoundManager& sound = startManager();
    sound.PlaySound(1);  // the gate, about a second and a half long
    frames(2);
    ASSERT_TRUE(sound.SoundAudioSource->isPlaying());
    sound.PlaySound(0);
    frames(2);
    EXPECT_EQ(sound.SoundAudioSource->clip()->name(), E + "buttonClick.ogg");
    // A position near zero shows that the new clip began at its start and did not take over the
    // old position.
    EXPECT_LT(sound.SoundAudioSource->time(), 0.05);
}

// ---------------------------------------------------------------- voice-overs

TEST_F(SoundRig, EachVoiceOverIdPlaysItsClip) {
    SoundManager& sound = startManager();
    const EffectCase cases[] = {
        {0, {V + "fight01.ogg", V + "fight02.ogg", V + "fight03.ogg"}, 0},
        {1, {V + "alert01.ogg", V + "alert02.ogg", V + "alert03.ogg", V + "alert04.ogg"}, 0},
        {2, {V + "gotHit01.ogg", V + "gotHit02.ogg", V + "gotHit03.ogg"}, 0},
        {3, {V + "death01.ogg", V + "death02.ogg", V + "death03.ogg"}, 0},
        {4, {V + "helpUs.ogg"}, 0},
        {5, {V + "helpMe.ogg"}, 0},
        {6, {V + "terrifiedFemale.ogg"}, 0},
        {7, {V + "terrifiedMale.ogg"}, 0},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.id);
        const size_t from = events.size();
        sound.PlayVoiceOverSound(c.id);
        // The flag is up as soon as the call returns, before the clip has started, so a second
        // request in the same frame is already refused.
        EXPECT_TRUE(sound.voiceOverPlaying());
        frames(1);
        const auto played = of("VoiceOverAudioSource", "play", from);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), played[0].clip), c.clips.end())
            << played[0].clip;
        EXPECT_FALSE(played[0].loop);
        EXPECT_EQ(played[0].pitch, 1);
        EXPECT_EQ(played[0].volume, 1);
        // Unlike the effect gate, this one opens when the clip ends. Five seconds is ample, as the
        // asset test limits voice lines to 2 s.
        settle(*this, sound, 5);
        // settle() also returns when its time is up, so the flag is checked again here.
        EXPECT_FALSE(sound.voiceOverPlaying());
    }
}

TEST_F(SoundRig, AVoiceOverIsDroppedWhileAnotherSoundsAndAcceptedOnceItHasEnded) {
    SoundManager& sound = startManager();
    sound.PlayVoiceOverSound(6);
    frames(1);
    const double length = sound.terrifiedVO[0]->length();
    // Makes sure the clip is long enough for its middle to be clearly inside playback, where the
    // two requests below are made.
    ASSERT_GT(length, 0.5);
    run(length / 2);
    sound.PlayVoiceOverSound(1);  // lost, not queued
    sound.PlayVoiceOverSound(4);
    EXPECT_TRUE(sound.voiceOverPlaying());
    // Together with the first half this passes the end of the clip by a few frames.
    run(length / 2 + 2 * kFrame);
    EXPECT_FALSE(sound.voiceOverPlaying());
    EXPECT_EQ(clipsPlayedOn("VoiceOverAudioSource"),
              std::vector<std::string>{V + "terrifiedFemale.ogg"});
    sound.PlayVoiceOverSound(4);
    frames(1);
    EXPECT_EQ(clipsPlayedOn("VoiceOverAudioSource"),
              (std::vector<std::string>{V + "terrifiedFemale.ogg", V + "helpUs.ogg"}));
    // Voice-overs and effects have separate gates.
    sound.PlaySound(0);
    frames(1);
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource"), std::vector<std::string>{E + "buttonClick.ogg"});
}

// ---------------------------------------------------------------- ids outside the tables

TEST_F(SoundRig, IdsOutsideEveryTableDoNothingAndFreeTheirFlag) {
    SoundManager& sound = startManager();
    run(0.2);
    // Noted after the start-up sounds, so that even a single new event on any source fails the
    // size comparison below.
    const size_t from = events.size();
    const float pitchBefore = sound.ExtraAudioSource->pitch();
    for (int id : {-1, 17, 1000}) sound.PlaySound(id);
    EXPECT_FALSE(sound.soundPending());
    for (int id : {-1, 8, 9}) sound.PlayVoiceOverSound(id);
    EXPECT_FALSE(sound.voiceOverPlaying());
    for (int id : {-1, 6, 99}) sound.PlayMusic(id);
    for (int id : {-1, 4, 99}) sound.PlayExtraSound(id, 2.0f);
    for (int id : {-1, 2, 99}) sound.PlaySoundWithAudioSource(sound.SoundAudioSource, id);
    for (int id : {-1, 1, 7}) sound.PlayMultipleVoiceOverSound(id);
    EXPECT_FALSE(sound.multipleVoiceOverPlaying());
    run(0.5);
    EXPECT_EQ(events.size(), from) << events.back().action << " on " << events.back().source;
    EXPECT_EQ(sound.ExtraAudioSource->pitch(), pitchBefore);
    EXPECT_EQ(sound.MusicAudioSource->clip()->name(), M + "menu.ogg");

    // The next valid requests are accepted at once.
    sound.PlaySound(9);
    sound.PlayVoiceOverSound(5);
    frames(1);
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource", from),
              std::vector<std::string>{E + "arrowHit.ogg"});
    EXPECT_EQ(clipsPlayedOn("VoiceOverAudioSource", from),
              std::vector<std::string>{V + "helpMe.ogg"});
}

// An empty or short list, or a clip the scene left unset: no sound, no crash, and the gate
// stays open for the next request.
TEST_F(SoundRig, MissingClipsAndShortListsPlayNothingAndKeepTheGatesOpen) {
    SoundManager& sound = startManager();
    sound.gotHitSounds.clear();
    sound.deathSound.clear();
    // Keeps element 0, so id 4 still has its clip and id 5 points past the end. The last lines of
    // the test rely on id 4.
    sound.helpMeVO.resize(1);
    sound.terrifiedVO.clear();
    // A list with one null entry, not an empty one: the draw succeeds and yields no clip.
    sound.playerAlertsVO = {nullptr};
    sound.arrowReleaseSound = nullptr;
    sound.letterTypingSound = nullptr;
    sound.footStepsSound = nullptr;
    const size_t from = events.size();
    for (int id : {12, 13, 8, 16}) {
        sound.PlaySound(id);
        // Checked without running a frame: the gate must be free when the call returns, not after
        // the delay the id would have had.
        EXPECT_FALSE(sound.soundPending()) << id;
    }
    // Ids 2 and 3 draw from the same two lists as effects 12 and 13, which were emptied above.
    for (int id : {2, 3, 5, 6, 7, 1}) {
        sound.PlayVoiceOverSound(id);
        EXPECT_FALSE(sound.voiceOverPlaying()) << id;
    }
    sound.PlayExtraSound(1, 0);
    sound.PlaySoundWithAudioSource(sound.SoundAudioSource, 0);
    // Longer than the arrow's 1 s, the longest delay, so a routine that was started by mistake
    // would show up.
    run(1.2);
    EXPECT_EQ(events.size(), from);
    sound.PlaySound(0);
    sound.PlayVoiceOverSound(4);
    frames(1);
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource", from),
              std::vector<std::string>{E + "buttonClick.ogg"});
    EXPECT_EQ(clipsPlayedOn("VoiceOverAudioSource", from),
              std::vector<std::string>{V + "helpUs.ogg"});
}

// Clears the manager's references to its sources and expects the requests to pass without a crash.
// The flags matter as well: with no source there is no clip end to wait for, yet the gates have to
// open.
TEST_F(SoundRig, MissingSourcesAreSkipped) {
    SoundManager& sound = startManager();
    sound.SoundAudioSource = nullptr;
    sound.MusicAudioSource = nullptr;
    sound.VoiceOverAudioSource = nullptr;
    sound.ExtraAudioSource = nullptr;
    sound.PlaySound(0);
    sound.PlayVoiceOverSound(4);
    sound.PlayMusic(1);
    sound.PlayExtraSound(3, 1);
    sound.PlayExtraSound(0, 0);
    sound.PlaySoundWithAudioSource(nullptr, 0);
    // Id 100 stops a source instead of starting one, so both paths are tried with null.
    sound.PlaySoundWithAudioSource(nullptr, 100);
    // Time has to pass, because a routine may not touch its source until its wait is over.
    run(3.0);
    EXPECT_FALSE(sound.soundPending());
    EXPECT_FALSE(sound.voiceOverPlaying());
}

// ---------------------------------------------------------------- music

struct MusicCase {
    int id;
    std::string clip;
    double volume;
    bool loop;
};

// The rows run in order on one source, so each has to write its own values: id 2 must raise the
// volume from the 0.65 left by id 1, and id 4 must turn looping on again after id 3.
TEST_F(SoundRig, EachMusicIdSetsItsClipVolumeAndLoopAtOnce) {
    SoundManager& sound = startManager();
    const MusicCase cases[] = {
        {0, M + "menu.ogg", 1.0, true},          {1, M + "gamePlay.ogg", 0.65, true},
        {2, M + "levelFail.ogg", 1.0, false},    {3, M + "levelSuccess.ogg", 1.0, false},
        {4, M + "dialogSwitch.ogg", 0.65, true}, {5, M + "cutScene.ogg", 0.65, true},
    };
    // Muted once, before the first row; the later rows check that the source stays audible.
    sound.MusicAudioSource->setMute(true);
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.id);
        const size_t from = events.size();
        sound.PlayMusic(c.id);
        const auto played = of("MusicAudioSource", "play", from);
        ASSERT_EQ(played.size(), 1u) << "music switches in the same frame";
        EXPECT_EQ(played[0].clip, c.clip);
        // 0.65 is not exact as a float, so it is compared with a tolerance.
        EXPECT_NEAR(played[0].volume, c.volume, 1e-4);
        EXPECT_EQ(played[0].loop, c.loop);
        EXPECT_FALSE(sound.MusicAudioSource->mute());
        run(0.2);
    }
}

TEST_F(SoundRig, OneShotMusicEndsAndLoopingMusicRestartsOnTheSameId) {
    SoundManager& sound = startManager();
    sound.PlayMusic(3);
    const double success = sound.levelSuccessMusic->length();
    run(success + 0.1);
    EXPECT_FALSE(sound.MusicAudioSource->isPlaying()) << "the success music plays once";

    sound.PlayMusic(1);
    const double game = sound.gamePlayMusic->length();
    // Runs one second into the second pass: a track of 8 s would be at 9 - 8 = 1 s, which is the
    // position expected below.
    run(game + 1.0);
    EXPECT_TRUE(sound.MusicAudioSource->isPlaying()) << "the game music loops";
    EXPECT_NEAR(sound.MusicAudioSource->time(), 1.0, 0.05);
    EXPECT_FLOAT_EQ(sound.MusicAudioSource->volume(), 0.65f);

    const size_t from = events.size();
    sound.PlayMusic(1);  // the same id again starts over
    // Read without a frame in between, so the rewind must happen inside the call.
    EXPECT_EQ(sound.MusicAudioSource->time(), 0);
    EXPECT_EQ(clipsPlayedOn("MusicAudioSource", from),
              std::vector<std::string>{M + "gamePlay.ogg"});
}

// ---------------------------------------------------------------- footsteps

TEST_F(SoundRig, TheFootstepLoopFollowsThePlayersPitchAndMute) {
    SoundManager& sound = startManager();
    yk::AudioSource& steps = *sound.ExtraAudioSource;
    sound.PlayExtraSound(3, 0);  // standing: unmuted, yet silent
    EXPECT_FALSE(steps.mute());
    EXPECT_EQ(steps.pitch(), 0);
    // Pitch 0 stops the position from moving while the source still counts as playing, so the loop
    // can go on from this point.
    const double held = steps.time();
    run(0.5);
    EXPECT_TRUE(steps.isPlaying());
    EXPECT_EQ(steps.time(), held);

    sound.PlayExtraSound(3, 1.1f);  // running
    EXPECT_FLOAT_EQ(steps.pitch(), 1.1f);
    run(0.2);
    // Position advances by time times pitch: 0.2 s * 1.1 = 0.22 s.
    EXPECT_NEAR(steps.time(), held + 0.22, 0.01);

    sound.PlayExtraSound(0, 5);  // game left the playing state: muted, still running
    EXPECT_TRUE(steps.mute());
    EXPECT_TRUE(steps.isPlaying());
    EXPECT_FLOAT_EQ(steps.pitch(), 1.1f) << "only id 3 reads the pitch";

    const size_t from = events.size();
    sound.PlayExtraSound(1, 3);
    // The start is a routine whose first step is a wait, so nothing is recorded until a frame has
    // run.
    EXPECT_TRUE(of("ExtraAudioSource", "play", from).empty());
    frames(1);
    auto played = of("ExtraAudioSource", "play", from);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, E + "footSteps.ogg");
    EXPECT_TRUE(played[0].loop);
    // The pitch of 3 passed in is ignored; id 1 brings its own 0.5 and id 2 its own 1.
    EXPECT_EQ(played[0].pitch, 0.5);
    EXPECT_FALSE(steps.mute());
    sound.PlayExtraSound(2, 3);
    frames(1);
    EXPECT_EQ(of("ExtraAudioSource", "play", from).back().pitch, 1);
}

// The clip belongs to the manager while the source belongs to another object, which may be
// destroyed at any moment. Id 0 plays the loop at pitch 0.75 and id 1 at 1.0.
TEST_F(SoundRig, ACallersOwnSourceCarriesTheFootstepLoop) {
    SoundManager& sound = startManager();
    auto& guard = engine->scenes().activeScene()->createObject("Guard");
    auto* own = guard.addComponent<yk::AudioSource>();
    for (auto [id, pitch] : {std::pair{0, 0.75}, std::pair{1, 1.0}}) {
        const size_t from = events.size();
        sound.PlaySoundWithAudioSource(own, id);
        frames(1);
        auto played = of("Guard", "play", from);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, E + "footSteps.ogg");
        EXPECT_TRUE(played[0].loop);
        EXPECT_NEAR(played[0].pitch, pitch, 1e-4);
    }
    // Id 100 takes effect in the call, with no frame needed.
    sound.PlaySoundWithAudioSource(own, 100);
    EXPECT_FALSE(own->isPlaying());
    // A source destroyed while the routine waits is skipped.
    sound.startRoutine(sound.PlaySoundWithDelay(own, sound.footStepsSound, 0.5f, true, 1, 1));
    // The routine is still in its 0.5 s wait here. The raw pointer must not be used after this
    // line, so the check below goes by the recorded name.
    engine->destroy(guard);
    run(1.0);
    // Counts from the beginning of the test: two starts from the loop above and none after the
    // destruction.
    EXPECT_EQ(of("Guard", "play").size(), 2u);
}

// ---------------------------------------------------------------- clip sequences

TEST_F(SoundRig, TheClipSequenceChannelIsMarkedBusyOnlyById0AndForGood) {
    SoundManager& sound = startManager();
    sound.PlayMultipleVoiceOverSound(1);
    EXPECT_FALSE(sound.multipleVoiceOverPlaying());
    sound.PlayMultipleVoiceOverSound(0);
    EXPECT_TRUE(sound.multipleVoiceOverPlaying());
    sound.PlayMultipleVoiceOverSound(1);
    run(2);
    EXPECT_TRUE(sound.multipleVoiceOverPlaying());
    EXPECT_TRUE(of("MultipleVoiceOverAudioSource").empty());
}

TEST_F(SoundRig, AClipSequencePlaysInOrderForEachRepetitionThenFreesTheChannel) {
    SoundManager& sound = startManager();
    sound.PlayMultipleVoiceOverSound(0);
    // Gives the loop setting a known value, so the check at the end can tell whether the routine
    // changed it.
    sound.MultipleVoiceOverAudioSource->setLoop(false);
    const SoundManager::ClipList list = {sound.helpMeVO[0], sound.helpMeVO[1]};
    // Each clip is followed by a 0.1 s gap, the last one included. Clips of 1.0 s and 0.8 s would
    // give 2 * (1.8 + 0.2) = 4 s, checked as busy at 3.9 s and free at 4.1 s. The pitch of 1.2
    // doesn't shorten the waits.
    const double total = 2 * (list[0]->length() + list[1]->length() + 2 * 0.1);
    sound.startRoutine(sound.PlayVoiceOverSoundsWithDelay(list, 0.1f, 2, 1.2f, 0.5f));
    run(total - 0.1);
    EXPECT_TRUE(sound.multipleVoiceOverPlaying());
    run(0.2);
    EXPECT_FALSE(sound.multipleVoiceOverPlaying());
    const auto played = of("MultipleVoiceOverAudioSource", "play");
    ASSERT_EQ(played.size(), 4u);
    for (size_t i = 0; i < played.size(); ++i) {
        // Index modulo 2 gives the expected order: first, second, then the same pair again.
        EXPECT_EQ(played[i].clip, list[i % 2]->name());
        EXPECT_NEAR(played[i].pitch, 1.2, 1e-4);
        EXPECT_NEAR(played[i].volume, 0.5, 1e-4);
        EXPECT_FALSE(played[i].loop) << "the sequence leaves the loop setting alone";
    }

    sound.PlayMultipleVoiceOverSound(0);
    sound.startRoutine(sound.PlayVoiceOverSoundsWithDelay(list, 0.1f, 0, 1, 1));
    // No frame has run, so the routine must reach its end inside startRoutine().
    EXPECT_FALSE(sound.multipleVoiceOverPlaying()) << "no repetitions: freed at once";
}

// ---------------------------------------------------------------- flags and routines

TEST_F(SoundRig, ATimeScaleStretchesTheDelays) {
    SoundManager& sound = startManager();
    // Game time runs at half speed, so 0.25 s of delay takes 0.25 / 0.5 = 0.5 s on the clock that
    // now() and run() use.
    engine->time().setTimeScale(0.5f);
    const double asked = now();
    sound.PlaySound(5);  // 0.25 s of game time
    run(0.6);
    const auto played = of("SoundAudioSource", "play");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NEAR(played[0].t - asked, 0.5, kFrame + 1e-6);
}

// A routine that is cut off never reaches the step that would reopen its gate, so deactivation has
// to clear the flags itself. Otherwise the manager would refuse effects and voice lines after
// coming back.
TEST_F(SoundRig, DeactivatingTheManagerEndsItsRoutinesAndFreesItsGates) {
    SoundManager& sound = startManager();
    sound.PlaySound(8);
    sound.PlayVoiceOverSound(1);
    frames(1);
    sound.sceneObject().setActive(false);
    EXPECT_FALSE(sound.soundPending());
    EXPECT_FALSE(sound.voiceOverPlaying());
    sound.sceneObject().setActive(true);
    const size_t from = events.size();
    // Longer than the arrow's whole delay, so a routine that had survived or resumed would have
    // played by now.
    run(1.2);
    EXPECT_TRUE(of("SoundAudioSource", "play", from).empty()) << "the arrow's routine ended";
    sound.PlaySound(0);
    frames(1);
    EXPECT_EQ(clipsPlayedOn("SoundAudioSource", from),
              std::vector<std::string>{E + "buttonClick.ogg"});
}

}  // namespace
