/*
 * Completes levels in the real level scene and checks which dialogs are open afterwards. Each test
 * loads a level, starts play, sets the game state to LevelCompleted by hand and lets game time
 * pass, since the dialogs open with a delay. The parameterised test covers levels 0 to 9 and one
 * run in challenge mode; the last test closes the offer again.
 */
#include <string>

#include "../common/RealGamePlay.h"

using game::GameConstants;
using game::GameState;

namespace {

// Positions passed to dialog(), which have to agree with the order in which the dialogs are kept.
constexpr size_t kLevelComplete = 0;
constexpr size_t kRateUs = 4;
constexpr size_t kChallenge = 8;

struct Offer {
    int level;
    bool challengeMode;
    // The expected outcome; the two fields above are the input.
    bool offered;
};

class ChallengeOffer : public RealGamePlay, public ::testing::WithParamInterface<Offer> {};

// The level-complete dialog of the levels that carry a challenge opens the challenge offer
// over itself; every other level, and a challenge once won, only shows its own dialog.
TEST_P(ChallengeOffer, OpensWithTheLevelCompleteDialogOnlyWhereTheLevelCarriesOne) {
    const Offer offer = GetParam();
    // The mode is written for both values and before the level loads, so the load already sees the
    // case under test.
    GameConstants::isDungeonModeActivated = offer.challengeMode;
    if (offer.challengeMode) GameConstants::currentDungeonLevel = 1;
    loadLevel(offer.level);
    startPlay();
    GameConstants::currentGameState = GameState::LevelCompleted;
    run(1.0);
    EXPECT_FALSE(dialog(kChallenge).activeSelf()) << "before the level-complete dialog";
    // Together with the first second this makes 2.5 s, the same wait the rejection test uses.
    run(1.5);
    ASSERT_TRUE(dialog(kLevelComplete).activeSelf());
    EXPECT_EQ(dialog(kChallenge).activeSelf(), offer.offered);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChallengeOffer,
                         ::testing::Values(Offer{0, false, false}, Offer{1, false, true},
                                           Offer{2, false, false}, Offer{3, false, false},
                                           Offer{4, false, true}, Offer{5, false, false},
                                           Offer{6, false, false}, Offer{7, false, true},
                                           Offer{8, false, false}, Offer{9, false, false},
                                           Offer{0, true, false}),
                         [](const auto& info) {
                             // Test names must be unique within the suite. Level 0 occurs twice,
                             // and the suffix separates Level0 from Level0InChallengeMode.
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.challengeMode ? "InChallengeMode" : "");
                         });

// Rejecting closes the offer and leaves the level-complete dialog (and level 4's rate-us
// offer) up.
TEST_F(RealGamePlay, RejectingTheChallengeLeavesTheLevelCompleteDialog) {
    loadLevel(4);
    startPlay();
    GameConstants::currentGameState = GameState::LevelCompleted;
    run(2.5);
    ASSERT_TRUE(dialog(kChallenge).activeSelf());
    EXPECT_TRUE(dialog(kRateUs).activeSelf());
    hud().RejectChallenge();
    run(0.1);
    EXPECT_FALSE(dialog(kChallenge).activeSelf());
    EXPECT_TRUE(dialog(kLevelComplete).activeSelf());
    EXPECT_TRUE(dialog(kRateUs).activeSelf());
}

}  // namespace
