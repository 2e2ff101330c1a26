/*
 * Checks the cut-scene camera and the HUD from the closing of the objective, through the typed
 * texts, to the moment the controls come back. A test first sets the level or challenge in
 * GameConstants, then calls start(), then beginPlay(), because the flight waits for the objective
 * to close. Text is requested by number with showText(), or given directly to the typing routine
 * with showTyped(). The flight tests near the end let the camera run by itself and look at the
 * overlay after each frame.
 */
#include <algorithm>
#include <string>

#include "CutSceneFixture.h"
#include "characters/EnemyWaveController.h"
#include "platform/ui/Button.h"

namespace cutscenetest {
namespace {

using game::GameConstants;
using game::GameState;
using game::GP_Menus;

class CutSceneTextTest : public CutSceneFixture {
protected:
    // The player closes the objective dialog.
    void beginPlay() {
        hud->HideLevelObjective();
        // One frame lets the components react to the closed dialog before the caller checks them.
        frame();
    }
    // Types a string of the test's choice, without the lookup by number that showText() does. Only
    // the routine is started here, so the overlay and the panel have to be switched on by hand
    // first.
    void showTyped(const std::string& str) {
        overlay().setActive(true);
        textPanel().setActive(true);
        camera->startRoutine(camera->StartTextAnimation(str));
    }
    bool wavesStarted() {
        // A wave with no guards completes the level at its first step.
        return GameConstants::currentGameState == GameState::LevelCompleted;
    }
};

TEST_F(CutSceneTextTest, AnimationStartsOnceWhenThePlayerClosesTheObjective) {
    start();
    auto* animator = cameraObject->getComponent<yk::Animator>();
    hud->LevelObjective();
    frame(5);
    EXPECT_FALSE(animator->enabled()) << "the flight waits while the objective is open";
    EXPECT_FALSE(camera->isAnimationStarted);
    beginPlay();
    EXPECT_TRUE(camera->isAnimationStarted);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(controlsShown());

    // Pausing and coming back does not start it again.
    animator->setEnabled(false);
    // The animator was switched off by hand, so a second start after the resume would show as it
    // being enabled again.
    hud->PauseLevel();
    frame();
    hud->ResumeLevel();
    frame(3);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(CutSceneTextTest, ShowTextTypesTheLevelsTextIntoTheOverlay) {
    GameConstants::currentLevel = 1;
    start();
    beginPlay();
    camera->showText(2);
    frame();
    EXPECT_TRUE(overlay().activeSelf());
    EXPECT_TRUE(textPanel().activeSelf());
    const std::string expected = "Kill him before you move forward.";
    // The wait can also end without the text being complete, so the comparison after it is the
    // real check.
    timeUntil([&] { return overlayText() == expected; });
    EXPECT_EQ(overlayText(), expected);
}

TEST_F(CutSceneTextTest, SevenLettersTakeOnePointSevenSecondsAndStayTwoAndAHalf) {
    start();
    beginPlay();
    engine->events().clear();
    const double begin = now();
    showTyped("ABCDEFG");
    const double typed = timeUntil([&] { return overlayText() == "ABCDEFG"; });
    // The first letter comes after 1 s and the other six at 0.1 s each, so the full text stands at
    // 1.6 s.
    EXPECT_NEAR(typed, 1.0 + 6 * 0.1, 1.5 * kFrame);
    const double gone = timeUntil([&] { return !textPanel().activeSelf(); });
    // Measured from the start of the routine: the seventh letter also has its 0.1 s, which makes
    // 1.7 s, and the text then stays 2.5 s, so the panel goes at 4.2 s.
    EXPECT_NEAR(now() - begin, 1.0 + 7 * 0.1 + 2.5, 1.5 * kFrame) << gone;
    EXPECT_EQ(overlayText(), "");
    EXPECT_EQ(plays("letterTyping"), 7);
}

// A text number without a text (an empty cell of a level's row, a number past the row, any
// number but 0 in a challenge) shows no panel and types nothing.
struct NoText {
    int level;
    bool challenge;
    int id;
};

class CutSceneNoTextTest : public CutSceneTextTest, public ::testing::WithParamInterface<NoText> {};

TEST_P(CutSceneNoTextTest, ShowsNothing) {
    const NoText c = GetParam();
    GameConstants::currentLevel = c.level;
    GameConstants::isDungeonModeActivated = c.challenge;
    start();
    beginPlay();
    engine->events().clear();
    camera->showText(c.id);
    // The wait is well past the 1 s before a first letter, so a text that began typing late would
    // be caught too.
    for (int i = 0; i < 200; ++i) {  // 4 s
        frame();
        ASSERT_FALSE(overlay().activeSelf()) << "frame " << i;
        // Checked through the hierarchy, since the panel's own flag may be set while a hidden
        // parent keeps it off the screen.
        ASSERT_FALSE(textPanel().activeInHierarchy()) << "frame " << i;
    }
    EXPECT_EQ(overlayText(), "");
    EXPECT_EQ(plays("letterTyping"), 0);
}

// Level 0 has texts 0 to 2, so number 3 is the first one past them. The last two cases ask for
// numbers 1 and 2, which have texts in the ordinary level 0 but must stay silent in a challenge.
INSTANTIATE_TEST_SUITE_P(Numbers, CutSceneNoTextTest,
                         ::testing::Values(NoText{5, false, 0}, NoText{3, false, 1},
                                           NoText{0, false, 3}, NoText{0, true, 1},
                                           NoText{0, true, 2}));

TEST_F(CutSceneTextTest, ChallengeModeTypesTheChallengeTextForNumberZeroOnly) {
    GameConstants::currentLevel = 4;
    GameConstants::isDungeonModeActivated = true;
    GameConstants::currentDungeonLevel = 1;
    start();
    beginPlay();
    camera->showText(1);
    runFor(3.0);
    EXPECT_EQ(overlayText(), "") << "only number 0 has a text in a challenge";
    runFor(1.0);
    camera->showText(0);
    // Entry 0 is expected although currentDungeonLevel is 1, so the challenge's number does not
    // choose the text here.
    const std::string expected = GameConstants::cutSceneDungeonTexts[0];
    timeUntil([&] { return overlayText() == expected; });
    EXPECT_EQ(overlayText(), expected);
}

// One hand-back: the mode to set up, the exact log line it must write, and whether the enemy waves
// begin with it.
struct HandBack {
    int level;
    bool challenge;
    int dungeon;
    const char* logLine;
    bool waves;
};

class CutSceneHandBackTest : public CutSceneTextTest,
                             public ::testing::WithParamInterface<HandBack> {};

TEST_P(CutSceneHandBackTest, BackToPlayGivesTheControlsBackAndLogs) {
    const HandBack& c = GetParam();
    GameConstants::currentLevel = c.level;
    GameConstants::isDungeonModeActivated = c.challenge;
    GameConstants::currentDungeonLevel = c.dungeon;
    start();
    beginPlay();
    LogCapture log;
    showTyped("A long line still typing when play comes back");
    // Past the 1 s lead-in but far from the end of the line: about six letters are typed, so the
    // hand-back interrupts a running routine.
    runFor(1.5);
    const std::string partial = overlayText();
    ASSERT_FALSE(partial.empty());
    EXPECT_FALSE(wavesStarted());

    camera->BackToPlay();
    // These checks come before any further frame: the overlay, controls, camera and log must all
    // change within the BackToPlay() call itself.
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_TRUE(controlsShown());
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_EQ(log.count("CutSceneCompleted"), 1);
    EXPECT_EQ(log.count(c.logLine), 1) << c.logLine;
    // The waves need one step after the hand-back before their state can be read.
    frame();
    EXPECT_EQ(wavesStarted(), c.waves);
    runFor(1.0);
    EXPECT_EQ(overlayText(), partial) << "the typing stopped with the camera";
    EXPECT_FALSE(overlay().activeSelf());
}

// Among the levels listed, only 9 starts its waves at the hand-back; both challenges do. The
// challenge cases also set a level, 7 and 1, to show that the log line then names the challenge's
// number and not the level's.
INSTANTIATE_TEST_SUITE_P(
    Levels, CutSceneHandBackTest,
    ::testing::Values(HandBack{4, false, 0, "CutSceneCompleted:E1:Lvl:4", false},
                      HandBack{0, false, 0, "CutSceneCompleted:E1:Lvl:0", false},
                      HandBack{8, false, 0, "CutSceneCompleted:E1:Lvl:8", false},
                      HandBack{9, false, 0, "CutSceneCompleted:E1:Lvl:9", true},
                      HandBack{7, true, 2, "CutSceneCompleted:E1:Dungeon:2", true},
                      HandBack{1, true, 0, "CutSceneCompleted:E1:Dungeon:0", true}));

TEST_F(CutSceneTextTest, HudSkipButtonHandsBackThroughTheCamera) {
    GameConstants::currentLevel = 9;
    start();
    beginPlay();
    camera->showText(0);
    frame();
    LogCapture log;
    // Clicking the button in the HUD also covers its link to the skip, which a direct call would
    // miss.
    hudChild("MessageOverlay/SkipButton").getComponent<yk::Button>()->click();
    EXPECT_EQ(log.count("CutSceneCompleted:E1:Lvl:9"), 1);
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_TRUE(controlsShown());
}

TEST_F(CutSceneTextTest, HudSkipWithoutACameraDoesNothingButTheClick) {
    start({}, false);
    beginPlay();
    engine->events().clear();
    LogCapture log;
    hud->SkikCutScene();
    frame(3);
    EXPECT_EQ(log.count("CutSceneCompleted"), 0);
    // The log may not mention the called method either, so the click sound is the only trace of
    // the skip.
    EXPECT_EQ(log.count("SkikCutScene"), 0);
    EXPECT_EQ(plays("buttonClick"), 1);
}

// The camera of level 0 with its own flight, at frame rates from smooth to very slow: once play
// begins it types the level's three texts one after another, never one into another (every
// frame shows the beginning of one of them), and hands back at its end.
class CutSceneFlightFrameRateTest : public CutSceneTextTest,
                                    public ::testing::WithParamInterface<double> {};

TEST_P(CutSceneFlightFrameRateTest, LevelZeroFlightTypesItsTextsUnmixedAndHandsBack) {
    frameTime = GetParam();
    start({}, true, true);
    LogCapture log;
    beginPlay();
    // Level 0's texts are the first three entries of the list.
    const std::vector<std::string> texts(GameConstants::cutSceneTexts.begin(),
                                         GameConstants::cutSceneTexts.begin() + 3);
    std::vector<std::string> seen;
    std::string mixed;
    // The 60 s limit ends the loop if the camera never hands back; the checks below then fail
    // instead of the test hanging.
    while (now() < 60 && cameraObject->activeSelf()) {
        frame();
        const std::string text = overlayText();
        const bool beginsAText = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
            // Compares only as many letters as are showing. An empty overlay fits every text, "Ki"
            // fits "Kill him", but letters of two texts run together fit none.
            return t.compare(0, text.size(), text) == 0;
        });
        if (!beginsAText && mixed.empty()) mixed = text;
        // A finished text stays on for many frames, so it is added only when it differs from the
        // last one added. The list then gives the order in which the texts were completed.
        for (const std::string& t : texts)
            if (text == t && (seen.empty() || seen.back() != text)) seen.push_back(text);
    }
    EXPECT_EQ(mixed, "");
    EXPECT_EQ(seen, texts);
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_EQ(log.count("CutSceneCompleted:E1:Lvl:0"), 1);
    EXPECT_TRUE(controlsShown());
    EXPECT_FALSE(overlay().activeSelf());
}

// At 0.25 s a frame is longer than the 0.1 s between letters, which is where two texts would most
// easily overlap.
INSTANTIATE_TEST_SUITE_P(FrameLengths, CutSceneFlightFrameRateTest,
                         ::testing::Values(1.0 / 50, 0.1, 0.25));

// A challenge, fought in level 0's set-up, flies its own short flight with its one text
// instead of the level's three-text one.
TEST_F(CutSceneTextTest, ChallengeFlightTypesItsOneTextAndIsShort) {
    GameConstants::isDungeonModeActivated = true;
    start({}, true, true);
    LogCapture log;
    beginPlay();
    const double began = now();
    bool typedInFull = false, otherText = false;
    while (now() - began < 60 && cameraObject->activeSelf()) {
        frame();
        typedInFull = typedInFull || overlayText() == GameConstants::cutSceneDungeonTexts[0];
        // The level is left at its start value, so level 0's three texts are the ones that could
        // appear by mistake.
        for (int id = 0; id < 3; ++id)
            otherText = otherText || overlayText() == GameConstants::cutSceneTexts[size_t(id)];
    }
    EXPECT_TRUE(typedInFull);
    EXPECT_FALSE(otherText);
    const std::string& text = GameConstants::cutSceneDungeonTexts[0];
    // The limit adds the 1 s lead-in, 0.12 s a letter (a little over the 0.1 s pace), the 2.5 s
    // stay and 2 s to spare. A text of 50 letters would have 11.5 s.
    EXPECT_LT(now() - began, 1.0 + double(text.size()) * 0.12 + 2.5 + 2.0) << "no long tail";
    EXPECT_EQ(log.count("CutSceneCompleted:E1:Dungeon:0"), 1);
}

}  // namespace
}  // namespace cutscenetest
