/*
 * Runs the level-start cut scene from the two-second wait through typing and hiding the texts to
 * the opening of the objective dialog. Most tests call start() without clips and then call
 * showNextCutSceneText and SkipCutScene themselves at chosen moments, so that timing is under the
 * test's control. The frame-rate test plays the real level 0 clip instead and only watches. Times
 * are game time, so tolerances are given in frames. A level other than the default must be set
 * before start(), which loads the scene and runs its first frame.
 */
#include <algorithm>
#include <string>

#include "CutSceneFixture.h"
#include "platform/animation/Model.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace cutscenetest {
namespace {

using game::CutSceneController;
using game::GameConstants;

class CutSceneControllerTest : public CutSceneFixture {};

TEST_F(CutSceneControllerTest, LevelWithoutCutSceneOpensObjectiveAfterTwoSecondsWithoutSkip) {
    GameConstants::currentLevel = 3;
    start({0, 1, 2});  // level 3 has none
    bool skipEverShown = false, controlsEverShown = false;
    // The condition runs before each frame and doubles as a recorder. It returns on the opening
    // frame before noting the controls, because they rightly appear together with the objective.
    const double opened = timeUntil([&] {
        skipEverShown = skipEverShown || skipButton().activeSelf();
        if (objectiveShown()) return true;
        controlsEverShown = controlsEverShown || mapToggleShown();
        return false;
    });
    EXPECT_FALSE(controlsEverShown) << "nothing of the controls before the level begins";
    EXPECT_NEAR(opened, 2.0, 2 * kFrame);
    EXPECT_FALSE(skipEverShown);
    EXPECT_EQ(GameConstants::currentGameState, game::GameState::LevelObjective);
    EXPECT_TRUE(mapToggleShown()) << "the other controls are shown with the objective";
    EXPECT_EQ(plays("cutScene"), 0);
    // The animator never started, since this level has no flight to play.
    EXPECT_FALSE(controllerObject->getComponent<yk::Animator>()->enabled());
}

class CutSceneParameterTest : public CutSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CutSceneParameterTest, SetsOnlyItsOwnLevelsParameter) {
    const int level = GetParam();
    GameConstants::currentLevel = level;
    // Created before start(), so that messages about unknown animator parameters are caught from
    // loading onwards.
    LogCapture log;
    start({level});
    // This wait and the 0.2 s one below put the two sets of checks just before and just after the
    // two-second mark.
    runFor(1.9);
    auto* animator = controllerObject->getComponent<yk::Animator>();
    EXPECT_FALSE(animator->enabled()) << "the clip waits for the 2 s";
    EXPECT_FALSE(skipButton().activeSelf());
    runFor(0.2);
    EXPECT_TRUE(animator->enabled());
    // All ten flags are read, so a level that also set a neighbour's flag would fail here.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(animator->getBool("isLevel" + std::to_string(i)), i == level) << i;
    EXPECT_EQ(log.count("no parameter"), 0);
    EXPECT_TRUE(skipButton().activeSelf());
    EXPECT_FALSE(controlsShown());
    EXPECT_FALSE(mapToggleShown());
    EXPECT_EQ(plays("cutScene"), 1);
    EXPECT_FALSE(objectiveShown());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CutSceneParameterTest, ::testing::Range(0, 10));

TEST_F(CutSceneControllerTest, TypesSevenLettersWithThreeSoundsInOnePointThreeFiveSeconds) {
    // A wait of 0.05 s is five whole frames of 0.01. At the usual 0.02 it would end on the third
    // frame, after 0.06 s, and six such waits would spoil the sum checked below.
    frameTime = 0.01;
    start({0});
    runFor(2.1);
    // The controller reads its own copy of the row when a text is shown, so the replacement has to
    // come before the call. The leftover text makes the clearing visible.
    controller->cutSceneTexts[0][0] = "ABCDEFG";
    controller->cutSceneTxt->setText("left over");
    engine->events().clear();
    const double begin = now();
    // Five seconds outlast the 1.3 s of typing and the further second below, so the hiding cannot
    // disturb the checks. The text number moves on within the call, before a single frame has run.
    controller->showNextCutSceneText(5.0f);
    EXPECT_EQ(controller->currentTextID, 1);
    frame();
    EXPECT_EQ(dialogText(), "") << "the text is cleared before the first letter";
    EXPECT_TRUE(dialog().activeSelf());
    const double typed = timeUntil([&] { return dialogText() == "ABCDEFG"; });
    // The last letter lands after 1 s and six letter waits; its own wait ends the typing.
    EXPECT_NEAR(now() - begin, 1.0 + 6 * 0.05, 1.5 * frameTime) << typed;
    // Leaves time for a stray extra letter or sound to show itself after the last letter.
    runFor(1.0);
    EXPECT_EQ(plays("letterTyping"), 3) << "letters 0, 3 and 6";
    EXPECT_EQ(dialogText(), "ABCDEFG") << "the dialog's hiding is left to its own routine";
}

TEST_F(CutSceneControllerTest, DialogHidesAfterItsDelayWithItsRectangleReset) {
    start({0});
    runFor(2.1);
    auto* rect = dialog().getComponent<yk::RectTransform>();
    // Kept from before the first hiding, which sets the rectangle to zero. The check that it is
    // wider than zero gives the later comparison its meaning.
    const yk::Vec2 size = rect->sizeDelta;
    ASSERT_GT(size.x, 0);
    controller->showNextCutSceneText(3.0f);
    auto* dialogAnimator = dialog().getComponent<yk::Animator>();
    EXPECT_TRUE(dialogAnimator->enabled());
    const double hidden = timeUntil([&] { return !dialog().activeSelf(); });
    EXPECT_NEAR(hidden, 3.0, 1.5 * kFrame);
    EXPECT_EQ(rect->sizeDelta, yk::Vec2(0));
    EXPECT_FALSE(dialogAnimator->enabled());
    // Shown again by something else in the 0.1 s, it is hidden a second time.
    dialog().setActive(true);
    // Slightly more than the 0.1 s between the two hidings.
    runFor(0.12);
    EXPECT_FALSE(dialog().activeSelf());
    EXPECT_FALSE(objectiveShown()) << "not skipped: the cut scene goes on";
    EXPECT_TRUE(controllerObject->activeSelf());

    controller->showNextCutSceneText(3.0f);
    // No frame runs between the call and this check, so the size has to be restored by the call
    // itself.
    EXPECT_EQ(rect->sizeDelta, size) << "the next text shows the dialog at its size";
    EXPECT_EQ(controller->currentTextID, 2);
}

TEST_F(CutSceneControllerTest, TextNumbersOutsideTheRowTypeNothing) {
    start({0});
    runFor(2.1);
    // One past the row's last text. The number still advances to 5, but neither the dialog nor the
    // typing starts.
    controller->currentTextID = 4;
    controller->showNextCutSceneText(2.0f);
    runFor(1.5);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(dialog().activeSelf()) << "no empty dialog";
    EXPECT_EQ(plays("letterTyping"), 0);
    EXPECT_EQ(controller->currentTextID, 5);
}

// Moments after the level starts; the texts are shown at 2.5 s (hidden 4 s later) and 7 s.
class CutSceneSkipTest : public CutSceneFixture, public ::testing::WithParamInterface<double> {};

TEST_P(CutSceneSkipTest, SkippingOpensTheObjectiveOnceAFifthOfASecondLater) {
    start({0});
    const double skipAt = GetParam();
    bool skipped = false;
    double skipTime = 0, openedAt = -1;
    int openings = 0;
    bool wasShown = false;
    while (now() < 10.0) {
        // The call raises currentTextID, so this condition holds once only. Shown at 2.5 with a
        // delay of 4.05, the text hides at about 6.55 and again at 6.65, which is why 6.62 falls
        // between the two.
        if (!skipped && now() >= 2.5 && controller->currentTextID == 0)
            controller->showNextCutSceneText(4.05f);
        if (!skipped && now() >= 7.0 && controller->currentTextID == 1)
            controller->showNextCutSceneText(2.0f);
        if (!skipped && now() >= skipAt) {
            skipped = true;
            skipTime = now();
            // At 1.0 s the cut scene has not begun and the button is hidden, so the skip is
            // requested directly. Both ways have to end alike.
            if (skipButton().activeSelf())
                skipButton().getComponent<yk::Button>()->click();
            else
                controller->SkipCutScene();
            // The clip's end asks as well.
            controller->SkipCutScene();
            EXPECT_FALSE(skipButton().activeSelf());
        }
        frame();
        const bool shown = objectiveShown();
        // Counts changes from hidden to shown, not frames shown, so a dialog that closed and
        // opened again would count twice.
        if (shown && !wasShown) {
            ++openings;
            if (openedAt < 0) openedAt = now();
        }
        wasShown = shown;
    }
    EXPECT_EQ(openings, 1);
    EXPECT_NEAR(openedAt - skipTime, 0.2, 1.5 * kFrame);
    EXPECT_FALSE(controllerObject->activeSelf());
    EXPECT_FALSE(dialog().activeInHierarchy());
    // One click sound whichever way was taken; the repeated SkipCutScene adds none.
    EXPECT_EQ(plays("buttonClick"), 1);
    EXPECT_EQ(plays("dialogSwitch"), 1) << "LevelObjective ran once";
}

INSTANTIATE_TEST_SUITE_P(AnyMoment, CutSceneSkipTest,
                         ::testing::Values(1.0,    // before the cut scene starts
                                           2.1,    // as it starts
                                           3.0,    // while the first text types
                                           6.5,    // as the first text's hiding ends
                                           6.62,   // between the two hides of the first text
                                           7.2,    // while the second text types
                                           9.5));  // after the last text

// The template's own clip for level 0, left to run at frame rates from smooth to very slow:
// each text is typed in full while the dialog shows it and never into another (every frame
// shows the beginning of one of the texts), and the clip's end opens the objective 0.2 s after
// its SkipCutScene.
class CutSceneClipFrameRateTest : public CutSceneControllerTest,
                                  public ::testing::WithParamInterface<double> {};

TEST_P(CutSceneClipFrameRateTest, LevelZeroClipTypesEveryTextUnmixedAndEndsTheCutScene) {
    frameTime = GetParam();
    // The third argument keeps the flights, so the clip's own events drive the texts and the test
    // calls nothing.
    start({0}, true, true);
    const auto& texts = CutSceneController::openingTexts()[0];
    std::vector<std::string> shownInFull;
    std::string mixed;
    double openedAt = -1;
    while (now() < 40 && openedAt < 0) {
        frame();
        const std::string text = dialogText();
        // An empty dialog passes, being the beginning of any text. With the texts "Run" and
        // "Hide", "Ru" passes too, while "RHu" is kept in mixed as the first bad one.
        const bool beginsAText = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
            return t.compare(0, text.size(), text) == 0;
        });
        if (!beginsAText && mixed.empty()) mixed = text;
        // A finished text stays up for many frames; comparing it with the last entry stores it
        // once.
        if (dialog().activeInHierarchy() && (shownInFull.empty() || shownInFull.back() != text))
            for (const std::string& t : texts)
                if (!t.empty() && t == text) shownInFull.push_back(text);
        if (objectiveShown()) openedAt = now();
    }
    EXPECT_EQ(mixed, "");
    EXPECT_EQ(shownInFull, (std::vector<std::string>{texts[0], texts[1], texts[2]}));
    const auto* clip =
        controllerObject->getComponent<yk::Animator>()->model->findClip("CutSceneLevel0");
    ASSERT_NE(clip, nullptr);
    // The two-second wait, the time of the clip's last event and the 0.2 s after a skip. Each step
    // can end up to a frame late, so at 0.25 s a frame the sum may be off by about 0.75 s.
    EXPECT_NEAR(openedAt, 2.0 + clip->events.back().time + 0.2, 3 * frameTime + 1e-3);
    EXPECT_FALSE(controllerObject->activeSelf());
}

// The longest frame equals five letter waits, so typing must place several letters in one frame to
// keep pace.
INSTANTIATE_TEST_SUITE_P(FrameLengths, CutSceneClipFrameRateTest,
                         ::testing::Values(1.0 / 50, 0.1, 0.25));

}  // namespace
}  // namespace cutscenetest
