#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "../common/RealGamePlay.h"
#include "characters/EnemyAI.h"
#include "characters/EnemyWaveController.h"

using game::GameConstants;

namespace {

struct HandBack {
    const char* name;
    int level;
    bool challengeMode;
    bool skipped;  // the HUD's skip button, else the flight's own end
    bool wavesCome;
};

class WaveHandBack : public RealGamePlay, public ::testing::WithParamInterface<HandBack> {};

// When the cut-scene camera hands back, the wave of the final challenge and of a challenge
// fought in level 0's set-up sets off: its first fighter runs at the player and the others
// wait. In the campaign's level 0 the same fighters stay where they stand.
TEST_P(WaveHandBack, TheFirstFighterComesForThePlayerOnlyInWaveLevels) {
    const HandBack c = GetParam();
    GameConstants::isDungeonModeActivated = c.challengeMode;
    if (c.challengeMode) GameConstants::currentDungeonLevel = 1;
    loadLevel(c.level);
    yk::SceneObject* waves = engine->find("EnemyWaves");
    ASSERT_NE(waves, nullptr);
    auto* controller = waves->getComponent<game::EnemyWaveController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(controller->enemies.size(), 2u);
    std::vector<game::EnemyAI*> fighters;
    std::vector<yk::Vec3> from;
    for (auto& ref : controller->enemies) {
        ASSERT_TRUE(ref) << "a listed fighter is missing";
        // Standing by, not hidden: the wave has someone to send.
        EXPECT_TRUE(ref->sceneObject().activeInHierarchy()) << ref->sceneObject().path();
        fighters.push_back(ref.get());
        from.push_back(ref->transform().position());
    }
    yk::SceneObject* camera = engine->findWithTag("CutSceneCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->parent(), waves);

    startPlay();
    if (c.skipped) {
        run(2.0);
        hud().SkikCutScene();
    } else {
        run(14.0, 0.05);
    }
    EXPECT_FALSE(camera->activeSelf());
    run(4.0, 0.05);

    const yk::Vec3 player = engine->find("Ninja")->transform().position();
    const float closedIn =
        glm::distance(from[0], player) - glm::distance(fighters[0]->transform().position(), player);
    EXPECT_EQ(fighters[0]->isAlwaysTracking, c.wavesCome);
    if (c.wavesCome)
        EXPECT_GT(closedIn, 5.0f);
    else
        EXPECT_LT(glm::distance(from[0], fighters[0]->transform().position()), 0.3f);
    for (size_t i = 1; i < fighters.size(); ++i)
        EXPECT_LT(glm::distance(from[i], fighters[i]->transform().position()), 0.3f)
            << fighters[i]->sceneObject().path() << " left before its turn";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WaveHandBack,
    ::testing::Values(HandBack{"FinalChallengeSkipped", 9, false, true, true},
                      HandBack{"FinalChallengeFlightEnds", 9, false, false, true},
                      HandBack{"ChallengeSkipped", 0, true, true, true},
                      HandBack{"CampaignLevel0Skipped", 0, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
