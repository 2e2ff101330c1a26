// The player's view after the game has shown something through another camera: a skipped
// cut-scene flight, a bow shot's own camera. Each time it comes back behind the ninja at its
// normal distance, on the real level scene.

#include <glm/glm.hpp>

#include "../common/RealGamePlay.h"
#include "camera/HeroCamera.h"
#include "platform/ui/Button.h"
#include "player/HeroCtrl.h"

namespace {

class CameraHandBack : public RealGamePlay {
protected:
    void press(const char* button) {
        engine->virtualInput().pressButton(button);
        run(0.04);
        engine->virtualInput().releaseButton(button);
    }
    // The lens behind the ninja (against his heading), its normal distance from the pivot.
    void expectBehindAtNormalDistance(const char* after) {
        SCOPED_TRACE(after);
        yk::SceneObject* ninja = engine->find("Ninja");
        auto* view = ninja->getComponent<game::HeroCamera>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->cam);
        const yk::Vec3 pivot =
            ninja->transform().position() + yk::Vec3(0, view->heroHeight / 1.2f, 0);
        const yk::Vec3 lens = view->cam->transform().position();
        EXPECT_NEAR(glm::distance(lens, pivot), view->heroDistance, 0.3f);
        yk::Vec3 heading = ninja->transform().forward();
        heading.y = 0;
        EXPECT_LT(glm::dot(lens - pivot, glm::normalize(heading)), -0.8f * view->heroDistance);
    }
};

TEST_F(CameraHandBack, AfterASkippedFlightAndAfterABowShot) {
    loadLevel(0);
    startPlay();
    // The camera's flight over the level, with its texts: skipped at once.
    run(0.5);
    yk::SceneObject* skip =
        engine->find("HUD")->transform().find("MessageOverlay/SkipButton")
            ? &engine->find("HUD")->transform().find("MessageOverlay/SkipButton")->sceneObject()
            : nullptr;
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->activeInHierarchy()) << "level 0 flies its camera";
    // Meanwhile the player has dragged the view round and down (the flight is what he sees).
    engine->virtualInput().overrideTouchpad(yk::Vec2(4, -3));
    run(0.3);
    engine->virtualInput().overrideTouchpad(yk::Vec2(0));
    run(0.1);
    skip->getComponent<yk::Button>()->click();
    run(0.5);
    expectBehindAtNormalDistance("the skipped flight");

    // The bow, and a shot: the arrow's own camera shows it on its way for a second.
    press("SelectWeapon");
    run(0.8);
    press("SelectWeapon");
    run(1.2);
    auto* hero = engine->find("Ninja")->getComponent<game::HeroCtrl>();
    ASSERT_EQ(hero->weaponState, game::WeaponState::Bow);
    press("Punch");
    run(2.5);
    EXPECT_EQ(hero->maxArrowContains, 4) << "the arrow left";
    expectBehindAtNormalDistance("the bow shot");
}

}  // namespace
