// The ammunition dialog's video, on the real level scene with the test ad network: watched to
// its end it brings more of what the dialog was opened for; with no video to show, the player
// is told so over the dialog.

#include "../common/RealGamePlay.h"
#include "advertising/AdsManager.h"
#include "platform/ui/Text.h"
#include "player/HeroCtrl.h"

namespace {

class AmmunitionVideo : public RealGamePlay, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        options.adsMode = GetParam();
        setUpEngine(true);
    }
    game::HeroCtrl& hero() { return *engine->find("Ninja")->getComponent<game::HeroCtrl>(); }
    std::string overlayText() {
        const auto* text = hud().cutSceneTxt.get();
        return text ? text->getText() : std::string();
    }
};

TEST_P(AmmunitionVideo, AWatchedVideoBringsAmmunitionAndAMissingOneIsAnnounced) {
    const bool fills = std::string(GetParam()) == "fill";
    loadLevel(0);
    startPlay();
    hud().SkikCutScene();  // the camera's flight and its texts, which share the overlay
    run(12);               // the networks start and load their videos
    ASSERT_NE(game::AdsManager::Instance(), nullptr);
    ASSERT_EQ(game::AdsManager::Instance()->CheckRewardedVideoAvailable(), fills);
    const int arrows = hero().maxArrowContains, stars = hero().maxSurrikenContains;

    hud().ShowBuySurrikenArrowConfirmationDialog(true);  // the shurikens' "+"
    hud().WatchVideoToGetSurrikenArrow();
    run(3);
    if (!fills) {
        EXPECT_NE(overlayText().find("No video"), std::string::npos) << overlayText();
    }
    run(5);  // the video plays to its end (headless runs close it themselves)
    if (fills) {
        EXPECT_EQ(hero().maxSurrikenContains, stars + game::HUD::kAmmunitionReward);
        EXPECT_EQ(hero().maxArrowContains, arrows);
    } else {
        EXPECT_EQ(hero().maxSurrikenContains, stars);
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, AmmunitionVideo, ::testing::Values("fill", "nofill"));

}  // namespace
