// The test network's ads in a window: a rewarded video asked for from the menu's level
// selection is drawn over everything, takes the clicks meant for it (not the buttons below),
// and closed after its countdown it grants its reward, the next level.

#include <vector>

#include "WindowedGame.h"
#include "gameflow/GameConstants.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/TestAdServer.h"
#include "platform/ads/WindowedAdPresenter.h"
#include "platform/ui/RectTransform.h"

namespace {

using game::GameConstants;

class WindowedAds : public WindowedGame {
protected:
    yk::SceneObject* object(const std::string& path) {
        const size_t slash = path.find('/');
        yk::SceneObject* root = engine->find(path.substr(0, slash));
        yk::Transform* t = root ? root->transform().find(path.substr(slash + 1)) : nullptr;
        return t ? &t->sceneObject() : nullptr;
    }
    // A left click at a window point, as the window reports it.
    void clickAt(yk::Vec2 p) {
        mouseButton(SDL_BUTTON_LEFT, true, int(p.x), int(p.y));
        run(0.05, 1.0 / 60);
        mouseButton(SDL_BUTTON_LEFT, false, int(p.x), int(p.y));
        run(0.1, 1.0 / 60);
    }
    void clickOn(const std::string& path) {
        yk::SceneObject* o = object(path);
        ASSERT_NE(o, nullptr) << path;
        const yk::ScreenRect& r = o->getComponent<yk::RectTransform>()->screenRect();
        clickAt(r.center());
    }
    yk::WindowedAdPresenter* presenter() {
        auto* ads = engine->module<yk::AdsModule>();
        yk::TestAdServer* server = ads ? ads->testServer() : nullptr;
        return server ? dynamic_cast<yk::WindowedAdPresenter*>(server->presenter()) : nullptr;
    }
    // The red, green and blue of one window pixel of the last frame.
    std::vector<int> pixel(yk::Vec2 at) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        engine->module<yk::Renderer>()->readFrame(rgba, w, h);
        const size_t i = (size_t(at.y) * size_t(w) + size_t(at.x)) * 4;
        if (i + 2 >= rgba.size()) return {};
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

TEST_F(WindowedAds, ARewardedVideoFromTheMenuIsSeenClosedAndRewarded) {
    // Back in the menu from a level, through the loading scene, once the networks have their
    // videos: the loading scene's app-open ad is shown and closed first.
    loadScene("MainMenu");
    run(12, 0.1);
    yk::WindowedAdPresenter* ads = presenter();
    ASSERT_NE(ads, nullptr);
    GameConstants::isLevelSelectionMenu = true;
    GameConstants::currentScene = GameConstants::MAIN_SCREEN;
    loadScene(GameConstants::LOADING_SCREEN);
    for (int i = 0; i < 100 && !ads->showing(); ++i) run(0.1, 0.1);
    ASSERT_TRUE(ads->showing()) << "the app-open ad is on screen";
    const yk::AdRect close = ads->closeButtonRect();
    const yk::Vec2 closeCentre(close.x + close.width / 2, close.y + close.height / 2);
    clickAt(closeCentre);
    EXPECT_FALSE(ads->showing()) << "closed by its button";
    run(8, 0.1);  // the menu loads and runs its loading bar
    // The buttons are named from 1: "Level2" is the second level, index 1.
    const std::string offer = "MainMenus/Canvas/LevelSelection/Levels/Level2/Video";
    ASSERT_NE(object(offer), nullptr);
    ASSERT_TRUE(object(offer)->activeInHierarchy()) << "a rewarded video is ready";
    ASSERT_EQ(GameConstants::unlockedLevel, 0);

    clickOn(offer);
    run(1.0, 0.1);
    ASSERT_TRUE(ads->showing()) << "the video is on screen";
    // Drawn over the menu: the close button's light face, on the dark panel.
    const yk::Vec2 button(close.x + close.width / 2, close.y + close.height * 0.15f);
    const std::vector<int> face = pixel(button);
    ASSERT_EQ(face.size(), 3u);
    EXPECT_GT(face[0], 180);
    EXPECT_GT(face[1], 180);
    const std::vector<int> panel = pixel(yk::Vec2(40, 360));
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_LT(panel[0], 40);
    // A click on the panel is the ad's, not the level button's under it.
    clickOn("MainMenus/Canvas/LevelSelection/Levels/Level1");
    EXPECT_EQ(GameConstants::currentScene, GameConstants::MAIN_SCREEN) << "no level started";

    run(5.5, 0.1);  // the countdown
    clickAt(closeCentre);
    run(0.5, 0.1);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(GameConstants::unlockedLevel, 1) << "the reward arrived";
    EXPECT_FALSE(object("MainMenus/Canvas/LevelSelection/Levels/Level2/Lock")->activeSelf());
}

}  // namespace
