/*
 * Drives the in-level HUD as a player would and checks what becomes of dialogs, buttons, sprites,
 * sounds, stored preferences and scene loads. A test seeds the static GameConstants, calls start()
 * with the player's fields and, where needed, preferences and extra objects, then clicks by object
 * path or writes a state, steps frames and reads the result. The order matters: start() puts the
 * game state back to GamePlay, so level and mode values are set before it and an outcome after it.
 * The HUD reacts to such a state write in its after-frame step, hence the frame() between a write
 * and its checks. GameConstants outlives a start(), so the loops that set up a level per pass
 * restore its start values first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HudFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/ButtonCall.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using game::GameConstants;
using game::GameState;
using game::GP_Menus;
using game::WeaponState;

namespace hudtest {
namespace {

// Path of the layer that holds the play controls, used to ask whether the layer as a whole is up,
// whatever the single buttons below it do.
const char* kControls = "Controls";

// ---- The template's layout ---------------------------------------------------------------

using HudLayout = HudFixture;

// The game addresses the HUD by child index: the dialog of GP_Menus value v is child v of the
// container, the overlay's text panel holds the typed text and its second child is the skip
// button. Every button's operations exist.
TEST_F(HudLayout, ChildOrderAndEveryButtonBound) {
    start();
    EXPECT_EQ(hud->controlsLayer()->name(), "Controls");
    EXPECT_EQ(hud->dialogContainer()->name(), "Dialogs");
    EXPECT_EQ(hud->messageOverlay()->name(), "MessageOverlay");
    // Existence alone would not do: swapping two dialogs in the template still yields an object
    // for each menu value, only the wrong one. The name ties each value to its dialog.
    const std::vector<std::pair<GP_Menus, const char*>> dialogs = {
        {GP_Menus::LevelCompleted, "LevelCompleteDialog"},
        {GP_Menus::LevelFaided, "LevelFailedDialog"},
        {GP_Menus::LevelPaused, "PauseDialog"},
        {GP_Menus::LevelObjective, "ObjectiveDialog"},
        {GP_Menus::RateUs, "RateUsDialog"},
        {GP_Menus::BuyArrowSurriken, "BuyArrowSurrikenDialog"},
        {GP_Menus::Challenge, "ChallengeDialog"}};
    for (auto [menu, name] : dialogs) {
        // ASSERT stops here on a missing dialog, because the next line dereferences the pointer.
        ASSERT_NE(hud->dialog(menu), nullptr) << name;
        EXPECT_EQ(hud->dialog(menu)->name(), name);
    }
    // The text is two levels down, overlay, then panel, then text, so the parent's parent must be
    // the overlay itself.
    EXPECT_EQ(hud->cutSceneTxt->sceneObject().parent()->parent(), hud->messageOverlay());
    EXPECT_EQ(hud->messageOverlay()->transform().child(1).sceneObject().name(), "SkipButton");
    EXPECT_EQ(hud->playerHealthBar->sceneObject().parent(), hud->playerProfile.get());

    std::vector<yk::Button*> buttons;
    engine->find("HUD")->getComponentsInChildren(buttons, true);
    // Guards the loop below: a search that found no buttons would otherwise pass without checking
    // a single call.
    EXPECT_GT(buttons.size(), 30u);
    for (yk::Button* b : buttons)
        for (const yk::ButtonCall& call : b->onClick) {
            // check() resolves the call against the button's own object and explains a failure in
            // error, which is printed behind the button's path.
            std::string error;
            EXPECT_TRUE(call.check(b->sceneObject(), error)) << b->sceneObject().path() << error;
        }
    // Later tests compare a button's sprite with an entry of these lists. Two null entries would
    // compare equal and hide a missing image, so every entry must be loaded.
    for (const auto* sprites : {&hud->mapCamBtnSprites, &hud->weaponSprites, &hud->movesSprites})
        for (const auto& s : *sprites) EXPECT_NE(s, nullptr);
}

// ---- Start-up and the after-frame step ---------------------------------------------------

using HudStart = HudFixture;

TEST_F(HudStart, ResetsTheLevelStateAndWiresThePlayer) {
    // Leftovers of a lost level, written before start() so that the checks below show start()
    // clearing them and not merely finding zeros.
    GameConstants::currentGameState = GameState::LevelFailed;
    GameConstants::EnemyDiedCounter = 4;
    GameConstants::EnemyDiedByArrowCounter = 2;
    GameConstants::EnemyDiedBySurrikenCounter = 1;
    GameConstants::CivillionDiedCounter = 3;
    GameConstants::isTrackedByEnemy = true;
    GameConstants::isShieldVisible = true;
    start({{"maxArrowContains", 7}, {"maxSurrikenContains", 3}, {"currentHealth", 80}});
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    // One sum stands for the four counters; it is 0 when each of them is 0, from the 4, 2, 1 and 3
    // set above.
    EXPECT_EQ(GameConstants::EnemyDiedCounter + GameConstants::EnemyDiedByArrowCounter +
                  GameConstants::EnemyDiedBySurrikenCounter + GameConstants::CivillionDiedCounter,
              0);
    EXPECT_FALSE(GameConstants::isTrackedByEnemy);
    EXPECT_FALSE(GameConstants::isShieldVisible);
    // The current menu already names the objective while the game state is GamePlay; the two
    // values are separate and are not kept equal.
    EXPECT_EQ(hud->currentMeue, GP_Menus::LevelObjective);
    EXPECT_EQ(hud->mPlayerConroller.get(), hero_);

    // The counters and the bar are filled in by the after-frame step, so they are read only once a
    // frame has run.
    frame();
    EXPECT_EQ(hud->arrowCounter->getText(), "7");
    EXPECT_EQ(hud->surrikenCounter->getText(), "3");
    // The bar's range is the health at level start.
    EXPECT_FLOAT_EQ(hud->playerHealthBar->value(), 80);
    EXPECT_FLOAT_EQ(hud->playerHealthBar->maxValue, 80);
    // Plain writes to the player, with no call to the HUD: it reads these fields again in its
    // frame step, so 80 becomes 30 and 7 becomes 6 one frame later.
    hero_->currentHealth = 30;
    hero_->maxArrowContains = 6;
    frame();
    EXPECT_FLOAT_EQ(hud->playerHealthBar->value(), 30);
    EXPECT_EQ(hud->arrowCounter->getText(), "6");
}

// An empty stock at level start takes away the panel of each kind, and with no shurikens the throw
// button too. All three are checked straight after start(), with no further frame asked for.
TEST_F(HudStart, NoAmmunitionHidesTheCounterPanelsAndTheThrowButton) {
    start({{"maxArrowContains", 0}, {"maxSurrikenContains", 0}});
    EXPECT_FALSE(shown("Controls/ArrowPanel"));
    EXPECT_FALSE(shown("Controls/SurrikenPanel"));
    EXPECT_FALSE(hud->throwBtn->sceneObject().activeSelf());
}

TEST_F(HudStart, WithoutThePlayerNothingIsUpdatedOrOpened) {
    start();
    // Both references to the player are cleared, after which the frame step must leave everything
    // alone instead of reaching through them.
    hud->mPlayerConroller = nullptr;
    hud->ninja = nullptr;
    // A marker no counter would produce: if it survives three frames, the text was not rewritten.
    hud->arrowCounter->setText("x");
    // With a player this state opens the objective dialog within a frame; without one the request
    // must have no effect.
    GameConstants::currentGameState = GameState::LevelObjective;
    frame(3);
    EXPECT_EQ(hud->arrowCounter->getText(), "x");
    EXPECT_FALSE(dialogShown(GP_Menus::LevelObjective));
}

// The button is switched from isClimbBtnVisible in the frame step, so other code sets the flag and
// leaves the button alone. Both directions are tested, since a step that only ever showed it would
// pass the first half.
TEST_F(HudStart, ClimbButtonFollowsTheFlag) {
    start();
    EXPECT_FALSE(hud->climbBtn->sceneObject().activeSelf());
    hud->isClimbBtnVisible = true;
    frame();
    EXPECT_TRUE(hud->climbBtn->sceneObject().activeSelf());
    hud->isClimbBtnVisible = false;
    frame();
    EXPECT_FALSE(hud->climbBtn->sceneObject().activeSelf());
}

// ---- Objective ---------------------------------------------------------------------------

using HudObjective = HudFixture;

TEST_F(HudObjective, CampaignAndChallengeTexts) {
    GameConstants::currentLevel = 2;
    start();
    hud->LevelObjective();
    // In the campaign the text is picked by currentLevel, in a challenge by currentDungeonLevel
    // from a list of its own.
    EXPECT_EQ(hud->objectiveTxt->getText(), GameConstants::objectiveTexts[2]);
    EXPECT_TRUE(dialogShown(GP_Menus::LevelObjective));
    EXPECT_FALSE(shown(kControls));
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelObjective);
    // Unlike the pause dialog, the objective does not freeze the player's body.
    EXPECT_FALSE(body->isKinematic());

    GameConstants::isDungeonModeActivated = true;
    GameConstants::currentDungeonLevel = 1;
    // A direct call rewrites the text although the dialog is still up. Opening through the state,
    // as in the next test, does not.
    hud->LevelObjective();
    EXPECT_EQ(hud->objectiveTxt->getText(), GameConstants::dungeonTxts[1]);
}

// A ring sets the state while the dialog is up: nothing opens again (no second dialog music,
// the text is not rewritten).
TEST_F(HudObjective, StateSetWhileOpenOpensNothingNew) {
    start();
    GameConstants::currentGameState = GameState::LevelObjective;
    frame();
    ASSERT_TRUE(dialogShown(GP_Menus::LevelObjective));
    // Opening the dialog has played its music already; clearing the events makes the count below
    // cover the repeated state write alone.
    engine->events().clear();
    hud->objectiveTxt->setText("kept");
    GameConstants::currentGameState = GameState::LevelObjective;
    frame(5);
    EXPECT_EQ(hud->objectiveTxt->getText(), "kept");
    EXPECT_EQ(plays("dialogSwitch"), 0);
}

TEST_F(HudObjective, ClosingTwiceLeavesTheMapViewAsItStarted) {
    start();
    ASSERT_TRUE(hud->isMapCamVisible);
    yk::Image* mapImage = hud->showCamBtn->targetImage();
    // Each close flips the map flag, which starts as true. Close 1 gives false, sprite 1 and a
    // hidden view; close 2 gives true, sprite 0 and a visible view, which is where it started.
    for (int close = 1; close <= 2; ++close) {
        // The state write is what opens the dialog again on the second pass, since the first close
        // left the state at GamePlay.
        GameConstants::currentGameState = GameState::LevelObjective;
        frame();
        ASSERT_TRUE(dialogShown(GP_Menus::LevelObjective));
        click("Dialogs/ObjectiveDialog/Panel/Close");
        frame();
        EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
        EXPECT_EQ(hud->currentMeue, GP_Menus::GamePlayHUD);
        EXPECT_TRUE(shown(kControls));
        EXPECT_FALSE(shown("Dialogs"));
        EXPECT_EQ(hud->isMapCamVisible, close % 2 == 0);
        EXPECT_EQ(mapImage->sprite, hud->mapCamBtnSprites[close % 2 == 0 ? 0 : 1]);
        EXPECT_EQ(shown("Controls/MapView"), close % 2 == 0) << "the view follows the flag";
    }
    // The map button flips the same flag as the close button, here from true to false. Only the
    // large view follows it.
    click("Controls/MapButton");
    frame();
    EXPECT_FALSE(hud->isMapCamVisible);
    EXPECT_FALSE(shown("Controls/MapView"));
    EXPECT_TRUE(shown("Controls/MiniMap")) << "the corner map stays";
}

// ---- Back key, pause and resume ----------------------------------------------------------

using HudBack = HudFixture;

TEST_F(HudBack, PausesResumesAndClosesTheObjectiveOncePerPress) {
    start();
    // The key stays down until releaseBack(), so the frames that follow tell a press from a held
    // key.
    pressBack();  // held from here on
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelPaused);
    EXPECT_TRUE(dialogShown(GP_Menus::LevelPaused));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(shown(kControls));
    // Acting on the held key would pause and resume in turn on each of these frames.
    frame(5);  // still held: no second action
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelPaused);
    releaseBack();

    pressBack();
    releaseBack();
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_FALSE(shown("Dialogs"));
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(shown(kControls));

    // Back on the objective must do the same as its close button, the flip of the map flag
    // included, so the flag is noted before the press.
    hud->LevelObjective();
    const bool map = hud->isMapCamVisible;
    pressBack();
    releaseBack();
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_FALSE(dialogShown(GP_Menus::LevelObjective));
    EXPECT_EQ(hud->isMapCamVisible, !map);
}

TEST_F(HudBack, IgnoredAfterTheLevelEnds) {
    // start() runs anew for each outcome and resets the state the previous pass left behind.
    for (GameState end : {GameState::LevelCompleted, GameState::LevelFailed}) {
        start();
        GameConstants::currentGameState = end;
        // Lets the HUD notice the end of the level before the key goes down. The press must then
        // leave the end state in place and not replace it with LevelPaused.
        frame();
        pressBack();
        releaseBack();
        EXPECT_EQ(GameConstants::currentGameState, end);
        EXPECT_FALSE(dialogShown(GP_Menus::LevelPaused));
    }
}

// Pausing works through the state and the frozen body: the clock and other routines go on.
TEST_F(HudBack, PausingLeavesGameTimeRunning) {
    start();
    click("Controls/PauseButton");
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    const double before = engine->time().time();
    // The routine is started while the game is paused; if pausing stopped the clock or the HUD's
    // routines, it would not finish.
    hud->HideMapCamFromHUD();  // a 4 s routine of the HUD itself
    // Hidden by hand, so that finding it active after 4.1 s proves the 4 s routine ran to its end
    // and showed it again.
    hud->showCamBtn->sceneObject().setActive(false);
    runFor(4.1);
    EXPECT_NEAR(engine->time().time() - before, 4.1, 0.05);
    EXPECT_TRUE(hud->showCamBtn->sceneObject().activeSelf());
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelPaused);
}

TEST_F(HudBack, AmmunitionDialogPausesWithoutFreezingAndBackClosesIt) {
    start();
    // This dialog shares the LevelPaused state with the pause button but leaves the body unfrozen,
    // so the state alone does not tell whether the player is held still.
    click("Controls/SurrikenPanel/Buy");
    EXPECT_TRUE(hud->isSurrikenSelected);
    EXPECT_EQ(hud->currentMeue, GP_Menus::BuyArrowSurriken);
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelPaused);
    EXPECT_TRUE(dialogShown(GP_Menus::BuyArrowSurriken));
    EXPECT_FALSE(body->isKinematic());
    click("Dialogs/BuyArrowSurrikenDialog/Panel/WatchVideo");
    EXPECT_TRUE(hud->isWatchVideoForReward);
    // Drops the sounds of opening the dialog, so the one gamePlay below can only come from closing
    // it.
    engine->events().clear();
    pressBack();
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
    EXPECT_FALSE(dialogShown(GP_Menus::BuyArrowSurriken));
    EXPECT_EQ(plays("gamePlay"), 1);
}

// ---- Level end ---------------------------------------------------------------------------

using HudLevelEnd = HudFixture;

// The failure is noticed after the frame; the dialog opens 1 s of game time later (2 s of
// real time at half speed), once, with the time scale back at 1 and the fail music.
TEST_F(HudLevelEnd, FailedDialogOneGameSecondLaterOnce) {
    start();
    GameConstants::currentGameState = GameState::LevelFailed;
    // One frame is enough for the whole reaction: flags, frozen body, disabled player, half speed
    // and hidden controls, all before any dialog appears.
    frame();
    EXPECT_TRUE(hud->isLevelFailed);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(hero_->enabled());
    EXPECT_EQ(engine->time().timeScale(), 0.5f);
    EXPECT_FALSE(shown(kControls));
    EXPECT_EQ(hud->currentMeue, GP_Menus::LevelFaided);
    // Unscaled time is noted next to the game time that timeUntil() measures, because the two run
    // apart while the scale is 0.5.
    const double real = engine->time().unscaledTime();
    const double waited = timeUntil([&] { return dialogShown(GP_Menus::LevelFaided); });
    // At half speed a frame moves game time by half of kFrame, so half a frame is the finest
    // tolerance possible; the 1e-6 absorbs rounding.
    EXPECT_NEAR(waited, 1.0, kFrame * 0.5 + 1e-6);
    // 1 s of game time at scale 0.5 takes 1 / 0.5 = 2 s of real time.
    EXPECT_NEAR(engine->time().unscaledTime() - real, 2.0, 2 * kFrame);
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_EQ(plays("levelFail"), 1);

    // Closing the dialog by hand does not bring the handling back.
    hud->HideAllDialogs();
    // Longer than the first wait, so a second handling of the same failure would have had time to
    // open its dialog and play its music.
    frame(80);
    EXPECT_FALSE(dialogShown(GP_Menus::LevelFaided));
    EXPECT_EQ(plays("levelFail"), 1);
}

// A level that ends both ways before its dialog opens (a ring touched as the ninja dies, a
// wave's last guard falling to a shuriken in flight after he fell): the first outcome stands,
// with its dialog and music only, and a death never stores an unlock. Both orders, the
// second outcome in the same frame through the game's level end, or a frame later as a bare
// state write.
TEST_F(HudLevelEnd, TheFirstOutcomeOfALevelStands) {
    struct Case {
        GameState first, second;
        // True sends the second outcome through GameConstants::endLevel() in the same frame; false
        // writes currentGameState directly, one frame later.
        bool secondByEndLevel;
        GP_Menus dialog, otherDialog;
        const char *music, *otherMusic;
        int stored;  // -1: nothing stored
    };
    // Level 3 is played with 3 unlocked. Both rows that fail first must store nothing; the row
    // that completes first stores 3 + 1 = 4 and keeps it despite the failure that follows.
    const Case cases[] = {
        {GameState::LevelFailed, GameState::LevelCompleted, true, GP_Menus::LevelFaided,
         GP_Menus::LevelCompleted, "levelFail", "levelSuccess", -1},
        {GameState::LevelFailed, GameState::LevelCompleted, false, GP_Menus::LevelFaided,
         GP_Menus::LevelCompleted, "levelFail", "levelSuccess", -1},
        {GameState::LevelCompleted, GameState::LevelFailed, false, GP_Menus::LevelCompleted,
         GP_Menus::LevelFaided, "levelSuccess", "levelFail", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.first));
        SCOPED_TRACE(c.secondByEndLevel);
        // The previous pass changed the level, the unlock and the outcome in the static values,
        // none of which may leak into this one.
        GameConstants::restoreStartValues();
        GameConstants::currentLevel = 3;
        GameConstants::unlockedLevel = 3;
        start();
        GameConstants::endLevel(c.first);
        // In the same frame the HUD has not yet seen the first outcome, so endLevel() itself must
        // refuse the second. In the other branch the HUD has seen it and must hold on to it
        // against the write.
        if (c.secondByEndLevel) {
            GameConstants::endLevel(c.second);
        } else {
            frame();
            GameConstants::currentGameState = c.second;
        }
        frame();
        timeUntil([&] { return dialogShown(c.dialog); });
        // Leaves the other outcome time to open its dialog or start its music, should it have been
        // queued behind the first.
        frame(60);
        EXPECT_TRUE(dialogShown(c.dialog));
        EXPECT_FALSE(dialogShown(c.otherDialog));
        // For the bare write this means the state was put back: it held c.second before the frame
        // and must read c.first again.
        EXPECT_EQ(GameConstants::currentGameState, c.first);
        EXPECT_EQ(hud->currentMeue, c.dialog);
        EXPECT_EQ(plays(c.music), 1);
        EXPECT_EQ(plays(c.otherMusic), 0);
        EXPECT_EQ(GameConstants::unlockedLevel, c.stored < 0 ? 3 : c.stored);
        // A new Preferences object reads the file from disk, so this checks what was saved and not
        // what the engine holds in memory. The default of -1 for an absent key matches the table's
        // mark for nothing stored.
        const yk::Preferences stored(engine->prefs().path());
        EXPECT_EQ(stored.getInt(GameConstants::UnlockedLevelKey, -1), c.stored);
    }
}

// One finished level: what was played and unlocked before, and what must be unlocked, written to
// disk and offered afterwards.
struct CompleteCase {
    int level;
    int unlocked;
    bool challenge;
    int expectUnlocked;
    // False also where unlockedLevel keeps its value: an unlock that does not grow is not written
    // at all.
    bool expectStored;
    bool expectNext;
};

// Joins the HUD fixture with a table row, so each row runs as a test of its own with a fresh
// fixture.
class HudLevelComplete : public HudFixture, public ::testing::WithParamInterface<CompleteCase> {};

// The unlock grows only when the level played is the highest one open, is not the last and is not
// a challenge. Playing 3 with 3 open gives 4, playing 2 with 5 open leaves 5, and playing 8 with 8
// open leaves 8 and disables the next button.
TEST_P(HudLevelComplete, UnlockRuleAndNextButton) {
    const CompleteCase c = GetParam();
    GameConstants::currentLevel = c.level;
    GameConstants::unlockedLevel = c.unlocked;
    GameConstants::isDungeonModeActivated = c.challenge;
    start();
    GameConstants::currentGameState = GameState::LevelCompleted;
    frame();
    EXPECT_TRUE(hud->isLevelCompleted);
    // Checked before the wait for the dialog: the unlock is made, and saved, in the frame that
    // notices the end and not when the dialog opens.
    EXPECT_EQ(GameConstants::unlockedLevel, c.expectUnlocked);
    // Saved at once: a fresh read of the file sees it.
    const yk::Preferences stored(engine->prefs().path());
    EXPECT_EQ(stored.getInt(GameConstants::UnlockedLevelKey, -1),
              c.expectStored ? c.expectUnlocked : -1);
    EXPECT_EQ(hud->nextLevelBtn->isInteractable(), c.expectNext);
    timeUntil([&] { return dialogShown(GP_Menus::LevelCompleted); });
    EXPECT_TRUE(dialogShown(GP_Menus::LevelCompleted));
    EXPECT_EQ(plays("levelSuccess"), 1);
}

// In the challenge row level and unlock are both 0, so comparing them would open a level; only the
// challenge flag holds that back.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudLevelComplete,
    ::testing::Values(CompleteCase{8, 8, false, 8, false, false},  // last level
                      CompleteCase{3, 3, false, 4, true, true},    // opens the next one
                      CompleteCase{7, 7, false, 8, true, true},
                      CompleteCase{2, 5, false, 5, false, true},   // replayed an old one
                      CompleteCase{0, 0, true, 0, false, true}));  // a challenge

// One finished level and whether the player must then be asked for a rating.
struct RateCase {
    int level;
    int rateKey;  // -1: absent
    bool challenge;
    bool expectOffer;
};

class HudRateUs : public HudFixture, public ::testing::WithParamInterface<RateCase> {};

// The offer needs an even level outside challenge mode and a stored key that is absent or 0; a
// stored 1 means the player has already gone to rate.
TEST_P(HudRateUs, OfferAfterEvenLevels) {
    const RateCase c = GetParam();
    GameConstants::currentLevel = c.level;
    // With 8 open, no row unlocks a level, so the offer is tested without a change to the unlock.
    GameConstants::unlockedLevel = 8;
    GameConstants::isDungeonModeActivated = c.challenge;
    json prefs = json::object();
    // The key is left out altogether for -1, which keeps an absent key apart from a stored 0. Both
    // must lead to the offer.
    if (c.rateKey >= 0) prefs[GameConstants::RateUsKey] = c.rateKey;
    start(json::object(), prefs);
    GameConstants::currentGameState = GameState::LevelCompleted;
    frame();
    timeUntil([&] { return dialogShown(GP_Menus::LevelCompleted); });
    // The offer comes together with the complete dialog, so that one must be up before a missing
    // offer means anything.
    ASSERT_TRUE(dialogShown(GP_Menus::LevelCompleted));
    EXPECT_EQ(dialogShown(GP_Menus::RateUs), c.expectOffer);
}

// Level 2 offers and level 3 does not, being odd. Level 8 offers with a stored 0, level 4 is held
// back by the stored 1, and the challenge gets no offer although its level number 0 is even.
INSTANTIATE_TEST_SUITE_P(Cases, HudRateUs,
                         ::testing::Values(RateCase{2, -1, false, true},
                                           RateCase{3, -1, false, false},
                                           RateCase{8, 0, false, true},
                                           RateCase{4, 1, false, false},
                                           RateCase{0, -1, true, false}));

TEST_F(HudLevelEnd, RateUsStoresTheKeyAndOpensTheStoreLink) {
    GameConstants::currentLevel = 2;
    start();
    GameConstants::currentGameState = GameState::LevelCompleted;
    frame();
    timeUntil([&] { return dialogShown(GP_Menus::RateUs); });
    // Clears what ending the level recorded, leaving only what the click on the rate button
    // causes.
    engine->events().clear();
    click("Dialogs/RateUsDialog/Panel/Rate");
    EXPECT_EQ(engine->prefs().getInt(GameConstants::RateUsKey), 1);
    int links = 0;
    // The comparison yields 1 or 0 and is added up, so an event that opens a different address
    // does not count.
    for (const auto& e : engine->events().events())
        if (e.value("kind", "") == "url") links += e.value("url", "") == GameConstants::Rate_Us_URL;
    EXPECT_EQ(links, 1);
    EXPECT_TRUE(dialogShown(GP_Menus::RateUs));  // stays open
    // Later closes the offer only; the complete dialog underneath must stay, or the player would
    // have no way on.
    click("Dialogs/RateUsDialog/Panel/Later");
    EXPECT_FALSE(dialogShown(GP_Menus::RateUs));
    EXPECT_TRUE(dialogShown(GP_Menus::LevelCompleted));
}

// ---- Leaving the level -------------------------------------------------------------------

struct LeaveCase {
    // Path of the button to click, below the HUD.
    const char* button;
    int level;
    bool challenge;
    // Index of the challenge being played; it matters only in the rows with challenge set.
    int dungeon;
    int expectLevel;
    bool expectChallenge;
    // Expected value of currentScene, the scene that is to follow. What gets loaded at the click
    // is the loading scene in each row.
    const char* expectScene;
};

class HudLeave : public HudFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(HudLeave, StateAndLoadingScene) {
    const LeaveCase c = GetParam();
    GameConstants::currentScene = GameConstants::GAMEPLAY_SCREEN;
    GameConstants::currentLevel = c.level;
    GameConstants::isDungeonModeActivated = c.challenge;
    GameConstants::currentDungeonLevel = c.dungeon;
    start();
    // The rows press buttons in two different dialogs, so both are switched on by hand, with their
    // container, instead of playing a level to its end.
    hud->dialogContainer()->setActive(true);
    hud->dialog(GP_Menus::LevelCompleted)->setActive(true);
    hud->dialog(GP_Menus::Challenge)->setActive(true);
    click(c.button);
    EXPECT_EQ(GameConstants::currentLevel, c.expectLevel);
    EXPECT_EQ(GameConstants::isDungeonModeActivated, c.expectChallenge);
    EXPECT_EQ(GameConstants::currentScene, c.expectScene);
    // Exactly one load, so a click that ran its operation twice would fail here.
    EXPECT_EQ(sceneLoads(GameConstants::LOADING_SCREEN), 1);
}

const char* kNext = "Dialogs/LevelCompleteDialog/Panel/NextLevel";
const char* kRestart = "Dialogs/LevelCompleteDialog/Panel/Restart";
const char* kLevels = "Dialogs/LevelCompleteDialog/Panel/LevelSelection";
const char* kHome = "Dialogs/LevelCompleteDialog/Panel/Home";
const char* kAccept = "Dialogs/ChallengeDialog/Panel/Accept";

// Challenges 0, 1 and 2 belong to levels 1, 4 and 7. Restart from challenge 1 therefore gives
// level 4, next from challenge 0 gives 1 + 1 = 2, and next from challenge 2 gives 7 + 1 = 8.
// Accepting a challenge sets the level to 0 and turns challenge mode on.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudLeave,
    ::testing::Values(LeaveCase{kRestart, 3, false, 0, 3, false, "GamePlay"},
                      LeaveCase{kNext, 3, false, 0, 4, false, "GamePlay"},
                      // From a challenge: back to the level it belongs to, or the one after.
                      LeaveCase{kRestart, 0, true, 1, 4, false, "GamePlay"},
                      LeaveCase{kNext, 0, true, 0, 2, false, "GamePlay"},
                      LeaveCase{kNext, 0, true, 2, 8, false, "GamePlay"},
                      // The menus leave challenge mode as it is.
                      LeaveCase{kLevels, 0, true, 1, 0, true, "MainMenu"},
                      LeaveCase{kHome, 5, false, 0, 5, false, "MainMenu"},
                      LeaveCase{kAccept, 4, false, 0, 0, true, "GamePlay"},
                      LeaveCase{kAccept, 7, false, 0, 0, true, "GamePlay"}));

// The pause, failed and complete dialogs label their two ways out by where they lead: one to
// the title screen, one to the mission selection (the menu opens it when told to).
TEST_F(HudLevelEnd, TheWaysOutAreLabelledByWhereTheyGo) {
    struct Case {
        const char* button;
        const char* label;
        bool toMissions;
    };
    // Object names and captions cross over here: the object LevelSelection leads to the title
    // screen and Home leads to the missions. Go by the caption and the flag, not by the object's
    // name.
    const Case buttons[] = {{"LevelSelection", "Main menu", false}, {"Home", "Missions", true}};
    start();
    for (const char* dialog : {"PauseDialog", "LevelFailedDialog", "LevelCompleteDialog"}) {
        for (const Case& c : buttons) {
            SCOPED_TRACE(std::string(dialog) + "/" + c.button);
            // The Home click of the pass before leaves the flag true, which would spoil the check
            // for the button that must leave it false.
            GameConstants::isLevelSelectionMenu = false;
            hud->dialogContainer()->setActive(true);
            object(std::string("Dialogs/") + dialog).setActive(true);
            const std::string path = std::string("Dialogs/") + dialog + "/Panel/" + c.button;
            const auto* caption = object(path).getComponentInChildren<yk::Text>(true);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->getText(), c.label);
            click(path);
            // Both buttons head for the same scene, so isLevelSelectionMenu is the only thing that
            // tells the menu which page to open.
            EXPECT_EQ(GameConstants::currentScene, GameConstants::MAIN_SCREEN);
            EXPECT_EQ(GameConstants::isLevelSelectionMenu, c.toMissions);
        }
    }
}

// A challenge won stores nothing and keeps next level usable; next level then plays the level
// after the one the challenge belongs to, out of challenge mode.
TEST_F(HudLevelEnd, ChallengeWonThenNextLevel) {
    GameConstants::currentLevel = 0;
    GameConstants::unlockedLevel = 4;
    GameConstants::isDungeonModeActivated = true;
    GameConstants::currentDungeonLevel = 1;
    start();
    GameConstants::currentGameState = GameState::LevelCompleted;
    frame();
    timeUntil([&] { return dialogShown(GP_Menus::LevelCompleted); });
    ASSERT_TRUE(dialogShown(GP_Menus::LevelCompleted));
    EXPECT_EQ(GameConstants::unlockedLevel, 4);
    EXPECT_FALSE(engine->prefs().hasKey(GameConstants::UnlockedLevelKey));
    // The click below means something only if the button can be used, so the test stops here if it
    // cannot.
    ASSERT_TRUE(hud->nextLevelBtn->isInteractable());
    click(kNext);
    // Challenge 1 belongs to level 4, so the next one is 4 + 1 = 5. It cannot come from
    // currentLevel, which is 0 during a challenge.
    EXPECT_EQ(GameConstants::currentLevel, 5);
    EXPECT_FALSE(GameConstants::isDungeonModeActivated);
    EXPECT_EQ(sceneLoads(GameConstants::LOADING_SCREEN), 1);
}

TEST_F(HudLevelEnd, MenuFlagsOfTheTwoWaysToTheMenu) {
    start();
    // The two calls differ in one flag: LevelSelection() leaves isLevelSelectionMenu false and
    // Home() sets it. The order matters, as Home() first would leave it true for the other check.
    hud->LevelSelection();
    EXPECT_TRUE(GameConstants::isLevelSelection);
    EXPECT_FALSE(GameConstants::isLevelSelectionMenu);
    hud->Home();
    EXPECT_TRUE(GameConstants::isLevelSelectionMenu);
}

TEST_F(HudLevelEnd, AcceptChallengePicksTheChallengeOfTheLevel) {
    for (auto [level, dungeon] : std::vector<std::pair<int, int>>{{1, 0}, {4, 1}, {7, 2}}) {
        // Accepting leaves level 0 and challenge mode behind, so each pass starts again from the
        // start values.
        GameConstants::restoreStartValues();
        GameConstants::currentLevel = level;
        start();
        hud->AcceptChallenge();
        EXPECT_EQ(GameConstants::currentDungeonLevel, dungeon);
        EXPECT_EQ(GameConstants::currentLevel, 0);
    }
}

TEST_F(HudLevelEnd, RejectChallengeClosesItsDialog) {
    start();
    // Opened by hand, since the test is about the reject button and not about when the challenge
    // is offered.
    hud->dialogContainer()->setActive(true);
    hud->dialog(GP_Menus::Challenge)->setActive(true);
    click("Dialogs/ChallengeDialog/Panel/Reject");
    EXPECT_FALSE(dialogShown(GP_Menus::Challenge));
    EXPECT_FALSE(GameConstants::isDungeonModeActivated);
}

// ---- Buttons for the weapon in hand ------------------------------------------------------

struct WeaponCase {
    WeaponState weapon;
    int level;
    int arrows;
    int shurikens;
    // Which of the five controls must be visible after weaponSelected().
    bool punch, kick, throwing, surrikenPanel, arrowPanel;
    // Indexes into movesSprites for the fire button and into weaponSprites for the weapon button.
    size_t punchSprite, weaponSprite;
    const char* punchLabel;  // the fire button says what it does
};

// Returns the text of the button's caption, or an empty string where it has none, so a missing
// caption shows up as a failed comparison and not as a crash. The search passes true because a
// caption is also read from a hidden button, as with the bow in level 0 without arrows.
std::string captionOf(const yk::Ref<yk::Button>& button) {
    const auto* text = button->sceneObject().getComponentInChildren<yk::Text>(true);
    return text ? text->getText() : std::string();
}

class HudWeapons : public HudFixture, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(HudWeapons, ButtonsAndImages) {
    const WeaponCase c = GetParam();
    GameConstants::currentLevel = c.level;
    start({{"maxArrowContains", c.arrows}, {"maxSurrikenContains", c.shurikens}});
    // Starts from the opposite of what is expected: the controls are hidden and the switch button
    // shown, so the checks prove that weaponSelected() changed them and did not just find them
    // that way.
    hud->HideControls();
    hud->weaponSwitchBtn->sceneObject().setActive(true);
    hero_->weaponState = c.weapon;
    hud->weaponSelected();
    EXPECT_EQ(hud->punchBtn->sceneObject().activeSelf(), c.punch);
    EXPECT_EQ(hud->kickBtn->sceneObject().activeSelf(), c.kick);
    EXPECT_EQ(hud->throwBtn->sceneObject().activeSelf(), c.throwing);
    EXPECT_EQ(shown("Controls/SurrikenPanel"), c.surrikenPanel);
    EXPECT_EQ(shown("Controls/ArrowPanel"), c.arrowPanel);
    EXPECT_TRUE(hud->selectWeaponBtn->sceneObject().activeSelf());
    EXPECT_FALSE(hud->weaponSwitchBtn->sceneObject().activeSelf());
    // Image and caption are checked for hidden buttons as well; they follow the weapon even when
    // the stock hides the button.
    EXPECT_EQ(hud->punchBtn->targetImage()->sprite, hud->movesSprites[c.punchSprite]);
    EXPECT_EQ(hud->selectWeaponBtn->targetImage()->sprite, hud->weaponSprites[c.weaponSprite]);
    EXPECT_EQ(captionOf(hud->punchBtn), c.punchLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HudWeapons,
    ::testing::Values(
        // weapon, level, arrows, shurikens: punch kick throw shurikenPanel arrowPanel
        WeaponCase{WeaponState::None, 3, 5, 5, true, true, true, true, false, 4, 0, "Punch"},
        WeaponCase{WeaponState::Sword, 3, 5, 5, true, true, false, false, false, 0, 1, "Slash"},
        WeaponCase{WeaponState::Bow, 3, 5, 5, true, false, false, false, true, 2, 2, "Shoot"},
        // No arrows: the bow's fire button goes in level 0 only.
        WeaponCase{WeaponState::Bow, 0, 0, 5, false, false, false, false, true, 2, 2, "Shoot"},
        WeaponCase{WeaponState::Bow, 1, 0, 5, true, false, false, false, true, 2, 2, "Shoot"},
        // No shurikens: the throw button goes in levels 0 and 1; its panel stays.
        WeaponCase{WeaponState::None, 0, 5, 0, true, true, false, true, false, 4, 0, "Punch"},
        WeaponCase{WeaponState::None, 1, 5, 0, true, true, false, true, false, 4, 0, "Punch"},
        WeaponCase{WeaponState::None, 2, 5, 0, true, true, true, true, false, 4, 0, "Punch"}));

// A plain test on the parameterised fixture. It has no table row, so it must not call GetParam().
TEST_F(HudWeapons, KickImageFollowsTheWeaponAndHideControlsHidesFour) {
    start();
    // Sword first and bare hands second, so the kick image and caption have to change back as
    // well, from sprite 1 and Sweep to sprite 3 and Kick.
    hero_->weaponState = WeaponState::Sword;
    hud->weaponSelected();
    EXPECT_EQ(hud->kickBtn->targetImage()->sprite, hud->movesSprites[1]);
    EXPECT_EQ(captionOf(hud->kickBtn), "Sweep");
    hero_->weaponState = WeaponState::None;
    hud->weaponSelected();
    EXPECT_EQ(hud->kickBtn->targetImage()->sprite, hud->movesSprites[3]);
    EXPECT_EQ(captionOf(hud->kickBtn), "Kick");
    // Runs with bare hands and the default start, after weaponSelected() has set the buttons up.
    hud->HideControls();
    for (auto* b : {&hud->selectWeaponBtn, &hud->kickBtn, &hud->throwBtn, &hud->punchBtn})
        EXPECT_FALSE((*b)->sceneObject().activeSelf());
}

// ---- Health pack, map, warnings ----------------------------------------------------------

using HudPlay = HudFixture;

TEST_F(HudPlay, HealthPackRefillsAndItsButtonSettlesAfterThreeSeconds) {
    start({{"currentHealth", 100}});
    hero_->currentHealth = 35;
    hud->showHealPackButton();
    yk::SceneObject& pack = hud->healthRefillerBtn->sceneObject();
    EXPECT_TRUE(pack.activeSelf());
    // Sets a scale that only the settling step would undo. It must still be 1.4 after 2.9 s and be
    // 1 after 3.1 s, which places the step around 3 s.
    pack.transform().setLocalScale(yk::Vec3(1.4f, 1.4f, 1));
    runFor(2.9);
    EXPECT_FLOAT_EQ(pack.transform().localScale().x, 1.4f);
    runFor(0.2);
    EXPECT_FLOAT_EQ(pack.transform().localScale().x, 1.0f);
    click("Controls/HealthPackButton");
    EXPECT_FALSE(pack.activeSelf());
    // Full health at once, from 35 to 100, while the bar catches up in the next frame.
    EXPECT_EQ(hero_->currentHealth, 100);
    frame();
    EXPECT_FLOAT_EQ(hud->playerHealthBar->value(), 100);
}

TEST_F(HudPlay, HideMapTurnsAnOnMapViewOff) {
    start();
    // The argument is a delay in seconds: the map is still on at 0.45 s and off at 0.55 s.
    hud->HideMap(0.5f);
    runFor(0.45);
    EXPECT_TRUE(hud->isMapCamVisible);
    runFor(0.1);
    EXPECT_FALSE(hud->isMapCamVisible);
    // The call must switch off and not flip: a flip would turn the map on again here.
    hud->HideMap(0.1f);  // already off: stays off
    runFor(0.2);
    EXPECT_FALSE(hud->isMapCamVisible);
}

// A 10-letter warning keeps the overlay up for 1 + 10 x 0.1 + 1.25 s, one typing sound per
// letter, and a second warning in the same level shows nothing.
TEST_F(HudPlay, OneWarningPerLevelTypedLetterByLetter) {
    start();
    engine->events().clear();
    hud->showWarnningForUser("0123456789");
    yk::SceneObject* overlay = hud->messageOverlay();
    EXPECT_TRUE(overlay->activeSelf());
    // A warning offers no skip button; that child belongs to cut scenes, which share this overlay
    // and its text.
    EXPECT_FALSE(overlay->transform().child(1).sceneObject().activeSelf());
    // The first letter appears after 1 s and the next ones 0.1 s apart, at 1.0, 1.1 and so on to
    // 1.5, so six letters stand at 1.55 s.
    runFor(1.55);
    EXPECT_EQ(hud->cutSceneTxt->getText(), "012345");
    // timeUntil() counts from its own start, so the 1.55 s already run are added to get the whole
    // time the overlay was up.
    const double up = 1.55 + timeUntil([&] { return !overlay->activeSelf(); });
    EXPECT_NEAR(up, 1 + 10 * 0.1 + 1.25, kFrame + 1e-6);
    EXPECT_EQ(hud->cutSceneTxt->getText(), "");
    EXPECT_EQ(plays("letterTyping"), 10);

    hud->showWarnningForUser("Warning! They have shield, You can't kill him with arrows.");
    EXPECT_FALSE(overlay->activeSelf());
    // Past the 1 s before the first letter, so a second warning typed into the hidden overlay
    // would show in the text by now.
    runFor(2);
    EXPECT_EQ(hud->cutSceneTxt->getText(), "");
}

TEST_F(HudPlay, SkipWithoutACutSceneCameraOnlyClicks) {
    start();
    engine->events().clear();
    // Shown by hand with no cut-scene camera in the scene, the case where the skip has nobody to
    // hand over to and must leave the overlay as it is.
    hud->messageOverlay()->setActive(true);
    click("MessageOverlay/SkipButton");
    frame(2);  // effects start from a routine
    EXPECT_EQ(plays("buttonClick"), 1);
    EXPECT_TRUE(hud->messageOverlay()->activeSelf());
}

// The skip button hands the level back through the cut-scene camera: controls shown, overlay
// hidden, the camera switched off.
TEST_F(HudPlay, SkipHandsBackThroughTheCutSceneCamera) {
    // The level number reappears in the log line checked at the end.
    GameConstants::currentLevel = 2;
    start(json::object(), json::object(),
          json::array({{{"name", "CutSceneCamera"},
                        {"tag", "CutSceneCamera"},
                        {"components", {{{"type", "CutSceneText"}}}}}}));
    yk::SceneObject* camera = engine->find("CutSceneCamera");
    ASSERT_NE(camera, nullptr);
    // The picture during a cut scene, controls off and overlay on, so that both have to change.
    hud->controlsLayer()->setActive(false);
    hud->messageOverlay()->setActive(true);
    std::vector<std::string> lines;
    // The listener writes into a local vector and copies each line, as a string_view does not own
    // its text. It is removed right after the click, because it must not outlive the vector.
    const int listener = yk::Log::addListener(
        [&](yk::Log::Level, std::string_view line) { lines.emplace_back(line); });
    click("MessageOverlay/SkipButton");
    yk::Log::removeListener(listener);
    EXPECT_TRUE(shown(kControls));
    EXPECT_FALSE(hud->messageOverlay()->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    // The line is written by the hand-over and carries the level, 2, as its last part.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CutSceneCompleted:E1:Lvl:2"), lines.end());
}

}  // namespace
}  // namespace hudtest
